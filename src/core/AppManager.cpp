#include "core/AppManager.h"

#include "core/LocalisedText.h"
#include "menu/AppMenu.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Paths.h"
#include "platform/SceneManager.h"
#include "widgets/AlertDialog.h"
#include "core/GlobalSettings.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace sseugi {

AppManager::AppManager(QObject* parent)
    : QObject(parent), _userdata(std::make_unique<Userdata>()),
      m_content(std::make_unique<ContentStore>()) {
    // One shared instance: a second one gives way to the first.
    if (!s_instance)
        s_instance = this;
    _overlay = new Node(QStringLiteral("Overlay"));
    _overlay->setParent(this);
    _appMenu = new AppMenu(this);
    _appMenu->setObjectName(QStringLiteral("AppMenu"));
}

AppManager::~AppManager() {
    if (s_instance == this)
        s_instance = nullptr;
}

AppManager* AppManager::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void AppManager::Start() {
    _filepath = Paths::appDataDir() + QStringLiteral("/user.dat");
    _hiraganaLessons = m_content->loadLessons(QStringLiteral("Lessons/Hiragana"));
    _katakanaLessons = m_content->loadLessons(QStringLiteral("Lessons/Katakana"));
    _hangulLessons = m_content->loadLessons(QStringLiteral("Lessons/Hangul"));
    LoadLocalisationData();
    LoadUserdata();
    LoadLastScene();
}

bool AppManager::IsMenuOpen() const {
    return _appMenu && _appMenu->IsOpen();
}
QString AppManager::version() const {
    return Paths::appVersion();
}

const QList<const LessonData*>& AppManager::lessonsOf(sseugi::KanaSet ks) const {
    switch (ks) {
    case KanaSet::Hiragana:
        return _hiraganaLessons;
    case KanaSet::Hangul:
        return _hangulLessons;
    default:
        return _katakanaLessons;
    }
}

void AppManager::loadScene(const QString& name) {
    _appMenu->LoadScene(name);
}
void AppManager::loadSceneDirect(const QString& name) {
    SceneManager::instance()->load(name);
}

// ---- course flow

void AppManager::LoadLastScene() {
    const AppPhase phase = _userdata->appPhase;
    if (phase == AppPhase::AppIntro) {
        loadScene(QStringLiteral("AppIntro"));
        return;
    }
    LoadLesson();
    QString scene;
    switch (phase) {
    case AppPhase::LessonIntro:
        scene = QStringLiteral("LessonIntro");
        break;
    case AppPhase::Lesson:
        LoadCharacter();
        scene = QStringLiteral("Lesson");
        break;
    case AppPhase::LessonOutro:
        scene = QStringLiteral("LessonOutro");
        break;
    case AppPhase::BonusLesson:
        scene = QStringLiteral("BonusLesson");
        break;
    case AppPhase::AppOutro:
        scene = QStringLiteral("AppOutro");
        break;
    default:
        break;
    }
    if (!scene.isEmpty())
        loadScene(scene);
}

void AppManager::LoadLesson() {
    if (LessonIndex() >= LessonCount() || LessonIndex() < 0) {
        // A negative index from a hand-edited file would index out of range just the same.
        qCInfo(lcApp).noquote() << QStringLiteral("LessonData not found: %1").arg(LessonIndex());
        return;
    }
    _curLesson = lessons()[LessonIndex()];
    emit positionChanged();
}

bool AppManager::LoadCharacter() {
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

void AppManager::AppIntroComplete() {
    _userdata->appPhase = AppPhase::LessonIntro;
    SaveUserdata();
    LoadLesson();
    loadScene(QStringLiteral("LessonIntro"));
}

void AppManager::LessonIntroComplete() {
    _userdata->appPhase = AppPhase::Lesson;
    SaveUserdata();
    LoadCharacter();
    loadSceneDirect(QStringLiteral("Lesson"));
}

bool AppManager::CharacterComplete() {
    if (CharacterIndex() + 1 == LessonCharCount()) {
        _userdata->appPhase = AppPhase::LessonOutro;
        loadSceneDirect(QStringLiteral("LessonOutro"));
        SaveUserdata();
        return true;
    }
    _userdata->characterIndex += 1;
    LoadCharacter();
    SaveUserdata();
    return false;
}

void AppManager::LessonOutroComplete() {
    if (KanaSet() == KanaSet::Hangul && LessonIndex() + 1 == LessonCount()) {
        _userdata->appPhase = AppPhase::BonusLesson;
        loadSceneDirect(QStringLiteral("BonusLesson"));
    } else {
        _userdata->lessonIndex += 1;
        _userdata->characterIndex = 0;
        _userdata->appPhase = AppPhase::LessonIntro;
        LoadLesson();
        loadSceneDirect(QStringLiteral("LessonIntro"));
    }
    SaveUserdata();
}

void AppManager::BonusLessonComplete() {
    _userdata->appPhase = AppPhase::AppOutro;
    SaveUserdata();
    loadScene(QStringLiteral("AppOutro"));
}

void AppManager::ReturnToBookmark() {
    _isReviewing = false;
    emit positionChanged();
    LoadLastScene();
}

void AppManager::GotoLesson(const CharMenuBtnData& data) {
    if (_isDebugMode) {
        _userdata->appPhase = AppPhase::Lesson;
        _userdata->kanaSet = data.KanaSet;
        _userdata->lessonIndex = data.LessonIndex;
        _userdata->characterIndex = data.CharacterIndex;
    } else {
        _isReviewing = true;
        _reviewLessonIndex = data.LessonIndex;
        _reviewCharacterIndex = data.CharacterIndex;
        _reviewKanaSet = data.KanaSet;
    }
    LoadLesson();
    LoadCharacter();
    loadScene(QStringLiteral("Lesson"));
}

void AppManager::OnClickPracticeButton(const PracticeQuestionList& questions) {
    _isReviewing = true;
    emit positionChanged();
    GlobalSettings::instance()->setPracticeQuestions(questions);
    loadScene(QStringLiteral("Practice"));
}

void AppManager::PracticeAllCharacters() {
    for (const PracButtonData& d : GetPracMenuButtonData())
        if (d.Mode == PracticeMode::Hangul) {
            OnClickPracticeButton(d.Questions);
            return;
        }
}

void AppManager::PracticeCurrentLesson() {
    for (const PracButtonData& d : GetPracMenuButtonData())
        if (d.Mode == PracticeMode::Current) {
            OnClickPracticeButton(d.Questions);
            return;
        }
}

void AppManager::AddCharactersToQuestionsList(PracticeQuestionList& questions,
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

QList<CharMenuBtnData> AppManager::GetCharMenuButtonData(const QList<const LessonData*>& lessons,
                                                         sseugi::KanaSet kanaSet) const {
    QList<CharMenuBtnData> result;
    int count = int(lessons.size());
    const Userdata& u = *_userdata;
    const bool inLessonPhase =
        u.appPhase == AppPhase::LessonIntro || u.appPhase == AppPhase::Lesson;
    if (!_isDebugMode) {
        if (kanaSet == u.kanaSet)
            count = std::min(count, u.lessonIndex + 1);
        else if (kanaSet == KanaSet::Hiragana || kanaSet == KanaSet::Katakana)
            return result;
    }
    for (int i = 0; i < count; ++i) {
        const LessonData* lesson = lessons[i];
        int n;
        if (!_isDebugMode && kanaSet == u.kanaSet && i == u.lessonIndex && inLessonPhase)
            n = CharacterIndex();
        else
            n = u.appPhase == AppPhase::AppIntro ? 0 : int(lesson->characters.size());
        n = std::clamp(n, 0, int(lesson->characters.size()));
        for (int c = 0; c < n; ++c) {
            const CharacterData* cd = lesson->characters[c];
            result << CharMenuBtnData{cd->kana, cd->displayName(),    kanaSet,           i,
                                      c,        GetCharExp(cd->kana), cd->gesturePattern};
        }
    }
    return result;
}

QList<PracButtonData> AppManager::GetPracMenuButtonData() const {
    QList<PracButtonData> records;
    for (PracticeMode m : {PracticeMode::Current, PracticeMode::Previous, PracticeMode::Hiragana,
                           PracticeMode::Katakana, PracticeMode::Hangul, PracticeMode::Both})
        records << PracButtonData{m, {}};
    auto& current = records[0].Questions;
    auto& previous = records[1].Questions;
    auto& hangul = records[4].Questions;
    if (KanaSet() != KanaSet::Hangul)
        return records;
    const AppPhase phase = _userdata->appPhase;
    for (int i = 0; i < _hangulLessons.size(); ++i) {
        const LessonData* lesson = _hangulLessons[i];
        if (i < LessonIndex()) {
            AddCharactersToQuestionsList(hangul, lesson, int(lesson->characters.size()));
        } else if (i == LessonIndex()) {
            const int n = (phase == AppPhase::LessonIntro || phase == AppPhase::Lesson)
                              ? CharacterIndex()
                          : phase == AppPhase::AppIntro ? 0
                                                        : int(lesson->characters.size());
            AddCharactersToQuestionsList(hangul, lesson, n);
            AddCharactersToQuestionsList(current, lesson, n);
        }
        if (i == LessonIndex() - 1)
            AddCharactersToQuestionsList(previous, lesson, int(lesson->characters.size()));
    }
    return records;
}

// ---- content lookups

const CharacterData* AppManager::GetCharacter(const QString& gestureId) const {
    for (const auto* list : {&_hiraganaLessons, &_katakanaLessons, &_hangulLessons})
        for (const LessonData* l : *list)
            for (const CharacterData* c : l->characters)
                if (c->gesturePattern && c->gesturePattern->id == gestureId)
                    return c;
    return nullptr;
}

QString AppManager::GetFirstChar() const {
    if (_hiraganaLessons.isEmpty() || _hiraganaLessons[0]->characters.isEmpty())
        return {};
    return _hiraganaLessons[0]->characters[0]->kana;
}

QString AppManager::GetFirstCharWithPrims() const {
    for (const LessonData* l : _hiraganaLessons)
        for (const CharacterData* c : l->characters)
            if (!c->newPrims.isEmpty())
                return c->kana;
    return {};
}

QColor AppManager::GetColorFromPartOfSpeech(int pos) {
    auto rgb = [](int r, int g, int b) {
        return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    };
    switch (pos) {
    case int(PartOfSpeech::Vowel):
        return rgb(41, 171, 226);
    case int(PartOfSpeech::CompositeVowel):
        return rgb(147, 39, 143);
    case int(PartOfSpeech::Consonant):
        return rgb(255, 7, 203);
    case int(PartOfSpeech::DoubleConsonant):
        return rgb(237, 30, 131);
    default:
        return rgb(0, 0, 0);
    }
}

// ---- user data

void AppManager::SaveUserdata() {
    _userdata->version = version();
    QString error;
    if (!UserdataFile::write(_filepath, *_userdata, &error)) {
        // The learner's progress stays in memory and goes out with the next save.
        qCWarning(lcApp).noquote() << "could not save userdata to" << _filepath + ":" << error;
        return;
    }
    qCInfo(lcApp).noquote() << "saved userdata";
}

void AppManager::LoadUserdata() {
    if (QFileInfo::exists(_filepath)) {
        QFile f(_filepath);
        QString error;
        std::optional<Userdata> u;
        if (f.open(QIODevice::ReadOnly))
            u = UserdataFile::deserialize(f.readAll(), &error);
        else
            error = f.errorString();
        f.close();
        if (u) {
            *_userdata = *u;
            qCInfo(lcApp).noquote() << "loaded userdata";
            if (_userdata->version != version()) {
                UpdateUserdataVersion();
                SaveUserdata();
            }
            emit languageChanged();
            emit positionChanged();
            return;
        }
        // Keep the unreadable file for inspection, never overwrite it, and start afresh.
        const QString aside =
            _filepath + QStringLiteral(".unreadable-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const bool moved = QFile::rename(_filepath, aside);
        qCWarning(lcApp).noquote()
            << "userdata could not be read (" + error + "), "
            << (moved ? "moved aside to " + aside : QStringLiteral("and could not be moved aside"));
        if (!moved)
            QFile::remove(_filepath);
    }
    *_userdata = Userdata{};
    SetLanguageAutomatically();
    SaveUserdata();
    qCInfo(lcApp).noquote() << "created new userdata";
    emit languageChanged();
    emit positionChanged();
}

void AppManager::UpdateUserdataVersion() {
    qCInfo(lcApp).noquote()
        << QStringLiteral("updating from version %1 to %2").arg(_userdata->version, version());
}

void AppManager::ResetUserdata() {
    if (!QFileInfo::exists(_filepath))
        return;
    QFile::remove(_filepath);
    *_userdata = Userdata{};
    qCInfo(lcApp).noquote() << "reset userdata";
    LoadUserdata();
    LoadLastScene();
}

void AppManager::ResetProgress() {
    if (!QFileInfo::exists(_filepath))
        return;
    const int loc = _userdata->locIndex;
    QFile::remove(_filepath);
    *_userdata = Userdata{};
    qCInfo(lcApp).noquote() << "reset userdata";
    LoadUserdata();
    _userdata->locIndex = loc;
    SaveUserdata();
    emit languageChanged();
    LoadLastScene();
}

CharProg* AppManager::findEntry(const QString& kana) {
    if (!_userdata->progress)
        return nullptr;
    for (CharProg& p : *_userdata->progress)
        if (p.kana == kana)
            return &p;
    return nullptr;
}

const CharProg* AppManager::findEntry(const QString& kana) const {
    return const_cast<AppManager*>(this)->findEntry(kana);
}

int AppManager::GetCharExp(const QString& kana) const {
    const CharProg* p = findEntry(kana);
    return p ? p->exp : 0;
}

void AppManager::SetCharExp(const QString& kana, int expGain) {
    if (!_userdata->progress)
        _userdata->progress = QList<CharProg>{};
    if (CharProg* p = findEntry(kana))
        p->exp += expGain;
    else
        _userdata->progress->append(CharProg{expGain, kana, 0});
    SaveUserdata();
}

int AppManager::GetCharLessonSecs(const QString& kana) const {
    const CharProg* p = findEntry(kana);
    return p ? p->lessonSecs : 0;
}

void AppManager::SetCharLessonSecs(const QString& kana, int lessonSecs) {
    if (!_userdata->progress)
        _userdata->progress = QList<CharProg>{};
    if (CharProg* p = findEntry(kana))
        p->lessonSecs = lessonSecs;
    else
        _userdata->progress->append(CharProg{0, kana, lessonSecs});
    SaveUserdata();
}

int AppManager::GetKanaSetExp(sseugi::KanaSet ks) const {
    const auto& ls = lessonsOf(ks);
    if (!_userdata->progress || ls.isEmpty())
        return 0;
    int sum = 0;
    for (const LessonData* l : ls)
        for (const CharacterData* c : l->characters)
            sum += GetCharExp(c->kana);
    return sum;
}

int AppManager::GetTotalLessonSecs(sseugi::KanaSet ks, int lessonIndex) const {
    const auto& ls = lessonsOf(ks);
    if (!_userdata->progress || lessonIndex < 0 || lessonIndex >= ls.size())
        return 0;
    int sum = 0;
    for (const CharacterData* c : ls[lessonIndex]->characters)
        sum += GetCharLessonSecs(c->kana);
    return sum;
}

int AppManager::GetTotalLessonSecs(sseugi::KanaSet ks) const {
    int sum = 0;
    for (int i = 0; i < lessonsOf(ks).size(); ++i)
        sum += GetTotalLessonSecs(ks, i);
    return sum;
}

// ---- localisation

void AppManager::LoadLocalisationData() {
    _locData.clear();
    auto table = m_content->loadLocalisation(QStringLiteral("Localisation/TextStrings"));
    if (!table)
        return;
    for (qsizetype r = 0; r < table->tags.size(); ++r) {
        if (_locData.contains(table->tags[r]))
            continue; // the first row of a tag holds
        _locData.insert(table->tags[r], {table->engb[r], table->itit[r], table->ptbr[r],
                                         table->frfr[r], table->eses[r]});
    }
}

QString AppManager::GetLoc(const QString& tag) const {
    const auto it = _locData.constFind(tag);
    if (it == _locData.constEnd())
        return tag + QLatin1Char('?');
    const int i = LocIndex();
    if (i < 0 || i >= it->size())
        return tag;
    const QString& t = (*it)[i];
    return t.isEmpty() ? it->at(0) : t;
}

void AppManager::SetLanguageAutomatically() {
    qCInfo(lcApp).noquote() << "system language: " +
                                   QLocale::languageToString(QLocale::system().language());
    _userdata->locIndex = 0;
}

void AppManager::OnChangedLanguage(int newLocIndex) {
    _userdata->locIndex = newLocIndex;
    SaveUserdata();
    LocalisedText::InitAll();
    emit languageChanged();
}

// ---- handlers

void AppManager::OnClickBonusLessonButton() {
    loadScene(QStringLiteral("BonusLesson"));
}
void AppManager::OnClickAboutButton() {
    loadScene(QStringLiteral("About"));
}
void AppManager::OnClickSettingsButton() {
    loadScene(QStringLiteral("Settings"));
}

void AppManager::OnClickContactButton() {
    CreateAlert()->Show(GetLoc(QStringLiteral("POPUP_CONTACT_HEADER")),
                        GetLoc(QStringLiteral("POPUP_CONTACT_BODY")), std::nullopt, nullptr);
}

void AppManager::OnClickFAQButton() {
    OpenLink(FaqUrl);
}

void AppManager::OpenLink(const QUrl& url) {
    // Only web and mail links leave the app; anything else in a setting is not opened.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") &&
        scheme != QLatin1String("mailto")) {
        qCWarning(lcApp).noquote() << "link not opened:" << url.toString();
        return;
    }
    emit linkOpened(url);
    const bool opened = LinkOpener ? LinkOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcApp).noquote() << "no handler for link:" << url.toString();
}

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
    const QString s = SceneManager::instance()->activeScene();
    return _isReviewing || s == QLatin1String("About") || s == QLatin1String("Settings");
}

AlertDialog* AppManager::CreateAlert(Node* parent) {
    return AlertDialog::CreateFromTemplate(parent ? parent : _overlay);
}

} // namespace sseugi
