#pragma once

#include "core/Content.h"
#include "core/PracticeQuestion.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace sseugi {

class Course;
class UserdataStore;

// What a character button of the menu carries: the character and the position it opens.
struct CharMenuBtnData {
    QString Kana;
    QString Romaji;
    sseugi::KanaSet KanaSet = sseugi::KanaSet::Hangul;
    int LessonIndex = 0;
    int CharacterIndex = 0;
    int Exp = 0;
    const StrokePattern* GesturePattern = nullptr;
};

// What a practice button of the menu carries: its mode and its questions.
struct PracButtonData {
    PracticeMode Mode = PracticeMode::Current;
    PracticeQuestionList Questions;
};

// Where the learner was within a letter when its scene went (the menu, the settings): the stage
// shown, whether the stages were all walked, and the drawing phase's repetition and XP, so that
// coming back to the same letter in this run resumes there.
struct LessonPlace {
    const CharacterData* character = nullptr;
    int stage = 0;
    bool stagesWalked = false;
    bool drawingShown = false;
    // The repetition under way (0-based), -1 when the drawing phase had not started.
    int rep = -1;
    int exp = 0;
};

// Where the learner is: the bookmark kept in the record, or while reviewing the review position,
// and the lesson and character being shown. It answers every position query; moving the bookmark
// is the flow controller's job.
class CoursePosition : public QObject {
    Q_OBJECT

public:
    CoursePosition(const Course& course, const UserdataStore& record, QObject* parent = nullptr);

    int LessonIndex() const;
    int CharacterIndex() const;
    sseugi::KanaSet KanaSet() const;
    int LessonCount() const { return int(lessons().size()); }
    const LessonData* CurLesson() const { return _curLesson; }
    const CharacterData* CurCharacter() const { return _curCharacter; }
    int LessonCharCount() const { return _curLesson ? int(_curLesson->characters.size()) : 0; }
    bool IsReviewing() const { return _isReviewing; }
    // The lessons of the script of the position.
    const QList<const LessonData*>& lessons() const;

    void LoadLesson();
    bool LoadCharacter();
    // Review mode: position queries answer with this position until endReview().
    void startReview(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex);
    // Review mode without a position of its own (practice).
    void startReview();
    void endReview();

    // The characters reached in a script (all of them in debug mode; for a script not followed,
    // those before the place kept for the learner's return), and the six practice lists
    // (the course's own script fills its record, Current and Previous).
    QList<CharMenuBtnData> GetCharMenuButtonData(const QList<const LessonData*>& lessons,
                                                 sseugi::KanaSet kanaSet, bool debugMode) const;
    QList<PracButtonData> GetPracMenuButtonData() const;
    // One new question per character, for the first `count` characters of the lesson.
    static void AddCharactersToQuestionsList(PracticeQuestionList& questions,
                                             const LessonData* lesson, int count);

    // One place per letter, so that a visit to another letter (a review) keeps this one's.
    void keepLessonPlace(const LessonPlace& place) {
        if (place.character)
            m_lessonPlaces.insert(place.character, place);
    }
    void forgetLessonPlace(const CharacterData* character) { m_lessonPlaces.remove(character); }
    // The place kept for the letter, taken out; an empty place when none was kept.
    LessonPlace takeLessonPlace(const CharacterData* character) {
        return m_lessonPlaces.take(character);
    }

signals:
    void positionChanged();

private:
    QHash<const CharacterData*, LessonPlace> m_lessonPlaces;
    const Course& m_course;
    const UserdataStore& m_record;
    const LessonData* _curLesson = nullptr;
    const CharacterData* _curCharacter = nullptr;
    bool _isReviewing = false;
    int _reviewLessonIndex = 0;
    int _reviewCharacterIndex = 0;
    sseugi::KanaSet _reviewKanaSet = sseugi::KanaSet::Hangul;
};

} // namespace sseugi
