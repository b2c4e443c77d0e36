/*
 * Drives the paged screens, the lesson intro and the course's closing screen: it fills their nodes
 * from the app's state and passes button clicks back to the app. Constructors only build the
 * nodes; Start puts the content in, so the lesson and closing screens need their services from
 * init before it runs. Paged screens keep their position in _pageIndex, which the buttons move and
 * ShowPage reads, and going past the last page calls the subclass's Finish.
 */
#include "lessons/CourseScreens.h"

#include "core/CourseWords.h"
#include "core/UserdataStore.h"

#include "core/AppManager.h"
#include "core/SceneNames.h"
#include "menu/SettingsManager.h"
#include "platform/Node.h"
#include "widgets/Counters.h"

#include <algorithm>

namespace sseugi {

PagedScreenManager::PagedScreenManager(QObject* parent) : SceneController(parent) {
    m_pageRoot = new Node(QStringLiteral("Pages"));
    m_pageRoot->setParent(this);
    PageProgCounter = new GraphicalCounter(QStringLiteral("PageProgCounter"), m_pageRoot);
}

// Pages come and go at the list's end, so the others keep their nodes and names: going from 3 to 5
// adds only Page4 and Page5. The page index and the counter's maximum are left to Start.
void PagedScreenManager::setPageCount(int n) {
    n = std::max(n, 1); // a paged screen always has a page to show
    while (Pages.size() > n)
        Pages.takeLast()->destroy();
    while (Pages.size() < n)
        Pages << new Node(QStringLiteral("Page%1").arg(Pages.size() + 1), m_pageRoot);
    emit pagesChanged();
}

void PagedScreenManager::Start() {
    if (Pages.isEmpty())
        setPageCount(1);
    _pageIndex = 0;
    // Pages can still be visible from an earlier run, so all are hidden before the first is shown.
    for (Node* p : Pages)
        p->hide();
    PageProgCounter->setCounterMax(int(Pages.size()));
    ShowPage(Pages[0]);
}

// Callers hide the old page and set _pageIndex first: the counter and the signal use the index,
// not the page passed in. The counter is one-based, so index 2 shows 3, capped at the maximum
// Start set.
void PagedScreenManager::ShowPage(Node* page) {
    page->show();
    PageProgCounter->setCounterValue(std::min(_pageIndex + 1, PageProgCounter->counterMax()));
    emit pageShown(_pageIndex);
}

void PagedScreenManager::OnClickNextButton() {
    // With 3 pages, index 2 gives 2 + 1 >= 3, so the screen finishes with its last page still
    // visible. An empty list finishes here too, before anything is indexed.
    if (_pageIndex + 1 >= Pages.size()) {
        Finish();
        return;
    }
    Pages[_pageIndex]->hide();
    _pageIndex += 1;
    ShowPage(Pages[_pageIndex]);
}

void PagedScreenManager::OnClickBackButton() {
    if (_pageIndex == 0)
        return;
    Pages[_pageIndex]->hide();
    _pageIndex -= 1;
    ShowPage(Pages[_pageIndex]);
}

AppIntroManager::AppIntroManager(QObject* parent) : PagedScreenManager(parent) {
    // The language choice depends on the page index, so each page shown may change it.
    connect(this, &PagedScreenManager::pageShown, this, &AppIntroManager::languageChoiceChanged);
}

void AppIntroManager::init(const Services& services) {
    // Connections to the former app go before the base takes the new services; otherwise a
    // repeated init with the same app would deliver each signal twice.
    if (app())
        disconnect(app(), nullptr, this, nullptr);
    PagedScreenManager::init(services);
    if (AppManager* app = this->app()) {
        connect(app, &AppManager::languageChanged, this, &AppIntroManager::languageChoiceChanged);
        // Finishing the intro takes the choice away, also while the screen fades out.
        connect(app, &AppManager::positionChanged, this, &AppIntroManager::languageChoiceChanged);
    }
}

bool AppIntroManager::languageChoiceShown() const {
    const AppManager* app = this->app();
    // Both conditions are needed: after a one-page intro finishes, the index is still 0 and only
    // the phase has moved on.
    return _pageIndex == 0 && app && app->userdata().appPhase == AppPhase::AppIntro;
}

int AppIntroManager::languageDropdown() const {
    const AppManager* app = this->app();
    return app ? app->LocIndex() : 0;
}

void AppIntroManager::OnValueChangedLanguageDropdown(int value) {
    // A change arriving once the choice is gone is ignored; the check also ensures the app passed
    // on is not null.
    if (languageChoiceShown())
        SettingsManager::chooseLanguage(app(), value);
}

void AppIntroManager::Finish() {
    app()->AppIntroComplete();
}
void BonusLessonManager::Finish() {
    app()->BonusLessonComplete();
}

QString FormatLessonTime(int t, const QString& oneDay, const QString& days) {
    t = std::max(t, 0); // a hand-edited record may hold negative seconds
    // The remainders keep each unit within the next larger one: 90061 splits into 1, 1, 1 and 1,
    // giving "1 day 1:01:01", while 65 gives "1:05" and 3725 gives "1:02:05".
    const int d = t / 86400;
    const int h = (t / 3600) % 24;
    const int m = (t / 60) % 60;
    const int s = t % 60;
    if (d == 0 && h == 0)
        return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    const QString hms = QStringLiteral("%1:%2:%3")
                            .arg(h)
                            .arg(m, 2, 10, QLatin1Char('0'))
                            .arg(s, 2, 10, QLatin1Char('0'));
    // Hours counted within a day alone would drop whole days from a long course.
    if (d == 0)
        return hms;
    // The number goes into a copy of the plural text, since the argument is const; 172800 gives "2
    // days 0:00:00".
    const QString count =
        d == 1 ? oneDay : QString(days).replace(QStringLiteral("<NUM>"), QString::number(d));
    return count + QLatin1Char(' ') + hms;
}

QString FormatLessonTime(int t, const Localisation* localisation) {
    if (!localisation)
        return FormatLessonTime(t, QStringLiteral("1 day"), QStringLiteral("<NUM> days"));
    return FormatLessonTime(t, localisation->GetLoc(QStringLiteral("TIME_ONE_DAY")),
                            localisation->GetLoc(QStringLiteral("TIME_DAYS")));
}

AppOutroManager::AppOutroManager(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(SceneNames::AppOutro);
    m_nodes->setParent(this);
    HiraProgBar = new ProgBar(QStringLiteral("HiraProgBar"), m_nodes);
    TimeLabel = new LabelNode(QStringLiteral("TimeLabel"), m_nodes);
    XpLabel = new LabelNode(QStringLiteral("XpLabel"), m_nodes);
    WordsPanel = new Node(QStringLiteral("WordsPanel"), m_nodes);
    WordsLabel = new LabelNode(QStringLiteral("WordsLabel"), WordsPanel);
}

void AppOutroManager::Start() {
    // The XP and time of the course just finished.
    const int exp = app()->GetKanaSetExp(app()->KanaSet());
    HiraProgBar->Init(exp, AppManager::KanaSetProgBarMax);
    // The star shows only the level; the learner also sees how much experience it stands for.
    XpLabel->setText(QStringLiteral("%1 XP").arg(exp));
    SetTime();
    // The words are the Hangul course's own.
    QStringList lines;
    // Another course or a missing store leaves the list empty, which hides the panel below.
    if (app()->KanaSet() == KanaSet::Hangul && services().store)
        for (const WrittenWordText& w :
             writtenWords(app()->lessonsOf(KanaSet::Hangul), services().store->wordsWritten(),
                          app()->LocIndex()))
            lines << w.text;
    WordsLabel->setText(lines.join(QLatin1Char('\n')));
    WordsPanel->setActive(!lines.isEmpty());
}

void AppOutroManager::SetTime() {
    TimeLabel->setText(
        FormatLessonTime(app()->GetTotalLessonSecs(app()->KanaSet()), services().localisation));
}

void AppOutroManager::OnClickPracticeButton() {
    app()->PracticeAllCharacters();
}
void AppOutroManager::OnClickRateButton() {
    app()->OpenLink(_androidRateUrl);
}
void AppOutroManager::OnClickPromoAppButton() {
    app()->OpenLink(_promoAppUrl);
}
void AppOutroManager::OnClickPromoApp2Button() {
    app()->OpenLink(_promoApp2Url);
}
void AppOutroManager::OnClickPartnerCourseButton() {
    app()->OpenLink(_partnerCourseUrl);
}

LessonScreenManager::LessonScreenManager(const QString& name, QObject* parent)
    : SceneController(parent) {
    m_nodes = new Node(name);
    m_nodes->setParent(this);
    LessonProgCounter = new GraphicalCounter(QStringLiteral("LessonProgCounter"), m_nodes);
    HeaderLabel = new LabelNode(QStringLiteral("HeaderLabel"), m_nodes);
    TitleLabel = new LabelNode(QStringLiteral("TitleLabel"), m_nodes);
    BodyLabel = new LabelNode(QStringLiteral("BodyLabel"), m_nodes);
}

// The member pointer lets each lesson screen choose which of the lesson's texts fills the body.
// The lesson index counts from 0, so index 4 reads as 5 in both the counter and the title.
void LessonScreenManager::FillHeader(const QString& titleTag, LocText LessonData::*body) {
    AppManager* app = this->app();
    HeaderLabel->setText(kanaSetName(app->KanaSet()));
    LessonProgCounter->setCounterMax(app->LessonCount());
    LessonProgCounter->setCounterValue(app->LessonIndex() + 1);
    TitleLabel->setText(app->GetLoc(titleTag).replace(QStringLiteral("<NUM>"),
                                                      QString::number(app->LessonIndex() + 1)));
    const LessonData* lesson = app->CurLesson();
    // With no current lesson the body is cleared, so no earlier lesson's text stays on screen.
    BodyLabel->setText(lesson ? (lesson->*body).value(app->LocIndex()) : QString());
}

LessonIntroManager::LessonIntroManager(QObject* parent)
    : LessonScreenManager(SceneNames::LessonIntro, parent) {
    ReviewLabel = new LabelNode(QStringLiteral("ReviewLabel"), m_nodes);
    ReviewLabel->hide();
}

void LessonIntroManager::Start() {
    // Comes before the availability check, whose message replaces the body text set here.
    FillHeader(QStringLiteral("LES_INTRO_TITLE"), &LessonData::introLoc);
    const QString review = app()->reviewEntryText();
    ReviewLabel->setText(review);
    ReviewLabel->setActive(!review.isEmpty());
    // A lesson whose file could not be read keeps its place in the course but cannot be taken.
    const LessonData* lesson = app()->CurLesson();
    // Having no current lesson counts as startable; only a lesson marked unavailable blocks the
    // start.
    m_canStart = !lesson || lesson->available;
    if (!m_canStart)
        BodyLabel->setText(app()->GetLoc(QStringLiteral("LES_UNAVAILABLE")));
    emit canStartChanged();
}

void LessonIntroManager::OnClickStartButton() {
    app()->LessonIntroComplete();
}

void LessonIntroManager::OnClickReviewButton() {
    app()->ReviewDueLetters();
}
} // namespace sseugi
