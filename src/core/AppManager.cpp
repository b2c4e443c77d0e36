#include "core/AppManager.h"

#include "core/LearnerMemory.h"

#include "core/CourseWords.h"
#include "core/GlobalSettings.h"
#include "core/SceneNames.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SceneManager.h"
#include "platform/StartReport.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>

namespace sseugi {

AppManager::AppManager(UserdataStore& record, Localisation& localisation, GlobalSettings& settings,
                       SceneManager& scenes, QObject* parent)
    : QObject(parent), m_record(record), m_localisation(localisation), m_settings(settings),
      m_scenes(scenes), m_position(m_course, m_record) {
    _overlay = new Node(QStringLiteral("Overlay"));
    _overlay->setParent(this);
    m_record.setNewRecordHook([this] { SetLanguageAutomatically(); });
    connect(&m_localisation, &Localisation::languageChanged, this, &AppManager::languageChanged);
    connect(&m_position, &CoursePosition::positionChanged, this, &AppManager::positionChanged);
    // A record read back or created anew puts the learner somewhere else.
    connect(&m_record, &UserdataStore::replaced, this, &AppManager::positionChanged);
}

AppManager::~AppManager() = default;

void AppManager::PrepareCourse() {
    m_course.LoadInBackground();
    m_record.ReadInBackground(Paths::appDataDir() + QStringLiteral("/user.dat"));
}

void AppManager::Start() {
    reportStart("flow-start");
    m_record.setFilepath(Paths::appDataDir() + QStringLiteral("/user.dat"));
    // What earlier versions kept in files of their own; read once into the record.
    m_record.setLegacyFiles(Paths::appDataDir() + QStringLiteral("/settings.json"),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                QStringLiteral("/settings.ini"));
    m_settings.setStore(&m_record);
    m_course.Load();
    reportStart("course-taken");
    LoadLocalisationData();
    reportStart("texts-read");
    LoadUserdata();
    reportStart("record-read");
    // Start-up's saves land before the first scene, as the record's creation does: what a screen
    // logs from then on is its own.
    if (m_record.FitToCourse(m_course)) {
        SaveUserdata();
        m_record.Flush();
    }
    LoadLastScene();
    // Leaving the screen or closing ends the piece of work in hand: it reaches the disk before
    // the system may stop the app.
    if (!m_lifecycleHooked) {
        m_lifecycleHooked = true;
        if (QCoreApplication* core = QCoreApplication::instance())
            connect(core, &QCoreApplication::aboutToQuit, this, [this] { m_record.SaveAndWait(); });
        // Queued: the screens first put what they hold into the record (the lesson's seconds).
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(
                gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        m_record.SaveAndWait();
                },
                Qt::QueuedConnection);
    }
}

QString AppManager::version() const {
    return Paths::appVersion();
}

void AppManager::loadScene(const QString& name) {
    if (_appMenu)
        _appMenu->LoadScene(name);
    else
        loadSceneDirect(name);
}

void AppManager::loadSceneDirect(const QString& name) {
    m_scenes.load(name);
}

// ---- course flow

void AppManager::LoadLastScene() {
    const AppPhase phase = m_record.userdata().appPhase;
    if (phase == AppPhase::AppIntro) {
        loadScene(SceneNames::AppIntro);
        return;
    }
    LoadLesson();
    QString scene;
    switch (phase) {
    case AppPhase::LessonIntro:
        scene = SceneNames::LessonIntro;
        break;
    case AppPhase::Lesson:
        LoadCharacter();
        scene = SceneNames::Lesson;
        break;
    case AppPhase::LessonOutro:
        scene = lessonEndScene();
        break;
    case AppPhase::BonusLesson:
        scene = SceneNames::BonusLesson;
        break;
    case AppPhase::AppOutro:
        scene = SceneNames::AppOutro;
        break;
    default:
        break;
    }
    if (!scene.isEmpty())
        loadScene(scene);
}

void AppManager::AppIntroComplete() {
    m_record.setAppPhase(AppPhase::LessonIntro);
    SaveUserdata();
    LoadLesson();
    loadScene(SceneNames::LessonIntro);
}

void AppManager::LessonIntroComplete() {
    // Returning before the phase changes leaves the record at the lesson intro, so the next start
    // does not resume inside a lesson that cannot be taught.
    if (CurLesson() && !CurLesson()->available) {
        qCWarning(lcApp).noquote()
            << "lesson not started, it is unavailable:" << CurLesson()->assetPath;
        return;
    }
    m_record.setAppPhase(AppPhase::Lesson);
    SaveUserdata();
    LoadCharacter();
    loadSceneDirect(SceneNames::Lesson);
}

bool AppManager::CharacterComplete() {
    const Userdata& u = m_record.userdata();
    if (CharacterIndex() + 1 == LessonCharCount()) {
        m_record.setAppPhase(AppPhase::LessonOutro);
        loadSceneDirect(lessonEndScene());
        SaveUserdata();
        return true;
    }
    m_record.setPosition(u.kanaSet, u.lessonIndex, u.characterIndex + 1);
    LoadCharacter();
    SaveUserdata();
    return false;
}

QString AppManager::lessonEndScene() const {
    // The words of a Hangul lesson come before its outro: coming back to the app at the lesson's
    // end goes on with the stage where it was left, and asks for its words only if some are left
    // and the stage has not ended. A word skipped stays unwritten, yet the learner's place is the
    // outro; the skipped word is asked for again by a later lesson's stage.
    if (KanaSet() != KanaSet::Hangul || LessonIndex() < FirstWordsLesson)
        return SceneNames::LessonOutro;
    if (m_record.wordsPlace().kept() && m_record.wordsPlace().lessonIndex == LessonIndex())
        return SceneNames::Words;
    if (m_record.wordsStageEnded() == LessonIndex())
        return SceneNames::LessonOutro;
    const QStringList& written = m_record.wordsWritten();
    const QList<CourseWord> words =
        wordsForLesson(lessonsOf(KanaSet::Hangul), LessonIndex(), written);
    for (const CourseWord& w : words)
        if (!written.contains(w.hangul))
            return SceneNames::Words;
    return SceneNames::LessonOutro;
}

void AppManager::WordsComplete() {
    loadSceneDirect(SceneNames::LessonOutro);
}

void AppManager::LessonOutroComplete() {
    const Userdata& u = m_record.userdata();
    // At or past the last lesson: a position beyond it must not walk on for ever. Only Hangul
    // has a bonus lesson; a kana course ends at the course-end screen.
    const bool last = LessonIndex() + 1 >= LessonCount();
    if (last && KanaSet() == KanaSet::Hangul) {
        m_record.setAppPhase(AppPhase::BonusLesson);
        loadSceneDirect(SceneNames::BonusLesson);
    } else if (last) {
        m_record.setAppPhase(AppPhase::AppOutro);
        loadSceneDirect(SceneNames::AppOutro);
    } else {
        // The new position is set before LoadLesson(), which loads the lesson at the current
        // position. From lesson 3 the learner goes to lesson 4, character 0.
        m_record.setPosition(u.kanaSet, u.lessonIndex + 1, 0);
        m_record.setAppPhase(AppPhase::LessonIntro);
        LoadLesson();
        loadSceneDirect(SceneNames::LessonIntro);
    }
    SaveUserdata();
}

void AppManager::BonusLessonComplete() {
    m_record.setAppPhase(AppPhase::AppOutro);
    SaveUserdata();
    loadScene(SceneNames::AppOutro);
}

// The review has to end first; otherwise LoadLastScene() would load the lesson of the review
// position instead of the bookmark's.
void AppManager::ReturnToBookmark() {
    m_position.endReview();
    LoadLastScene();
}

void AppManager::GotoLesson(const CharMenuBtnData& data) {
    // Debug mode moves the bookmark itself, without saving it here. Otherwise a review position is
    // laid over it and the record keeps its phase and place.
    if (_isDebugMode) {
        m_record.setAppPhase(AppPhase::Lesson);
        m_record.setPosition(data.KanaSet, data.LessonIndex, data.CharacterIndex);
    } else {
        m_position.startReview(data.KanaSet, data.LessonIndex, data.CharacterIndex);
    }
    LoadLesson();
    LoadCharacter();
    loadScene(SceneNames::Lesson);
}

bool AppManager::chooseScript(sseugi::KanaSet kanaSet) {
    const Userdata& u = m_record.userdata();
    if (kanaSet == u.kanaSet)
        return false;
    if (kanaSet != KanaSet::Hiragana && kanaSet != KanaSet::Katakana &&
        kanaSet != KanaSet::Hangul) {
        qCWarning(lcApp).noquote() << "no such script:" << int(kanaSet);
        return false;
    }
    if (lessonsOf(kanaSet).isEmpty()) {
        qCWarning(lcApp).noquote()
            << "script not chosen, it has no lessons:" << kanaSetName(kanaSet);
        return false;
    }
    if (u.appPhase == AppPhase::AppIntro) {
        m_record.setPosition(kanaSet, 0, 0);
    } else {
        m_record.setSavedPosition(u.kanaSet, {u.lessonIndex, u.characterIndex, u.appPhase});
        const ScriptPosition to = m_record.savedPosition(kanaSet).value_or(ScriptPosition{});
        m_record.setPosition(kanaSet, to.lessonIndex, to.characterIndex);
        m_record.setAppPhase(to.appPhase);
        // A position kept while the course was longer, or a hand-edited file, lands on the
        // nearest place the course has.
        m_record.FitToCourse(m_course);
    }
    SaveUserdata(); // the record and the kept positions in one commit
    if (!IsReviewing() && u.appPhase != AppPhase::AppIntro) {
        LoadLesson();
        if (u.appPhase == AppPhase::Lesson)
            LoadCharacter();
    }
    emit positionChanged();
    return true;
}

void AppManager::JumpTo(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex,
                        AppPhase phase) {
    m_position.endReview();
    m_record.setAppPhase(phase);
    m_record.setPosition(kanaSet, lessonIndex, characterIndex);
    LoadLastScene();
}

void AppManager::OnClickPracticeButton(const PracticeQuestionList& questions) {
    m_position.startReview();
    m_settings.setPracticeQuestions(questions);
    loadScene(SceneNames::Practice);
}

void AppManager::PracticeAllCharacters() {
    // Every character reached in the script of the course just finished.
    const PracticeMode mode = KanaSet() == KanaSet::Hiragana   ? PracticeMode::Hiragana
                              : KanaSet() == KanaSet::Katakana ? PracticeMode::Katakana
                                                               : PracticeMode::Hangul;
    // The first list with the matching mode is used; if there is none, nothing opens.
    for (const PracButtonData& d : GetPracMenuButtonData())
        if (d.Mode == mode) {
            OnClickPracticeButton(d.Questions);
            return;
        }
}

PracticeQuestionList AppManager::dueQuestions(int max) const {
    PracticeQuestionList out;
    if (!m_memory)
        return out;
    for (const memory::CardKey& key : m_memory->dueLetters()) {
        if (max >= 0 && out.size() >= max)
            break;
        const QString kana = QString::fromStdString(key.text);
        for (sseugi::KanaSet ks : {KanaSet::Hangul, KanaSet::Hiragana, KanaSet::Katakana}) {
            if (key.script != LearnerSettingsFile::scriptKey(ks))
                continue;
            // A letter the course no longer has stays in the record and is not asked.
            for (const LessonData* l : lessonsOf(ks))
                for (const CharacterData* cd : l->characters)
                    if (cd->kana == kana && cd->gesturePattern &&
                        !cd->gesturePattern->strokes.empty() &&
                        std::none_of(out.begin(), out.end(),
                                     [cd](const auto& q) { return q->characterData == cd; })) {
                        auto q = std::make_shared<PracticeQuestion>();
                        q->characterData = cd;
                        out << q;
                    }
        }
    }
    return out;
}

int AppManager::dueLetterCount() const {
    return int(dueQuestions(-1).size());
}

QString AppManager::countText(const QString& tagBase, int n) const {
    // In the five languages one takes the singular and every other count shown the plural.
    const QString tag = tagBase + (n == 1 ? QStringLiteral("_ONE") : QStringLiteral("_OTHER"));
    return GetLoc(tag).replace(QStringLiteral("<NUM>"), m_localisation.locale().toString(n));
}

QString AppManager::reviewEntryText() const {
    const int n = dueLetterCount();
    return n > 0 ? countText(QStringLiteral("REVIEW_DUE"), n) : QString();
}

void AppManager::ReviewDueLetters() {
    const PracticeQuestionList questions = dueQuestions();
    if (questions.isEmpty())
        return;
    m_position.startReview();
    m_settings.setPracticeQuestions(questions, true);
    loadScene(SceneNames::Practice);
}

void AppManager::PracticeCurrentLesson() {
    for (const PracButtonData& d : GetPracMenuButtonData())
        if (d.Mode == PracticeMode::Current) {
            OnClickPracticeButton(d.Questions);
            return;
        }
}

// ---- resets

void AppManager::ResetUserdata() {
    // If the reset fails, the method stops here, so the kept positions are not cleared while the
    // old record still stands.
    if (!m_record.Reset())
        return;
    forgetSavedPositions();
    // A review position of the old record has no meaning in the new one.
    m_position.endReview();
    LoadLastScene();
}

void AppManager::ResetProgress() {
    // The language index is read before Reset() replaces the record, then put back, so clearing
    // progress does not change the interface language.
    const int loc = m_record.userdata().locIndex;
    if (!m_record.Reset())
        return;
    forgetSavedPositions();
    m_position.endReview();
    m_record.setLocIndex(loc);
    SaveUserdata();
    // The index was written straight into the record, not through OnChangedLanguage(), so the
    // change is announced here.
    emit languageChanged();
    LoadLastScene();
}

bool AppManager::AdoptImportedRecord(const Userdata& u, QString* backupPath, QString* error) {
    if (!m_record.ReplaceWith(u, backupPath, error))
        return false;
    // A review or a kept lesson place belongs to the record that is gone.
    m_position.endReview();
    return true;
}

void AppManager::forgetSavedPositions() {
    // A fresh record starts every course afresh: a kept place would send the learner back into
    // a course whose progress is gone.
    m_record.clearSavedPositions();
    SaveUserdata();
}

// ---- handlers

MenuContents AppManager::menuContents() const {
    const AppPhase phase = m_record.userdata().appPhase;
    MenuContents contents{ShouldShowBookmarkOnMenu(),
                          phase == AppPhase::AppOutro,
                          phase == AppPhase::AppIntro,
                          GetCharMenuButtonData(lessonsOf(KanaSet::Hiragana), KanaSet::Hiragana),
                          GetCharMenuButtonData(lessonsOf(KanaSet::Katakana), KanaSet::Katakana),
                          GetCharMenuButtonData(lessonsOf(KanaSet::Hangul), KanaSet::Hangul),
                          GetPracMenuButtonData(),
                          {},
                          reviewEntryText()};
    for (const WrittenWordText& w :
         writtenWords(lessonsOf(KanaSet::Hangul), m_record.wordsWritten(), LocIndex()))
        contents.wordsWritten.push_back({w.word.hangul, w.text, w.word.clip});
    return contents;
}

void AppManager::OnClickMenuButton() {
    if (_appMenu)
        _appMenu->Open(menuContents());
}

void AppManager::OnClickBonusLessonButton() {
    loadScene(SceneNames::BonusLesson);
}
void AppManager::OnClickAboutButton() {
    loadScene(SceneNames::About);
}
void AppManager::OnClickSettingsButton() {
    loadScene(SceneNames::Settings);
}
void AppManager::OnClickProgressButton() {
    loadScene(SceneNames::Progress);
}

// Both live in the app: a learner without a browser or a mail program still reaches them.
void AppManager::OnClickContactButton() {
    loadScene(SceneNames::Contact);
}
void AppManager::OnClickFAQButton() {
    loadScene(SceneNames::Faq);
}

void AppManager::OpenLink(const QUrl& url) {
    // Only web and mail links leave the app; anything else in a setting is not opened.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") &&
        scheme != QLatin1String("mailto")) {
        qCWarning(lcApp).noquote() << "link not opened:" << url.toString();
        return;
    }
    // Emitted before the attempt, so listeners hear of each accepted link even if no handler opens
    // it.
    emit linkOpened(url);
    const bool opened = m_linkOpener ? m_linkOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcApp).noquote() << "no handler for link:" << url.toString();
}

// The node may be destroyed before the timer fires; the QPointer then turns null and only the
// general update request goes out. Passing this as the last argument ties the callback to the
// controller.
void AppManager::ForceRebuildLayoutNextFrame(Node* rect) {
    QPointer<Node> target(rect);
    Clock::after(
        0,
        [this, target] {
            if (target)
                emit target->layoutChanged();
            emit interfaceUpdateRequested();
        },
        this);
}

bool AppManager::ShouldShowBookmarkOnMenu() const {
    const QString s = m_scenes.activeScene();
    return IsReviewing() || s == SceneNames::About || s == SceneNames::Settings ||
           s == SceneNames::Progress || s == SceneNames::Faq || s == SceneNames::Contact;
}

} // namespace sseugi
