#pragma once

#include "core/Course.h"
#include "core/CoursePosition.h"
#include "core/Flow.h"
#include "core/Localisation.h"
#include "core/MenuHost.h"
#include "core/UserdataStore.h"
#include "platform/Node.h"
#include "platform/QmlSingleton.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <functional>

namespace sseugi {

class GlobalSettings;
class LearnerMemory;
class SceneManager;

// The app's one long-lived controller and the face every screen talks to. It decides which scene
// comes next in the course and moves the bookmark; what it reports comes from the classes that
// hold it: the course (Course), where the learner is (CoursePosition), the learner's record
// (UserdataStore) and the interface texts (Localisation). The record, the texts, the settings and
// the scene loader are made by the app (AppContext) and handed in.
class AppManager : public QObject, public QmlSingleton<AppManager>, public Flow {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int LocIndex READ LocIndex NOTIFY languageChanged)
    Q_PROPERTY(int LessonIndex READ LessonIndex NOTIFY positionChanged)
    Q_PROPERTY(int CharacterIndex READ CharacterIndex NOTIFY positionChanged)
    Q_PROPERTY(int LessonCount READ LessonCount NOTIFY positionChanged)
    Q_PROPERTY(int LessonCharCount READ LessonCharCount NOTIFY positionChanged)
    Q_PROPERTY(bool IsReviewing READ IsReviewing NOTIFY positionChanged)
    Q_PROPERTY(bool IsMenuOpen READ IsMenuOpen)
    Q_PROPERTY(bool IsScreenshotMode READ IsScreenshotMode CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int appPhase READ appPhaseNumber NOTIFY positionChanged)
    // The script of the position, as its enum number, for screens whose words name it.
    Q_PROPERTY(int kanaSet READ kanaSetNumber NOTIFY positionChanged)
    Q_PROPERTY(sseugi::Node* overlay READ overlay CONSTANT)

public:
    AppManager(UserdataStore& record, Localisation& localisation, GlobalSettings& settings,
               SceneManager& scenes, QObject* parent = nullptr);
    ~AppManager() override;

    // Start-up, once, before the first frame: content, texts, the learner's record, first scene.
    Q_INVOKABLE void Start();
    // Begins reading the course and the learner's record on worker threads, for Start() to take
    // up; the app calls it before it loads its first scene.
    void PrepareCourse();
    // The menu, which stands above this controller; without one, scenes load directly.
    void setMenu(MenuHost* menu) { _appMenu = menu; }
    // The learner's memory of each letter, which the Review entries ask what is due.
    void setMemory(LearnerMemory* memory) { m_memory = memory; }
    LearnerMemory* memory() const { return m_memory; }

    // Settings of the first scene.
    bool IsScreenshotMode() const { return m_isScreenshotMode; }
    void setScreenshotMode(bool on) { m_isScreenshotMode = on; }
    bool isDebugMode() const { return _isDebugMode; }
    void setDebugMode(bool on) { _isDebugMode = on; }
    // How links leave the app; tests replace it to see what would have been opened.
    void setLinkOpener(std::function<bool(const QUrl&)> opener) {
        m_linkOpener = std::move(opener);
    }

    // Course position, as every screen reads it.
    int LessonIndex() const { return m_position.LessonIndex(); }
    int CharacterIndex() const override { return m_position.CharacterIndex(); }
    sseugi::KanaSet KanaSet() const override { return m_position.KanaSet(); }
    int LessonCount() const { return m_position.LessonCount(); }
    const LessonData* CurLesson() const { return m_position.CurLesson(); }
    const CharacterData* CurCharacter() const { return m_position.CurCharacter(); }
    int LessonCharCount() const override { return m_position.LessonCharCount(); }
    bool IsReviewing() const override { return m_position.IsReviewing(); }
    void KeepLessonPlace(const LessonPlace& place) { m_position.keepLessonPlace(place); }
    void ForgetLessonPlace(const CharacterData* cd) { m_position.forgetLessonPlace(cd); }
    LessonPlace TakeLessonPlace(const CharacterData* cd) { return m_position.takeLessonPlace(cd); }
    int LocIndex() const { return m_localisation.LocIndex(); }
    bool IsMenuOpen() const { return _appMenu && _appMenu->IsOpen(); }
    QString version() const;
    int appPhaseNumber() const { return int(m_record.userdata().appPhase); }
    int kanaSetNumber() const { return int(KanaSet()); }
    // The top of the first scene's hierarchy: dialogs are created under it.
    Node* overlay() const override { return _overlay; }
    const Userdata& userdata() const { return m_record.userdata(); }
    // The learner store: the record and the settings kept in it.
    UserdataStore& record() { return m_record; }
    const UserdataStore& record() const { return m_record; }
    const QList<const LessonData*>& lessonsOf(sseugi::KanaSet ks) const {
        return m_course.lessonsOf(ks);
    }
    Localisation& localisation() { return m_localisation; }
    const Course& course() const { return m_course; }
    // The course's records, for what a screen reads beyond the lessons (position variants).
    ContentStore& content() { return m_course.content(); }

    // Course flow.
    Q_INVOKABLE void AppIntroComplete();
    Q_INVOKABLE void LessonIntroComplete();
    // The "Words" stage after a Hangul lesson's last letter is done: the lesson's outro follows.
    Q_INVOKABLE void WordsComplete();
    Q_INVOKABLE bool CharacterComplete();
    Q_INVOKABLE void LessonOutroComplete();
    Q_INVOKABLE void BonusLessonComplete();
    Q_INVOKABLE void ReturnToBookmark();
    void GotoLesson(const CharMenuBtnData& data);
    // The learner turns to another script's course: the bookmark leaves for the place where they
    // left that course, or its start if they never followed it; the place in the course they
    // leave is kept in GlobalSettings for their return. In the course intro only the script
    // changes. The XP and time of every character stay as they are. False (and nothing changes)
    // for the script already followed, an unknown one or one without lessons.
    bool chooseScript(sseugi::KanaSet kanaSet);

    // A developer's jump: the course position and phase move there (not saved, as the debug
    // character buttons do), review ends, and the phase's scene opens.
    void JumpTo(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex, AppPhase phase);
    // A practice entry: review mode on, the questions handed to the practice screen.
    void OnClickPracticeButton(const PracticeQuestionList& questions);
    Q_INVOKABLE void PracticeAllCharacters();
    // The Review entries: a practice quiz of the letters due, most overdue first, asked in that
    // order, at most ReviewQuizSize at a time (the rest stay due for the next round).
    static constexpr int ReviewQuizSize = 20;
    Q_INVOKABLE void ReviewDueLetters();
    PracticeQuestionList dueQuestions(int max = ReviewQuizSize) const;
    // The letters of the course due now, and the entries' text for them ("12 letters to
    // review"), empty when none is due.
    int dueLetterCount() const;
    QString reviewEntryText() const;
    // A count in the learner's language, in the singular or plural text of the tag pair
    // TAG_ONE / TAG_OTHER, "<NUM>" the number.
    QString countText(const QString& tagBase, int n) const;
    Q_INVOKABLE void PracticeCurrentLesson();
    Q_INVOKABLE void LoadLastScene();
    void LoadLesson() { m_position.LoadLesson(); }
    bool LoadCharacter() { return m_position.LoadCharacter(); }

    // What the menu lists: the characters reached in a script, and the seven practice lists.
    QList<CharMenuBtnData> GetCharMenuButtonData(const QList<const LessonData*>& lessons,
                                                 sseugi::KanaSet kanaSet) const {
        return m_position.GetCharMenuButtonData(lessons, kanaSet, _isDebugMode);
    }
    QList<PracButtonData> GetPracMenuButtonData() const {
        return m_position.GetPracMenuButtonData();
    }
    static void AddCharactersToQuestionsList(PracticeQuestionList& questions,
                                             const LessonData* lesson, int count) {
        CoursePosition::AddCharactersToQuestionsList(questions, lesson, count);
    }
    // The menu's contents as they are now.
    MenuContents menuContents() const;

    // Content lookups.
    const CharacterData* GetCharacter(const QString& gestureId) const {
        return m_course.GetCharacter(gestureId);
    }
    QString GetFirstChar() const { return m_course.GetFirstChar(); }
    QString GetFirstCharWithPrims() const { return m_course.GetFirstCharWithPrims(); }
    static QColor GetColorFromPartOfSpeech(int pos) {
        return Course::GetColorFromPartOfSpeech(pos);
    }

    // User data and progress.
    void LoadUserdata() { m_record.Load(); }
    // Commits the record (written off this thread; UserdataStore::Save).
    void SaveUserdata() override { m_record.Save(); }
    void UpdateUserdataVersion() { m_record.UpdateUserdataVersion(); }
    Q_INVOKABLE void ResetUserdata();
    Q_INVOKABLE void ResetProgress();
    // Progress brought in from a file (already read and checked whole) takes the place of this
    // record; the file it replaces is kept beside it (UserdataStore::ReplaceWith). Review ends,
    // and every screen reads the new record from now on.
    bool AdoptImportedRecord(const Userdata& u, QString* backupPath, QString* error);
    Q_INVOKABLE void OnClickMenuSaveUserdata() { SaveUserdata(); }
    Q_INVOKABLE int GetCharExp(const QString& kana) const override {
        return m_record.GetCharExp(kana);
    }
    Q_INVOKABLE void SetCharExp(const QString& kana, int expGain) override {
        m_record.SetCharExp(kana, expGain);
    }
    Q_INVOKABLE int GetCharLessonSecs(const QString& kana) const {
        return m_record.GetCharLessonSecs(kana);
    }
    Q_INVOKABLE void SetCharLessonSecs(const QString& kana, int lessonSecs) {
        m_record.SetCharLessonSecs(kana, lessonSecs);
    }
    int GetKanaSetExp(sseugi::KanaSet ks) const override {
        return m_record.GetKanaSetExp(lessonsOf(ks));
    }
    int GetTotalLessonSecs(sseugi::KanaSet ks, int lessonIndex) const {
        return m_record.GetTotalLessonSecs(lessonsOf(ks), lessonIndex);
    }
    int GetTotalLessonSecs(sseugi::KanaSet ks) const {
        return m_record.GetTotalLessonSecs(lessonsOf(ks));
    }

    // Localisation.
    void LoadLocalisationData() { m_localisation.LoadLocalisationData(m_course.content()); }
    Q_INVOKABLE QString GetLoc(const QString& tag) const override {
        return m_localisation.GetLoc(tag);
    }
    void SetLanguageAutomatically() { m_localisation.SetLanguageAutomatically(); }
    Q_INVOKABLE void OnChangedLanguage(int newLocIndex) {
        m_localisation.OnChangedLanguage(newLocIndex);
    }

    // Handlers bound to buttons.
    Q_INVOKABLE void OnClickMenuButton();
    Q_INVOKABLE void OnClickBonusLessonButton();
    Q_INVOKABLE void OnClickAboutButton();
    Q_INVOKABLE void OnClickSettingsButton();
    Q_INVOKABLE void OnClickProgressButton();
    Q_INVOKABLE void OnClickSkipIntroButton() { AppIntroComplete(); }
    Q_INVOKABLE void OnClickContactButton();
    Q_INVOKABLE void OnClickFAQButton();
    Q_INVOKABLE bool ShouldShowBookmarkOnMenu() const;
    // At the end of this frame, relays out the rectangle if it still exists, and in every case
    // asks the whole interface to update.
    Q_INVOKABLE void ForceRebuildLayoutNextFrame(sseugi::Node* rect);
    // Opens a link with the system's handler (web page or store page).
    Q_INVOKABLE void OpenLink(const QUrl& url) override;

signals:
    void languageChanged();
    void positionChanged();
    void linkOpened(const QUrl& url);
    void interfaceUpdateRequested();
    // A one-button alert under the overlay; the widgets layer shows it (see app/).
    void alertRequested(const QString& header, const QString& body);

private:
    void loadScene(const QString& name);
    void loadSceneDirect(const QString& name);
    void forgetSavedPositions();
    // What follows a lesson's last letter: its words to write, or its outro.
    QString lessonEndScene() const;

    Course m_course;
    UserdataStore& m_record;
    bool m_lifecycleHooked = false;
    Localisation& m_localisation;
    GlobalSettings& m_settings;
    SceneManager& m_scenes;
    CoursePosition m_position;
    MenuHost* _appMenu = nullptr;
    LearnerMemory* m_memory = nullptr;
    Node* _overlay = nullptr;
    bool m_isScreenshotMode = false;
    bool _isDebugMode = false;
    std::function<bool(const QUrl&)> m_linkOpener;
};

} // namespace sseugi
