#pragma once

#include "core/Content.h"
#include "core/SceneController.h"
#include "core/SceneNames.h"
#include "widgets/Counters.h"

#include <QUrl>

namespace sseugi {

class Localisation;

// A screen of authored pages with a page counter and next and back buttons; leaving the last
// page moves the course on (Finish()).
class PagedScreenManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the paged screens")
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY pagesChanged)
    Q_PROPERTY(QList<sseugi::Node*> Pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(sseugi::GraphicalCounter* PageProgCounter READ pageProgCounter CONSTANT)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageShown)

public:
    explicit PagedScreenManager(QObject* parent = nullptr);

    int pageCount() const { return int(Pages.size()); }
    void setPageCount(int n);
    QList<Node*> pages() const { return Pages; }
    GraphicalCounter* pageProgCounter() const { return PageProgCounter; }
    int pageIndex() const { return _pageIndex; }

    Q_INVOKABLE void OnClickNextButton();
    Q_INVOKABLE void OnClickBackButton();
    void ShowPage(Node* page);

signals:
    void pagesChanged();
    // The view rebuilds the page's layout and scrolls its view to the top.
    void pageShown(int index);

protected:
    void Start() override;
    virtual void Finish() = 0;

    GraphicalCounter* PageProgCounter = nullptr;
    QList<Node*> Pages;
    int _pageIndex = 0;

private:
    Node* m_pageRoot = nullptr;
};

// The course intro. Its first page also offers the interface language while the course is still
// in its intro, so that a new learner need not find the settings to read the rest in their own.
class AppIntroManager : public sseugi::PagedScreenManager {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool languageChoiceShown READ languageChoiceShown NOTIFY languageChoiceChanged)
    // The language chosen, as the settings screen's dropdown shows it.
    Q_PROPERTY(int LanguageDropdown READ languageDropdown NOTIFY languageChoiceChanged)

public:
    explicit AppIntroManager(QObject* parent = nullptr);
    void init(const Services& services) override;

    bool languageChoiceShown() const;
    int languageDropdown() const;
    // The learner picked a language: chosen exactly as on the settings screen.
    Q_INVOKABLE void OnValueChangedLanguageDropdown(int value);

signals:
    void languageChoiceChanged();

protected:
    void Finish() override;
};

class BonusLessonManager : public sseugi::PagedScreenManager {
    Q_OBJECT
    QML_ELEMENT
public:
    using PagedScreenManager::PagedScreenManager;

protected:
    void Finish() override;
};

// Time spans as the learner sees them: M:SS below one hour, H:MM:SS from one hour on, and from a
// day on the days before it ("1 day 1:01:01"), the day named by oneDay, or by days with its
// "<NUM>" the count.
QString FormatLessonTime(int seconds, const QString& oneDay, const QString& days);
// The same in the learner's language (the texts TIME_ONE_DAY and TIME_DAYS); in English without
// the texts.
QString FormatLessonTime(int seconds, const Localisation* localisation);

// The course-end screen: the Hangul experience bar, the time spent and the links.
class AppOutroManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::ProgBar* HiraProgBar READ hiraProgBar CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* TimeLabel READ timeLabel CONSTANT)
    // The Hangul experience as a number of XP, beside the bar's level star.
    Q_PROPERTY(sseugi::LabelNode* XpLabel READ xpLabel CONSTANT)
    // The words written in the Hangul lessons' "Words" stage, one a line; shown when there are any.
    Q_PROPERTY(sseugi::LabelNode* WordsLabel READ wordsLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* WordsPanel READ wordsPanel CONSTANT)
    // The four links are settings of the screen.
    Q_PROPERTY(QUrl rateUrl MEMBER _androidRateUrl)
    Q_PROPERTY(QUrl promoAppUrl MEMBER _promoAppUrl)
    Q_PROPERTY(QUrl partnerCourseUrl MEMBER _partnerCourseUrl)
    Q_PROPERTY(QUrl promoApp2Url MEMBER _promoApp2Url)

public:
    explicit AppOutroManager(QObject* parent = nullptr);

    QUrl _androidRateUrl{QStringLiteral("https://sseugi.app/rate")};
    QUrl _promoAppUrl{QStringLiteral("https://sseugi.app/kana")};
    QUrl _partnerCourseUrl{QStringLiteral("https://sseugi.app/partner-course")};
    QUrl _promoApp2Url{QStringLiteral("https://sseugi.app/more")};

    ProgBar* hiraProgBar() const { return HiraProgBar; }
    LabelNode* timeLabel() const { return TimeLabel; }
    LabelNode* xpLabel() const { return XpLabel; }
    LabelNode* wordsLabel() const { return WordsLabel; }
    Node* wordsPanel() const { return WordsPanel; }

    Q_INVOKABLE void OnClickPracticeButton();
    Q_INVOKABLE void OnClickRateButton();
    Q_INVOKABLE void OnClickPromoAppButton();
    Q_INVOKABLE void OnClickPromoApp2Button();
    Q_INVOKABLE void OnClickPartnerCourseButton();
    void SetTime();

protected:
    void Start() override;

private:
    ProgBar* HiraProgBar = nullptr;
    LabelNode* TimeLabel = nullptr;
    LabelNode* XpLabel = nullptr;
    LabelNode* WordsLabel = nullptr;
    Node* WordsPanel = nullptr;
    Node* m_nodes = nullptr;
};

// What the lesson intro and outro share: the script's name, the lesson's place in the course, the
// title with its number and the lesson's text.
class LessonScreenManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(sseugi::GraphicalCounter* LessonProgCounter READ lessonProgCounter CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* HeaderLabel READ headerLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* TitleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* BodyLabel READ bodyLabel CONSTANT)

public:
    LessonScreenManager(const QString& name, QObject* parent);

    GraphicalCounter* lessonProgCounter() const { return LessonProgCounter; }
    LabelNode* headerLabel() const { return HeaderLabel; }
    LabelNode* titleLabel() const { return TitleLabel; }
    LabelNode* bodyLabel() const { return BodyLabel; }

protected:
    // Header, counter, title (every "<NUM>" the lesson number) and the body in the learner's
    // language.
    void FillHeader(const QString& titleTag, LocText LessonData::*body);

    Node* m_nodes = nullptr;
    GraphicalCounter* LessonProgCounter = nullptr;
    LabelNode* HeaderLabel = nullptr;
    LabelNode* TitleLabel = nullptr;
    LabelNode* BodyLabel = nullptr;
};

// The lesson intro: script name, lesson number and the lesson's introduction.
class LessonIntroManager : public sseugi::LessonScreenManager {
    Q_OBJECT
    QML_ELEMENT
    // False for a lesson whose content could not be loaded: the screen says so, with no start.
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
    // The Review button's text, "12 letters to review"; hidden while nothing is due.
    Q_PROPERTY(sseugi::LabelNode* ReviewLabel READ reviewLabel CONSTANT)

public:
    explicit LessonIntroManager(QObject* parent = nullptr);

    bool canStart() const { return m_canStart; }
    LabelNode* reviewLabel() const { return ReviewLabel; }
    Q_INVOKABLE void OnClickStartButton();
    // The letters due, before the new lesson: the review quiz.
    Q_INVOKABLE void OnClickReviewButton();

signals:
    void canStartChanged();

protected:
    void Start() override;

private:
    bool m_canStart = true;
    LabelNode* ReviewLabel = nullptr;
};

} // namespace sseugi
