#pragma once

#include "core/Content.h"
#include "core/Userdata.h"
#include "menu/AppMenu.h"
#include "platform/Node.h"
#include "core/PracticeQuestion.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <functional>
#include <memory>

namespace sseugi {

class AlertDialog;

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

// The app's one long-lived controller: it owns the content, the interface texts, the learner's
// record, the current lesson and character and the review state, and decides which scene comes
// next. Scene controllers show what it says is current and report completion back to it.
class AppManager : public QObject {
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
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int appPhase READ appPhaseNumber NOTIFY positionChanged)
    Q_PROPERTY(sseugi::AppMenu* appMenu READ appMenu CONSTANT)
    Q_PROPERTY(sseugi::Node* overlay READ overlay CONSTANT)

public:
    static constexpr int KanaSetProgBarMax = 200;

    // Not default-constructible, so that QML takes the shared instance through create().
    explicit AppManager(QObject* parent);
    ~AppManager() override;
    static AppManager* instance() { return s_instance; }
    static AppManager* create(QQmlEngine*, QJSEngine*);

    // Start-up, once, before the first frame: content, texts, the learner's record, first scene.
    Q_INVOKABLE void Start();

    // Settings of the first scene.
    bool IsScreenshotMode = false;
    bool _isDebugMode = false;
    QUrl FaqUrl{QStringLiteral("https://sseugi.app/faq")};
    // How links leave the app; tests replace it to see what would have been opened.
    std::function<bool(const QUrl&)> LinkOpener;

    // Course position, as every Part reads it.
    int LessonIndex() const { return _isReviewing ? _reviewLessonIndex : _userdata->lessonIndex; }
    int CharacterIndex() const {
        return _isReviewing ? _reviewCharacterIndex : _userdata->characterIndex;
    }
    sseugi::KanaSet KanaSet() const { return _isReviewing ? _reviewKanaSet : _userdata->kanaSet; }
    int LessonCount() const { return int(lessons().size()); }
    const LessonData* CurLesson() const { return _curLesson; }
    const CharacterData* CurCharacter() const { return _curCharacter; }
    int LessonCharCount() const { return _curLesson ? int(_curLesson->characters.size()) : 0; }
    bool IsReviewing() const { return _isReviewing; }
    int LocIndex() const { return _userdata ? _userdata->locIndex : 0; }
    bool IsMenuOpen() const;
    QString version() const;
    int appPhaseNumber() const { return _userdata ? int(_userdata->appPhase) : 0; }
    AppMenu* appMenu() const { return _appMenu; }
    // The top of the first scene's hierarchy: dialogs are created under it.
    Node* overlay() const { return _overlay; }
    const Userdata& userdata() const { return *_userdata; }
    QString filepath() const { return _filepath; }
    const QList<const LessonData*>& lessonsOf(sseugi::KanaSet ks) const;

    // Course flow.
    Q_INVOKABLE void AppIntroComplete();
    Q_INVOKABLE void LessonIntroComplete();
    Q_INVOKABLE bool CharacterComplete();
    Q_INVOKABLE void LessonOutroComplete();
    Q_INVOKABLE void BonusLessonComplete();
    Q_INVOKABLE void ReturnToBookmark();
    void GotoLesson(const CharMenuBtnData& data);
    // A practice entry: review mode on, the questions handed to the practice screen.
    void OnClickPracticeButton(const PracticeQuestionList& questions);
    Q_INVOKABLE void PracticeAllCharacters();
    Q_INVOKABLE void PracticeCurrentLesson();

    // What the menu lists: the characters reached in a script, and the six practice lists.
    QList<CharMenuBtnData> GetCharMenuButtonData(const QList<const LessonData*>& lessons,
                                                 sseugi::KanaSet kanaSet) const;
    QList<PracButtonData> GetPracMenuButtonData() const;
    // One new question per character, for the first `count` characters of the lesson.
    static void AddCharactersToQuestionsList(PracticeQuestionList& questions,
                                             const LessonData* lesson, int count);
    Q_INVOKABLE void LoadLastScene();
    void LoadLesson();
    bool LoadCharacter();

    // Content lookups.
    const CharacterData* GetCharacter(const QString& gestureId) const;
    QString GetFirstChar() const;
    QString GetFirstCharWithPrims() const;
    static QColor GetColorFromPartOfSpeech(int pos);

    // User data and progress.
    void LoadUserdata();
    void SaveUserdata();
    void UpdateUserdataVersion();
    Q_INVOKABLE void ResetUserdata();
    Q_INVOKABLE void ResetProgress();
    Q_INVOKABLE void OnClickMenuSaveUserdata() { SaveUserdata(); }
    Q_INVOKABLE int GetCharExp(const QString& kana) const;
    Q_INVOKABLE void SetCharExp(const QString& kana, int expGain);
    Q_INVOKABLE int GetCharLessonSecs(const QString& kana) const;
    Q_INVOKABLE void SetCharLessonSecs(const QString& kana, int lessonSecs);
    int GetKanaSetExp(sseugi::KanaSet ks) const;
    int GetTotalLessonSecs(sseugi::KanaSet ks, int lessonIndex) const;
    int GetTotalLessonSecs(sseugi::KanaSet ks) const;

    // Localisation.
    void LoadLocalisationData();
    Q_INVOKABLE QString GetLoc(const QString& tag) const;
    void SetLanguageAutomatically();
    Q_INVOKABLE void OnChangedLanguage(int newLocIndex);

    // Handlers bound to buttons.
    Q_INVOKABLE void OnClickBonusLessonButton();
    Q_INVOKABLE void OnClickAboutButton();
    Q_INVOKABLE void OnClickSettingsButton();
    Q_INVOKABLE void OnClickSkipIntroButton() { AppIntroComplete(); }
    Q_INVOKABLE void OnClickContactButton();
    Q_INVOKABLE void OnClickFAQButton();
    Q_INVOKABLE bool ShouldShowBookmarkOnMenu() const;
    // At the end of this frame, relays out the rectangle if it still exists, and in every case
    // asks the whole interface to update.
    Q_INVOKABLE void ForceRebuildLayoutNextFrame(sseugi::Node* rect);
    // Opens a link with the system's handler (web page or store page).
    Q_INVOKABLE void OpenLink(const QUrl& url);

    // Creates an alert dialog from the template under the given parent (the overlay if none).
    AlertDialog* CreateAlert(Node* parent = nullptr);

signals:
    void languageChanged();
    void positionChanged();
    void linkOpened(const QUrl& url);
    void interfaceUpdateRequested();

private:
    const QList<const LessonData*>& lessons() const { return lessonsOf(KanaSet()); }
    CharProg* findEntry(const QString& kana);
    const CharProg* findEntry(const QString& kana) const;
    void loadScene(const QString& name);
    void loadSceneDirect(const QString& name);

public:
    std::unique_ptr<Userdata> _userdata;
    QString _filepath;
    const LessonData* _curLesson = nullptr;
    const CharacterData* _curCharacter = nullptr;
    AppMenu* _appMenu = nullptr;
    bool _isReviewing = false;
    int _reviewLessonIndex = 0;
    int _reviewCharacterIndex = 0;
    sseugi::KanaSet _reviewKanaSet = sseugi::KanaSet::Hangul;
    QList<const LessonData*> _hiraganaLessons;
    QList<const LessonData*> _katakanaLessons;
    QList<const LessonData*> _hangulLessons;
    QHash<QString, QStringList> _locData;

private:
    static inline AppManager* s_instance = nullptr;
    std::unique_ptr<ContentStore> m_content;
    Node* _overlay = nullptr;
};

} // namespace sseugi
