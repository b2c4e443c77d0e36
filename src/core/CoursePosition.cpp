/*
 * Answers where the learner is and builds the menu's lists of letters and practice questions.
 * Position queries read the record's bookmark, or the review fields while _isReviewing is set, so
 * a change of mode turns them all at once and leaves the record untouched. The lesson and
 * character shown are separate pointers, which move only when LoadLesson and then LoadCharacter
 * are called, in that order. The menu lists read the bookmark directly rather than through the
 * queries, so a review does not alter them.
 */
#include "core/CoursePosition.h"

#include "core/PracticeWords.h"

#include "core/Course.h"
#include "core/GlobalSettings.h"
#include "core/UserdataStore.h"
#include "platform/Log.h"

namespace sseugi {

// Holds references, not copies: the course and the record must outlive this object. A bookmark
// moved in the record shows in the next query, but no positionChanged is emitted for it here.
CoursePosition::CoursePosition(const Course& course, const UserdataStore& record, QObject* parent)
    : QObject(parent), m_course(course), m_record(record) {}

int CoursePosition::LessonIndex() const {
    return _isReviewing ? _reviewLessonIndex : m_record.userdata().lessonIndex;
}

int CoursePosition::CharacterIndex() const {
    return _isReviewing ? _reviewCharacterIndex : m_record.userdata().characterIndex;
}

sseugi::KanaSet CoursePosition::KanaSet() const {
    return _isReviewing ? _reviewKanaSet : m_record.userdata().kanaSet;
}

const QList<const LessonData*>& CoursePosition::lessons() const {
    return m_course.lessonsOf(KanaSet());
}

// An index outside the script's lessons keeps the lesson shown before and emits nothing, so a
// caller that must know compares CurLesson() afterwards.
void CoursePosition::LoadLesson() {
    if (LessonIndex() >= LessonCount() || LessonIndex() < 0) {
        // A negative index from a hand-edited file would index out of range just the same.
        qCInfo(lcApp).noquote() << QStringLiteral("LessonData not found: %1").arg(LessonIndex());
        return;
    }
    // _curCharacter still points into the earlier lesson until LoadCharacter runs, so a slot
    // called directly by this signal can see the new lesson with the old letter.
    _curLesson = lessons()[LessonIndex()];
    emit positionChanged();
}

// Checks the index against the lesson already loaded, not the one LessonIndex() names, so
// LoadLesson has to come first after a move. Index 5 in a lesson of 5 letters returns false and
// leaves the earlier character in place.
bool CoursePosition::LoadCharacter() {
    if (_curLesson && CharacterIndex() >= 0 && CharacterIndex() < LessonCharCount()) {
        _curCharacter = _curLesson->characters[CharacterIndex()];
        emit positionChanged();
        return true;
    }
    qCInfo(lcApp).noquote() << QStringLiteral("lesson stage not found: %1[%2]")
                                   .arg(LessonIndex())
                                   .arg(CharacterIndex());
    return false;
}

// Redirects the queries only; the lesson and character shown stay until they are loaded again.
void CoursePosition::startReview(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex) {
    _isReviewing = true;
    _reviewKanaSet = kanaSet;
    _reviewLessonIndex = lessonIndex;
    _reviewCharacterIndex = characterIndex;
    emit positionChanged();
}

// The review fields keep their last values, so the queries answer with the previous review's
// position, or with the first Hangul letter's indices when there was none.
void CoursePosition::startReview() {
    _isReviewing = true;
    emit positionChanged();
}

void CoursePosition::endReview() {
    _isReviewing = false;
    emit positionChanged();
}

// A count above the lesson's size is cut to it, and zero or less adds nothing. Each question is a
// new object, so two lists holding the same letter do not share a question.
void CoursePosition::AddCharactersToQuestionsList(PracticeQuestionList& questions,
                                                  const LessonData* lesson, int count) {
    if (!lesson)
        return;
    count = std::min(count, int(lesson->characters.size()));
    for (int c = 0; c < count; ++c) {
        auto q = std::make_shared<PracticeQuestion>();
        q->characterData = lesson->characters[c];
        questions << q;
    }
}

// The lessons passed in must be those of kanaSet, since each button stores its indices into that
// list as the position it opens.
QList<CharMenuBtnData>
CoursePosition::GetCharMenuButtonData(const QList<const LessonData*>& lessons,
                                      sseugi::KanaSet kanaSet, bool debugMode) const {
    QList<CharMenuBtnData> result;
    const Userdata& u = m_record.userdata();
    // Appends the first n letters of lesson i. The clamp matters because n can be an index from
    // the record, which may lie outside the lesson.
    auto add = [&](int i, int n) {
        const LessonData* lesson = lessons[i];
        n = std::clamp(n, 0, int(lesson->characters.size()));
        for (int c = 0; c < n; ++c) {
            const CharacterData* cd = lesson->characters[c];
            result << CharMenuBtnData{
                cd->kana,          cd->displayName(), kanaSet, i, c, m_record.GetCharExp(cd->kana),
                cd->gesturePattern};
        }
    };
    if (!debugMode && kanaSet != u.kanaSet) {
        // A script the learner turned away from lists what they reached in it, up to the place
        // kept for their return; a script never followed lists nothing.
        const auto kept = m_record.savedPosition(kanaSet);
        if (!kept || u.appPhase == AppPhase::AppIntro)
            return result;
        const bool keptInLesson =
            kept->appPhase == AppPhase::LessonIntro || kept->appPhase == AppPhase::Lesson;
        const int count = std::min(int(lessons.size()), kept->lessonIndex + 1);
        // A place kept at lesson 2, character 3 during the lesson lists all of lessons 0 and 1 and
        // the first three letters of lesson 2; kept at the outro, it lists the whole of lesson 2.
        for (int i = 0; i < count; ++i)
            add(i, i == kept->lessonIndex && keptInLesson ? kept->characterIndex
                                                          : int(lessons[i]->characters.size()));
        return result;
    }
    int count = int(lessons.size());
    const bool inLessonPhase =
        u.appPhase == AppPhase::LessonIntro || u.appPhase == AppPhase::Lesson;
    if (!debugMode)
        count = std::min(count, u.lessonIndex + 1);
    for (int i = 0; i < count; ++i) {
        // The bookmark's own character: a review index belongs to another lesson, which may be
        // longer than this one.
        if (!debugMode && i == u.lessonIndex && inLessonPhase)
            add(i, u.characterIndex);
        else
            add(i, u.appPhase == AppPhase::AppIntro ? 0 : int(lessons[i]->characters.size()));
    }
    return result;
}

QList<PracButtonData> CoursePosition::GetPracMenuButtonData() const {
    QList<PracButtonData> records;
    // The order here fixes the numbers used below: 0 Current, 1 Previous, 2 to 4 the scripts, 6
    // Words. A mode inserted in between would send questions to the wrong button.
    for (PracticeMode m :
         {PracticeMode::Current, PracticeMode::Previous, PracticeMode::Hiragana,
          PracticeMode::Katakana, PracticeMode::Hangul, PracticeMode::Both, PracticeMode::Words})
        records << PracButtonData{m, {}};
    // These are references into records, so nothing may be appended to it from here on: growth
    // could move the elements and leave the references dangling.
    auto& current = records[0].Questions;
    auto& previous = records[1].Questions;
    // The lists are of what the learner has reached in the course being followed, which is the
    // bookmark: a review position (another script's letter, an earlier lesson, or none at all
    // after a practice entry) would empty them.
    const Userdata& u = m_record.userdata();
    auto& script = records[u.kanaSet == KanaSet::Hiragana   ? 2
                           : u.kanaSet == KanaSet::Katakana ? 3
                                                            : 4]
                       .Questions;
    const AppPhase phase = u.appPhase;
    const auto& courseLessons = m_course.lessonsOf(u.kanaSet);
    for (int i = 0; i < courseLessons.size(); ++i) {
        const LessonData* lesson = courseLessons[i];
        if (i < u.lessonIndex) {
            AddCharactersToQuestionsList(script, lesson, int(lesson->characters.size()));
        } else if (i == u.lessonIndex) {
            // The letter at characterIndex is still being learned, so index 3 counts letters 0 to
            // 2. From the outro on, the whole lesson counts.
            const int n = (phase == AppPhase::LessonIntro || phase == AppPhase::Lesson)
                              ? u.characterIndex
                          : phase == AppPhase::AppIntro ? 0
                                                        : int(lesson->characters.size());
            AddCharactersToQuestionsList(script, lesson, n);
            AddCharactersToQuestionsList(current, lesson, n);
        }
        // In the first lesson no index matches, and Previous stays empty.
        if (i == u.lessonIndex - 1)
            AddCharactersToQuestionsList(previous, lesson, int(lesson->characters.size()));
    }
    // The words of the Hangul course the letters reached can write: every letter of a lesson
    // is taught once its lesson is done.
    if (u.kanaSet == KanaSet::Hangul) {
        // Passes on how many lessons are done: with lessonIndex 4 that is 4 during the lesson and
        // 5 from its outro on.
        const bool inLesson = phase == AppPhase::AppIntro || phase == AppPhase::LessonIntro ||
                              phase == AppPhase::Lesson;
        records[6].Questions =
            wordQuestions(courseLessons, u.lessonIndex + (inLesson ? 0 : 1), &m_course.content());
    }
    return records;
}

} // namespace sseugi
