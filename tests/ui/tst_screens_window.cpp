// Each built screen in the real window, as a screen reader, a keyboard and a small or large phone
// see it: every control, text and picture has a role and a name in the learner's language (or is
// hidden as decoration), names are plain words where the screen draws markup, symbols are named by
// what they do, disabled controls say so, rectangles are where the items are drawn, Tab reads the
// content before the corner buttons, no letter touches the edge of its tile and no text is drawn
// outside its item or the window. A new screen is checked by adding one row to sceneRows: where
// its learner stands and what they press to get there.
#include "PixelContrast.h"
#include "TestSupport.h"

#include "core/SceneController.h"
#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/RichText.h"
#include "platform/SceneManager.h"
#include "widgets/AudioManager.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextDocumentFragment>

using namespace sseugi;
using namespace sseugi::test;

class TstScreensWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    // A control whose Tab stop is bound to its visibility warns when it hides with the focus.
    void init() { QTest::failOnWarning(QRegularExpression("Cannot set activeFocusOnTab")); }
    void accessibleControls_data();
    void accessibleControls();
    void layoutFitsTheWindow_data();
    void layoutFitsTheWindow();
    void noLetterTouchesTheEdgeOfItsTile_data();
    void noLetterTouchesTheEdgeOfItsTile();
    void namesReadThePlainText_data();
    void namesReadThePlainText();
    void tabVisitsTheCornerButtonsBeforeTheContent_data();
    void tabVisitsTheCornerButtonsBeforeTheContent();
    void pageDotsStandOutFromThePage_data();
    void pageDotsStandOutFromThePage();
    void escapeClosesADialogAndTabReachesEveryButton();
    void theDrawingAreaIsAnElementOfItsOwn_data();
    void theDrawingAreaIsAnElementOfItsOwn();
    void contrastIsMeasuredOnThePixels_data();
    void contrastIsMeasuredOnThePixels();
    void everyTextAndControlStandsOut_data();
    void everyTextAndControlStandsOut();
    void aRainbowLinkMovesOnTheScreen();
};

namespace {
// Where a row's learner stands: a record written before the app starts (its course position
// opens the scene), or none, and the scene loaded directly.
enum class Place {
    None,
    HangulLesson,
    KanaLesson,
    SecondLessonIntro,
    LessonOneOutro,
    FirstConsonantsOutro,
    LessonThreeEnd,
    LettersDue
};

QByteArray recordAt(Place place, int loc) {
    const char* fields = "";
    switch (place) {
    case Place::None:
        return {};
    case Place::HangulLesson:
        fields = R"("lessonIndex": 0, "characterIndex": 0, "appPhase": 2, "kanaSet": 2)";
        break;
    case Place::KanaLesson:
        fields = R"("lessonIndex": 0, "characterIndex": 0, "appPhase": 2, "kanaSet": 0)";
        break;
    case Place::SecondLessonIntro:
        fields = R"("lessonIndex": 1, "characterIndex": 0, "appPhase": 1, "kanaSet": 2)";
        break;
    case Place::LessonOneOutro:
        fields = R"("lessonIndex": 0, "characterIndex": 5, "appPhase": 3, "kanaSet": 2)";
        break;
    case Place::LettersDue:
        // At the second lesson's intro with two letters of the first due since 2026-01-01.
        fields = R"("lessonIndex": 1, "characterIndex": 0, "appPhase": 1, "kanaSet": 2,
            "recordVersion": 3, "cards": [
            {"$type": "Card", "script": "Hangul", "letter": "ㅣ", "stability": 2, "difficulty": 5,
             "lastReview": 1767052800, "due": 1767225600, "reps": 6, "lapses": 0},
            {"$type": "Card", "script": "Hangul", "letter": "ㅓ", "stability": 2, "difficulty": 5,
             "lastReview": 1767052800, "due": 1767225600, "reps": 6, "lapses": 0}])";
        break;
    case Place::FirstConsonantsOutro:
        fields = R"("lessonIndex": 2, "characterIndex": 5, "appPhase": 3, "kanaSet": 2)";
        break;
    case Place::LessonThreeEnd: // the first consonants done: their words come first
        fields = R"("lessonIndex": 2, "characterIndex": 4, "appPhase": 3, "kanaSet": 2)";
        break;
    }
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", %2, "locIndex": %3,
        "progress": [{"$type": "CharProg", "kana": "ㅣ", "exp": 260, "lessonSecs": 40},
                     {"$type": "CharProg", "kana": "ㅓ", "exp": 45, "lessonSecs": 30}]})")
        .arg(SSEUGI_VERSION, QString::fromUtf8(fields))
        .arg(loc)
        .toUtf8();
}

struct SceneRow {
    const char* row;
    const char* scene; // the scene the row ends in
    Place place;
    // What the learner presses to get there: object names in turn, comma-separated.
    const char* steps;
    const char* buttonName; // an objectName of the scene's that names a button
    // Tags whose texts begin the name of some element of the screen, comma-separated.
    const char* spoken;
};
// Six questions of lesson 1, each given up and passed on, end the quiz.
#define GIVE_UP_ALL                                                                                \
    "practiceButton,giveUpButton,continueButton,giveUpButton,continueButton,giveUpButton,"         \
    "continueButton,giveUpButton,continueButton,giveUpButton,continueButton,giveUpButton,"         \
    "continueButton"
const SceneRow sceneRows[] = {
    {"AppIntro", "AppIntro", Place::None, "", "nextButton", "BTN_NEXT,BTN_SKIP"},
    {"LessonIntro", "LessonIntro", Place::None, "", "startButton", ""},
    {"LessonOutro", "LessonOutro", Place::None, "", "continueButton", ""},
    {"BonusLesson", "BonusLesson", Place::None, "", "nextButton", ""},
    {"AppOutro", "AppOutro", Place::None, "", "rateButton", ""},
    {"Settings", "Settings", Place::None, "", "nextButton", ""},
    {"About", "About", Place::None, "", "backButton", ""},
    {"FAQ", "FAQ", Place::HangulLesson, "menuButton,FAQButton", "faqQuestion0",
     "FAQ_TITLE,BTN_BACK"},
    {"FAQAnswerOpen", "FAQ", Place::None, "faqQuestion2", "faqQuestion2", "FAQ_TITLE"},
    {"Contact", "Contact", Place::HangulLesson, "menuButton,ContactButton", "copyButton",
     "POPUP_CONTACT_HEADER,CONTACT_BODY,CONTACT_COPY"},
    {"ContactCopied", "Contact", Place::None, "copyButton", "copyButton", "CONTACT_COPIED"},
    {"Progress", "Progress", Place::HangulLesson, "menuButton,ProgressButton", "tile_ㅣ",
     "PROGRESS_SCREEN_TITLE,PROGRESS_STREAK,PROGRESS_TIME,PROGRESS_XP_CHART,"
     "PROGRESS_LEARNED_CHART,PROGRESS_LETTERS,PROGRESS_NOT_SEEN,PROGRESS_KNOWN,MENU_HANGUL,BTN_"
     "BACK"},
    {"ProgressLetterOpen", "Progress", Place::HangulLesson, "menuButton,ProgressButton,tile_ㅓ",
     "tile_ㅓ", "PROGRESS_LEARNING,PROGRESS_XP_CHART"},
    {"HangulLesson", "Lesson", Place::HangulLesson, "", "lessonNextButton",
     "LES_DRAW,BTN_NEXT,LES_PLAY,LES_STAGE_CHAR,BTN_MENU,LES_STROKE_ORDER"},
    {"HangulLessonPopupReopened", "Lesson", Place::HangulLesson,
     "lessonNextButton,charIntroThumbnail", "closePopupButton", "BTN_BACK,LES_STAGE_CHAR,LES_PLAY"},
    {"KanaLesson", "Lesson", Place::KanaLesson, "", "lessonNextButton",
     "LES_DRAW,BTN_NEXT,LES_PLAY,LES_STAGE_CHAR"},
    {"KanaLessonPopupReopened", "Lesson", Place::KanaLesson, "lessonNextButton,charIntroThumbnail",
     "closePopupButton", "BTN_BACK,LES_STAGE_CHAR,LES_PLAY"},
    {"DrawingPhase", "Lesson", Place::HangulLesson, "drawButton", "drawPhaseBackButton",
     "DRAW_AREA_NAME,BTN_BACK,BTN_CONTINUE"},
    {"DrawingRepetition", "Lesson", Place::HangulLesson, "drawButton,drawContinueButton",
     "drawUndoButton", "DRAW_AREA_NAME,DRAW_UNDO,DRAW_CLEAR,LES_PLAY,SOUND_SLOW"},
    {"KanaDrawingRepetition", "Lesson", Place::KanaLesson, "drawButton,drawContinueButton",
     "drawClearButton", "DRAW_AREA_NAME,DRAW_UNDO,DRAW_CLEAR,LES_PLAY,SOUND_SLOW"},
    {"AppMenu", "LessonIntro", Place::SecondLessonIntro,
     "menuButton,HangulButton,PracticeParentButton", "char_ㅣ",
     "MENU_HANGUL,MENU_PRACTICE,MENU_PRACTICE_HANGUL,MENU_ABOUT,BTN_CLOSE"},
    {"ReviewInTheMenu", "LessonIntro", Place::LettersDue, "menuButton", "ReviewButton",
     "MENU_HANGUL,MENU_PRACTICE,MENU_ABOUT,BTN_CLOSE"},
    {"ReviewOnTheLessonIntro", "LessonIntro", Place::LettersDue, "", "reviewButton", "BTN_START"},
    {"ReviewQuiz", "Practice", Place::LettersDue, "reviewButton", "giveUpButton",
     "PRACTICE_GIVE_UP,DRAW_AREA_NAME,PRACTICE_QUESTION,MENU_BOOKMARK"},
    {"PracticeQuiz", "Practice", Place::LessonOneOutro, "practiceButton", "passButton",
     "PRACTICE_PASS,PRACTICE_GIVE_UP,DRAW_AREA_NAME,PRACTICE_QUESTION,MENU_BOOKMARK"},
    {"PracticeAnswer", "Practice", Place::LessonOneOutro, "practiceButton,giveUpButton",
     "continueButton", "BTN_CONTINUE,DRAW_AREA_NAME,LES_PLAY,SOUND_SLOW"},
    {"PracticePassed", "Practice", Place::LessonOneOutro, "practiceButton,passButton",
     "continueButton", "BTN_CONTINUE,DRAW_AREA_NAME,LES_PLAY,SOUND_SLOW"},
    {"Words", "Words", Place::LessonThreeEnd, "", "wordUndoButton",
     "WORDS_TITLE,DRAW_UNDO,DRAW_CLEAR,LES_PLAY_EXAMPLE"},
    {"PracticeComplete", "Practice", Place::LessonOneOutro, GIVE_UP_ALL, "alertButton1",
     "MENU_HANGUL,POPUP_TEST_DONE_MISSED,POPUP_TEST_DONE_MISSED_LIST"},
    {"PracticeWords", "Practice", Place::FirstConsonantsOutro,
     "menuButton,PracticeParentButton,PracticeWordsButton", "passButton",
     "PRACTICE_PASS,PRACTICE_GIVE_UP,PRACTICE_WORD_BLOCK,PRACTICE_QUESTION,LES_PLAY"},
    {"PracticeWordGivenUp", "Practice", Place::FirstConsonantsOutro,
     "menuButton,PracticeParentButton,PracticeWordsButton,giveUpButton", "continueButton",
     "BTN_CONTINUE,PRACTICE_WORD_BLOCK,LES_PLAY"},
};

struct Placed : TestApp {
    Placed(Place place, int loc) : TestApp(QStringLiteral(SSEUGI_CONTENT_DIR)) {
        if (place != Place::None)
            writeUserFile(recordAt(place, loc));
    }
};

// The shipped course, whose texts are the ones a learner reads, in the real window.
struct Window : Placed, AppWindow {
    Window(const SceneRow& r, int locIndex, QSize size) : Placed(r.place, locIndex) {
        window->resize(size);
        if (r.place == Place::None) {
            AppWindow::app->OnChangedLanguage(locIndex);
            AppWindow::context.scenes().load(QString::fromUtf8(r.scene));
        }
        settle();
    }
    Window(const QString& scene, int locIndex, QSize size) : Placed(Place::None, locIndex) {
        window->resize(size);
        AppWindow::app->OnChangedLanguage(locIndex);
        AppWindow::context.scenes().load(scene);
        settle();
    }
    // Long enough for the menu's fades and slides, a popup's pop and a scene's load.
    void settle() {
        for (int i = 0; i < 8; ++i) {
            Clock::step(0.1);
            QCoreApplication::processEvents();
        }
    }
    // Presses each step in turn, as a learner's finger does.
    bool walkTo(const SceneRow& r) {
        for (const QString& step : QString::fromUtf8(r.steps).split(',', Qt::SkipEmptyParts)) {
            // Rows of the menu are laid out before a finger can reach them.
            if (QQuickItem* list = item(QStringLiteral("menuList")))
                QMetaObject::invokeMethod(list, "forceLayout");
            QQuickItem* it = item(step);
            if (!it || !it->isVisible()) {
                qWarning() << "cannot press" << step;
                return false;
            }
            // The middle of what shows of it: a tile half scrolled under the view's edge is
            // tapped where the finger can reach it.
            const auto shownPart = [it] {
                QRectF shown = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
                for (QQuickItem* p = it->parentItem(); p; p = p->parentItem())
                    if (p->clip())
                        shown &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
                return shown;
            };
            QRectF shown = shownPart();
            // Scrolled out of its view: the learner scrolls the view until it shows.
            for (QQuickItem* p = it->parentItem(); p && shown.isEmpty(); p = p->parentItem())
                if (p->inherits("QQuickFlickable")) {
                    auto* content = p->property("contentItem").value<QQuickItem*>();
                    const qreal top = it->mapRectToItem(content, QRectF(0, 0, 1, 1)).top();
                    p->setProperty("contentY", std::max<qreal>(0, top - 10));
                    settle();
                    shown = shownPart();
                }
            if (shown.isEmpty()) {
                qWarning() << "cannot reach" << step;
                return false;
            }
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, shown.center().toPoint());
            settle();
        }
        return true;
    }
    QString scene() { return AppWindow::context.scenes().activeScene(); }
};

// A learner at the intro of the first lesson, as the course flow brings one there.
struct AtFirstLesson {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtFirstLesson(int locIndex) {
        t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
            "characterIndex": 0, "appPhase": 1, "kanaSet": 2, "locIndex": %2, "progress": []})")
                            .arg(SSEUGI_VERSION)
                            .arg(locIndex)
                            .toUtf8());
    }
};
struct FirstLessonWindow : AtFirstLesson, AppWindow {
    explicit FirstLessonWindow(int locIndex) : AtFirstLesson(locIndex) {}
};

bool readsAsMarkup(const QString& name) {
    static const QRegularExpression markup(QStringLiteral(R"(<[/a-z]|&(#\d+|[a-z]+);)"));
    return markup.match(name).hasMatch();
}
// Symbols a control shows, which a screen reader must not be left to read out.
bool isSymbol(const QString& name) {
    for (const QChar c :
         {QChar(0x2699), QChar(0x2630), QChar(0x2715), QChar(0x21A9), QChar(0x2605)})
        if (name.contains(c))
            return true;
    return false;
}
bool isControl(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::Canvas:
        return true;
    default:
        return false;
    }
}
// Whether the item, or one above it, is hidden from screen readers on purpose.
bool hiddenOnPurpose(QQuickItem* it) {
    for (; it; it = it->parentItem())
        if (QQmlProperty::read(it, "Accessible.ignored", qmlContext(it)).toBool())
            return true;
    return false;
}
bool shows(QQuickItem* it) {
    for (QQuickItem* p = it; p; p = p->parentItem())
        if (!p->isVisible() || qFuzzyIsNull(p->opacity()))
            return false;
    return it->width() > 0 && it->height() > 0;
}
QRectF drawnRect(QQuickItem* it) {
    return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
}
// What a text item shows, as words: its markup, pictures and list marks left out.
QString shownWords(QQuickItem* text) {
    QString t = text->property("text").toString();
    if (text->property("textFormat").toInt() != int(Qt::PlainText))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    t.remove(QChar(0xFFFC)).remove(QChar(0x2022));
    return t.simplified();
}
QString words(QString name) {
    return name.remove(QChar(0x2022)).simplified();
}
} // namespace

void TstScreensWindow::accessibleControls_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("settingsName");
    for (int i = 0; i < int(std::size(sceneRows)); ++i) {
        QTest::addRow("%s in English", sceneRows[i].row) << i << 0 << "Settings";
        QTest::addRow("%s in French", sceneRows[i].row) << i << 3 << "Réglages";
    }
}

void TstScreensWindow::accessibleControls() {
    QFETCH(int, row);
    QFETCH(int, locIndex);
    QFETCH(QString, settingsName);
    const SceneRow& r = sceneRows[row];
    Window w(r, locIndex, {360, 640});
    w.saveOnFailure(QStringLiteral("a11y-") + r.row);
    QVERIFY(w.exposed());
    QVERIFY(w.walkTo(r));
    QCOMPARE(w.scene(), QString::fromUtf8(r.scene));
    const QList<QAccessibleInterface*> all =
        accessibleTree(QAccessible::queryAccessibleInterface(w.window));
    QVERIFY(!all.isEmpty());
    int buttons = 0;
    bool sawNamed = false, sawSettings = false;
    QQuickItem* named = w.item(QString::fromUtf8(r.buttonName));
    QVERIFY2(named, r.buttonName);
    QStringList names;
    QSet<QQuickItem*> inTree;
    const QRectF window(0, 0, w.window->width(), w.window->height());
    for (QAccessibleInterface* a : all) {
        auto* item = qobject_cast<QQuickItem*>(a->object());
        // Also what lies scrolled out of the window: a screen reader reaches it there.
        if (!item || !shows(item))
            continue;
        inTree << item;
        const QString name = a->text(QAccessible::Name);
        const QString where =
            QStringLiteral("%1 (%2, role %3)")
                .arg(name, item->objectName().isEmpty()
                               ? QString::fromLatin1(item->metaObject()->className())
                               : item->objectName())
                .arg(int(a->role()));
        names << name;
        // Nothing reads out markup, entities or the symbols drawn on a control.
        QVERIFY2(!readsAsMarkup(name), qPrintable(where));
        QVERIFY2(!isSymbol(name), qPrintable(where));
        // Where the element is drawn on the screen, at the size it is drawn.
        const QRectF drawn = drawnRect(item);
        const QRect expected(w.window->mapToGlobal(drawn.topLeft().toPoint()),
                             drawn.size().toSize());
        const QRect reported = a->rect();
        QVERIFY2(std::abs(reported.left() - expected.left()) <= 1 &&
                     std::abs(reported.top() - expected.top()) <= 1 &&
                     std::abs(reported.width() - expected.width()) <= 1 &&
                     std::abs(reported.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 reported, drawn at %6,%7 %8x%9")
                                .arg(where)
                                .arg(reported.left())
                                .arg(reported.top())
                                .arg(reported.width())
                                .arg(reported.height())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.width())
                                .arg(expected.height())));
        QCOMPARE(a->state().disabled, !item->isEnabled());
        if (isControl(a->role()) || a->role() == QAccessible::Graphic ||
            a->role() == QAccessible::ProgressBar)
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where));
        // A bar says what it measures (a script, a letter) before its level, and a counter says
        // where the learner is: no "undefined", no "0 / 0" beside drawn dots.
        if (a->role() == QAccessible::ProgressBar) {
            const QString level = RichText::toPlain(w.AppWindow::app->GetLoc("A11Y_LEVEL"))
                                      .section(QLatin1String("<NUM>"), 0, 0)
                                      .trimmed();
            QVERIFY2(!name.startsWith(level), qPrintable(where));
            QVERIFY2(!name.contains(QLatin1String("undefined")), qPrintable(where));
            if (item->objectName().endsWith(QLatin1String("Counter")))
                QVERIFY2(!name.startsWith(QLatin1String("0 / 0")), qPrintable(where));
        }
        QVERIFY2(!name.contains(QLatin1String("undefined")), qPrintable(where));
        // A text says what it shows.
        if (item->inherits("QQuickText") && !shownWords(item).isEmpty())
            QCOMPARE(words(name), shownWords(item));
        // A letter tile names its letter and its romanisation.
        if (item->objectName().startsWith(QLatin1String("char_"))) {
            const QString kana = item->objectName().mid(5);
            QVERIFY2(name.startsWith(kana + QLatin1Char(' ')) && name.size() > kana.size() + 1,
                     qPrintable(where));
        }
        // The lesson's letter, in its popup and its thumbnail, is named as written, kana too.
        if (item->objectName() == QLatin1String("popupKanaMoji") ||
            item->objectName() == QLatin1String("charIntroThumbnail")) {
            const QString letter = SceneController::current()->property("letter").toString();
            QVERIFY2(!letter.isEmpty() && name.contains(letter + QLatin1Char(' ')),
                     qPrintable(where));
        }
        if (a->role() != QAccessible::Button)
            continue;
        ++buttons;
        QVERIFY2(a->state().focusable || a->state().disabled, qPrintable(where));
        if (item == named || named->parentItem() == item)
            sawNamed = true;
        if (name == settingsName)
            sawSettings = true;
        // A play button names what it plays, not only that it plays.
        for (const char* play : {"A11Y_PLAY", "LES_PLAY", "LES_PLAY_EXAMPLE"}) {
            const QString bare = w.AppWindow::app->GetLoc(QString::fromLatin1(play));
            if (!name.startsWith(bare))
                continue;
            QString what = name.mid(bare.size());
            what.remove(QLatin1Char(':'));
            QVERIFY2(!what.trimmed().isEmpty(), qPrintable(where));
        }
    }
    QVERIFY(buttons > 0);
    QVERIFY2(sawNamed, r.buttonName);
    // The frame's settings button, or the screen's own settings button; an open menu has its
    // own entry.
    if (r.scene != QLatin1String("Settings") && r.scene != QLatin1String("About") &&
        !w.AppWindow::app->IsMenuOpen())
        QVERIFY2(sawSettings, qPrintable(settingsName));
    // The screen's words, in the learner's language.
    for (const QString& tag : QString::fromUtf8(r.spoken).split(',', Qt::SkipEmptyParts)) {
        QString text = w.AppWindow::app->GetLoc(tag);
        text = text.left(text.indexOf(QLatin1String("<NUM>")) < 0 ? text.size()
                                                                  : text.indexOf("<NUM>"));
        const bool said = std::any_of(names.begin(), names.end(), [&](const QString& n) {
            return n.startsWith(RichText::toPlain(text).trimmed());
        });
        QVERIFY2(said, qPrintable(tag + QLatin1String(": ") + text + QLatin1String(" not in ") +
                                  names.join(QLatin1String(" | "))));
    }
    // Every text and picture on the screen is in the tree, or inside an element that speaks for
    // it, or hidden on purpose as decoration.
    std::function<void(QQuickItem*)> reached = [&](QQuickItem* i) {
        if (!i->isVisible() || qFuzzyIsNull(i->opacity()))
            return;
        const bool text = i->inherits("QQuickText") && !shownWords(i).isEmpty();
        const bool picture = i->inherits("QQuickImage") &&
                             !i->property("source").toUrl().isEmpty() && i->width() > 0;
        if ((text || picture) && drawnRect(i).intersects(window) && !hiddenOnPurpose(i)) {
            bool spoken = false;
            for (QQuickItem* p = i; p && !spoken; p = p->parentItem())
                spoken = inTree.contains(p);
            QVERIFY2(spoken,
                     qPrintable(QStringLiteral("%1 %2 \"%3\": neither named nor hidden")
                                    .arg(QString::fromLatin1(i->metaObject()->className()),
                                         i->objectName(),
                                         text ? shownWords(i) : i->property("source").toString())));
        }
        for (QQuickItem* c : i->childItems())
            reached(c);
    };
    reached(w.window->contentItem());
}

void TstScreensWindow::layoutFitsTheWindow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    // The longer French texts on the phones, upright and turned across; English on the desktop
    // too; Italian, whose button labels run longest, on the smallest phone.
    for (int i = 0; i < int(std::size(sceneRows)); ++i)
        for (const QSize s :
             {QSize(360, 640), QSize(430, 932), QSize(360, 720), QSize(720, 360), QSize(1280, 800)})
            for (const int loc : {0, 3, 1})
                if ((loc == 0 || s.width() < 1000) && (loc != 1 || s == QSize(360, 640)))
                    QTest::addRow("%s at %dx%d in %s", sceneRows[i].row, s.width(), s.height(),
                                  loc == 1 ? "Italian"
                                  : loc    ? "French"
                                           : "English")
                        << i << s << loc;
}

void TstScreensWindow::layoutFitsTheWindow() {
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    const SceneRow& r = sceneRows[row];
    Window w(r, locIndex, size);
    const QString shot = QStringLiteral("layout-%1-%2x%3-%4")
                             .arg(QString::fromUtf8(r.row))
                             .arg(size.width())
                             .arg(size.height())
                             .arg(locIndex == 0   ? "en"
                                  : locIndex == 1 ? "it"
                                                  : "fr");
    w.saveOnFailure(shot);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QVERIFY(w.walkTo(r));
    QCOMPARE(w.scene(), QString::fromUtf8(r.scene));
    // SSEUGI_SHOTS_DIR keeps a picture of every row, to look at.
    if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
        QVERIFY(w.window->grabWindow().save(dir + QLatin1Char('/') + shot + ".png"));
    QQuickItem* stage = w.item(QStringLiteral("stage"));
    QVERIFY(stage);
    const QRectF s = stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height()));
    // No bands above and below: the scene runs from the window's top to its bottom.
    QVERIFY2(std::abs(s.top()) < 1 && std::abs(s.bottom() - size.height()) < 1,
             qPrintable(QStringLiteral("%1,%2").arg(s.top()).arg(s.bottom())));
    QVERIFY(s.left() > -1 && s.right() < size.width() + 1);
    // Every visible text inside its item and inside the window, left to right.
    std::function<void(QQuickItem*)> check = [&](QQuickItem* i) {
        if (!i->isVisible() || i->opacity() == 0)
            return;
        if (i->inherits("QQuickText") && !i->property("text").toString().isEmpty() &&
            i->width() > 0) {
            const qreal painted = i->property("paintedWidth").toReal();
            QVERIFY2(painted <= i->width() + 1, qPrintable(QStringLiteral("%1: %2 wide in %3")
                                                               .arg(i->property("text").toString())
                                                               .arg(painted)
                                                               .arg(i->width())));
            const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
            QVERIFY2(r.left() >= -1 && r.right() <= size.width() + 1,
                     qPrintable(i->property("text").toString()));
        }
        for (QQuickItem* c : i->childItems())
            check(c);
    };
    // The scene behind an open menu is pushed out of the window on purpose; the menu is not.
    check(
        w.item(QString::fromLatin1(w.AppWindow::app->IsMenuOpen() ? "menuPanel" : "sceneLoader")));

    // Every control that takes input is whole in the window, or in the view that scrolls it, and
    // none lies over another where they show (one inside another, as an option in its list, is
    // the same control's parts).
    QList<QPair<QString, QRectF>> shownControls;
    for (QAccessibleInterface* a :
         accessibleTree(QAccessible::queryAccessibleInterface(w.window))) {
        auto* item = qobject_cast<QQuickItem*>(a->object());
        if (!item || !shows(item) || !item->isEnabled() || !isControl(a->role()))
            continue;
        const QRectF drawn = drawnRect(item);
        const QRectF shown = shownRect(item);
        const QString name =
            item->objectName().isEmpty() ? a->text(QAccessible::Name) : item->objectName();
        bool scrolled = false;
        for (QQuickItem* p = item->parentItem(); p && !scrolled; p = p->parentItem())
            scrolled = p->inherits("QQuickFlickable");
        if (!scrolled)
            QVERIFY2(QRectF(-1, -1, size.width() + 2, size.height() + 2).contains(drawn),
                     qPrintable(QStringLiteral("%1 drawn at %2,%3 %4x%5")
                                    .arg(name)
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        if (!shown.isEmpty())
            shownControls << qMakePair(name, shown);
    }
    for (qsizetype i = 0; i < shownControls.size(); ++i)
        for (qsizetype j = i + 1; j < shownControls.size(); ++j) {
            const QRectF a = shownControls[i].second, b = shownControls[j].second;
            if (a.contains(b) || b.contains(a))
                continue;
            const QRectF both = a & b;
            QVERIFY2(both.width() < 2 || both.height() < 2,
                     qPrintable(shownControls[i].first + " over " + shownControls[j].first));
        }
}

namespace {
// Where the ink of a letter lies on the screen: its strokes with their width, and the glyphs of
// its texts.
QRectF inkOf(QQuickItem* root) {
    QRectF ink;
    std::function<void(QQuickItem*)> add = [&](QQuickItem* i) {
        if (!i->isVisible() || qFuzzyIsNull(i->opacity()))
            return;
        if (auto* line = qobject_cast<PolylineItem*>(i); line && !line->points().isEmpty()) {
            const qreal scale = drawnRect(line).width() / std::max<qreal>(line->width(), 1e-6);
            const qreal half = line->thickness() * scale / 2;
            for (const QPointF& p : line->points()) {
                const QPointF at =
                    line->mapToScene(QPointF(p.x() * line->width(), (1 - p.y()) * line->height()));
                ink |= QRectF(at - QPointF(half, half), QSizeF(2 * half, 2 * half));
            }
        } else if (i->inherits("QQuickText") && !shownWords(i).isEmpty()) {
            const QFontMetricsF fm(i->property("font").value<QFont>());
            const qreal painted = i->property("paintedWidth").toReal();
            const int align = i->property("horizontalAlignment").toInt();
            const qreal x = align & Qt::AlignHCenter ? (i->width() - painted) / 2
                            : align & Qt::AlignRight ? i->width() - painted
                                                     : 0;
            const QRectF glyphs = fm.tightBoundingRect(shownWords(i))
                                      .translated(x, i->property("baselineOffset").toReal());
            ink |= i->mapRectToScene(glyphs);
        }
        for (QQuickItem* c : i->childItems())
            add(c);
    };
    add(root);
    return ink;
}

struct TileRow {
    const char* row;
    Place place;
    const char* steps;
    // The tile, or the prefix of the tiles' names when it ends in "*".
    const char* tile;
    // The item that holds the letter inside the tile, or "" for the whole tile.
    const char* letter;
};
const TileRow tileRows[] = {
    {"menu letter tiles", Place::SecondLessonIntro, "menuButton,HangulButton", "char_*", ""},
    {"Hangul lesson letter", Place::HangulLesson, "", "lessonScrollView", "jamoLabel"},
    {"Hangul letter in its popup", Place::HangulLesson, "", "charIntroPopup", "popupKanaMoji"},
    {"Hangul letter thumbnail", Place::HangulLesson, "lessonNextButton", "charIntroThumbnail",
     "tileFace"},
    {"kana letter thumbnail", Place::KanaLesson, "lessonNextButton", "charIntroThumbnail",
     "tileFace"},
    {"kana letter in its popup", Place::KanaLesson, "", "charIntroPopup", "popupKanaMoji"},
    {"drawing phase guides", Place::HangulLesson, "drawButton", "drawingArea", ""},
    {"practice answer", Place::LessonOneOutro, "practiceButton,giveUpButton", "practiceArea", ""},
};
} // namespace

void TstScreensWindow::noLetterTouchesTheEdgeOfItsTile_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    for (int i = 0; i < int(std::size(tileRows)); ++i)
        for (const QSize s : {QSize(360, 640), QSize(430, 932), QSize(1280, 800)})
            QTest::addRow("%s at %dx%d", tileRows[i].row, s.width(), s.height()) << i << s;
}

void TstScreensWindow::noLetterTouchesTheEdgeOfItsTile() {
    QFETCH(int, row);
    QFETCH(QSize, size);
    const TileRow& t = tileRows[row];
    const SceneRow route{t.row, "", t.place, t.steps, "", ""};
    Window w(route, 0, size);
    w.saveOnFailure(QStringLiteral("tile-%1").arg(row));
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QVERIFY(w.walkTo(route));
    QList<QQuickItem*> tiles;
    const QString name = QString::fromUtf8(t.tile);
    std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
        if (name.endsWith('*') ? i->objectName().startsWith(name.chopped(1))
                               : i->objectName() == name)
            if (shows(i))
                tiles << i;
        for (QQuickItem* c : i->childItems())
            find(c);
    };
    find(w.window->contentItem());
    QVERIFY2(!tiles.isEmpty(), t.tile);
    // A few pixels of the tile show all round the letter, on the smallest window too.
    constexpr qreal Margin = 3;
    int letters = 0;
    for (QQuickItem* tile : tiles) {
        QQuickItem* holder = *t.letter ? AppWindow::find(tile, QString::fromUtf8(t.letter)) : tile;
        QVERIFY2(holder, t.letter);
        const QRectF ink = inkOf(holder);
        if (ink.isEmpty() && name.endsWith('*'))
            continue; // a tile scrolled out of the list shows no letter
        QVERIFY2(!ink.isEmpty(), qPrintable(tile->objectName()));
        ++letters;
        const QRectF inside = drawnRect(tile).adjusted(Margin, Margin, -Margin, -Margin);
        QVERIFY2(inside.contains(ink),
                 qPrintable(QStringLiteral("%1: ink %2,%3 to %4,%5 in %6,%7 to %8,%9")
                                .arg(tile->objectName())
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(inside.left())
                                .arg(inside.top())
                                .arg(inside.right())
                                .arg(inside.bottom())));
    }
    QVERIFY(letters > 0);
}

void TstScreensWindow::namesReadThePlainText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("name");
    QTest::newRow("an ampersand") << "Salt & pepper"
                                  << "Salt & pepper";
    QTest::newRow("bold and colour around an ampersand")
        << "<b>Bold</b> & <color=#A35A00>orange</color>"
        << "Bold & orange";
    QTest::newRow("a picture says nothing") << R"(<sprite name="brush">Draw it)"
                                            << "Draw it";
    QTest::newRow("a link and signs that are no tags")
        << R"(<link="katakana">katakana</link> 1 < 2 > 0)"
        << "katakana 1 < 2 > 0";
    QTest::newRow("an entity as written is read as shown") << "A &amp; B"
                                                           << "A &amp; B";
    QTest::newRow("tags left open") << "<color=#808080><b>grey"
                                    << "grey";
    QTest::newRow("lines and a list") << "<align=center>One\nTwo</align>\n• three"
                                      << "One\nTwo\n• three";
}

// The name a screen reader says is the text a label shows, never its markup or its entities;
// through a label node, as every scene's labels are.
void TstScreensWindow::namesReadThePlainText() {
    QFETCH(QString, markup);
    QFETCH(QString, name);
    Window w(QStringLiteral("About"), 0, {360, 640});
    QVERIFY(w.exposed());
    LabelNode node;
    node.setText(markup);
    QQmlComponent c(&w.engine);
    c.setData(
        "import QtQuick\nimport Sseugi\nItem { property alias node: label.node\n"
        "    RichLabel { id: label; width: 600 }\n"
        "    AppButton { id: button; objectName: 'button'; y: 200; tag: 'APPINTRO_PAGE3_BODY' } }",
        QUrl());
    std::unique_ptr<QObject> holder(c.create(qmlContext(w.window->contentItem())));
    QVERIFY2(holder, qPrintable(c.errorString()));
    auto* root = qobject_cast<QQuickItem*>(holder.get());
    root->setParentItem(w.window->contentItem());
    root->setProperty("node", QVariant::fromValue(&node));
    QQuickItem* label = root->childItems().value(0);
    QVERIFY(label && label->isVisible());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
    // What the label draws says the same words.
    QCOMPARE(shownWords(label), words(name));
    // A button's tagged label is read without its bold.
    QAccessibleInterface* b =
        QAccessible::queryAccessibleInterface(AppWindow::find(root, "button"));
    QVERIFY(b);
    const QString said = b->text(QAccessible::Name);
    QVERIFY2(!said.isEmpty() && !readsAsMarkup(said), qPrintable(said));
    QCOMPARE(said, RichText::toPlain(w.AppWindow::app->GetLoc("APPINTRO_PAGE3_BODY")));
    root->setParentItem(nullptr);
}

void TstScreensWindow::tabVisitsTheCornerButtonsBeforeTheContent_data() {
    QTest::addColumn<int>("row");
    // Pairs "a<b": a comes before b, as a learner reads the screen.
    QTest::addColumn<QStringList>("before");
    const auto rowOf = [](const char* name) {
        for (int i = 0; i < int(std::size(sceneRows)); ++i)
            if (QByteArray(sceneRows[i].row) == name)
                return i;
        return -1;
    };
    QTest::newRow("course intro") << rowOf("AppIntro")
                                  << QStringList{"skipButton<languageDropdown",
                                                 "languageDropdown<nextButton"};
    QTest::newRow("Hangul lesson")
        << rowOf("HangulLesson")
        << QStringList{"kanaSpeechButton<drawButton", "drawButton<lessonNextButton"};
    QTest::newRow("kana lesson") << rowOf("KanaLesson")
                                 << QStringList{"kanaSpeechButton<lessonNextButton"};
    QTest::newRow("drawing phase")
        << rowOf("DrawingPhase") << QStringList{"drawPhaseBackButton<drawingArea"};
    QTest::newRow("menu") << rowOf("AppMenu")
                          << QStringList{"HangulButton<char_ㅏ", "char_ㅣ<char_ㅏ",
                                         "char_ㅏ<PracticeParentButton"};
    QTest::newRow("questions and answers")
        << rowOf("FAQ") << QStringList{"faqQuestion0<faqQuestion1", "faqQuestion1<backButton"};
    QTest::newRow("contact") << rowOf("Contact") << QStringList{"copyButton<backButton"};
    QTest::newRow("practice") << rowOf("PracticeQuiz")
                              << QStringList{"practiceArea<hintKeywordButton",
                                             "hintKeywordButton<passButton"};
}

void TstScreensWindow::tabVisitsTheCornerButtonsBeforeTheContent() {
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QVERIFY(row >= 0);
    const SceneRow& r = sceneRows[row];
    Window w(r, 0, {360, 640});
    w.saveOnFailure(QStringLiteral("tab-") + r.row);
    QVERIFY(w.exposed());
    QVERIFY(w.walkTo(r));
    // One round of Tab through the screen, from the screen itself, as a learner who has not
    // pressed anything yet.
    if (QQuickItem* f = w.window->activeFocusItem())
        f->setFocus(false);
    w.window->contentItem()->forceActiveFocus();
    QStringList reached;
    QList<QQuickItem*> stops;
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        QQuickItem* f = w.window->activeFocusItem();
        if (!f || f == w.window->contentItem())
            continue;
        if (stops.contains(f))
            break;
        // Each stop is drawn, where the learner sees its focus, and is a control a screen
        // reader names: Tab never rests on nothing.
        QVERIFY2(shows(f), qPrintable(f->objectName()));
        // A stop inside a scrolling view is scrolled into sight, whole.
        w.settle();
        const QRect seen = shownRect(f);
        QVERIFY2(seen.size() == drawnRect(f).toAlignedRect().size() ||
                     std::abs(seen.height() - drawnRect(f).height()) <= 2,
                 qPrintable(QStringLiteral("%1 shows %2 of %3 px")
                                .arg(f->objectName())
                                .arg(seen.height())
                                .arg(drawnRect(f).height())));
        QAccessibleInterface* fa = QAccessible::queryAccessibleInterface(f);
        QVERIFY2(
            fa && isControl(fa->role()) && !fa->text(QAccessible::Name).trimmed().isEmpty(),
            qPrintable(QStringLiteral("%1 %2 at %3,%4")
                           .arg(QString::fromLatin1(f->metaObject()->className()), f->objectName())
                           .arg(drawnRect(f).x())
                           .arg(drawnRect(f).y())));
        stops << f;
    }
    // A control that takes the focus as it appears (the drawing phase's Continue) starts the
    // round where it stands; the round is read from the screen's first stop.
    QList<QQuickItem*> treeOrder;
    std::function<void(QQuickItem*)> inOrder = [&](QQuickItem* i) {
        treeOrder << i;
        for (QQuickItem* c : i->childItems())
            inOrder(c);
    };
    inOrder(w.window->contentItem());
    const auto first =
        std::min_element(stops.begin(), stops.end(), [&](QQuickItem* a, QQuickItem* b) {
            return treeOrder.indexOf(a) < treeOrder.indexOf(b);
        });
    std::rotate(stops.begin(), first, stops.end());
    for (QQuickItem* f : stops)
        reached << (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className())
                                              : f->objectName());
    const QString order = reached.join(QLatin1String(", "));
    const QStringList corners{"menuButton", "settingsButton"};
    qsizetype lastCorner = -1, firstContent = reached.size(), contents = 0;
    for (qsizetype i = 0; i < reached.size(); ++i) {
        if (corners.contains(reached[i])) {
            lastCorner = std::max(lastCorner, i);
        } else {
            firstContent = std::min(firstContent, i);
            ++contents;
        }
    }
    QVERIFY2(contents >= 2, qPrintable(order));
    // Behind an open menu the scene is pushed aside, its corner buttons with it, and Tab stays in
    // the menu.
    if (w.AppWindow::app->IsMenuOpen()) {
        QQuickItem* menu = w.item(QStringLiteral("menuPanel"));
        QVERIFY(menu);
        for (QQuickItem* f : stops)
            QVERIFY2(menu->isAncestorOf(f), qPrintable(f->objectName() + ": " + order));
    } else {
        QVERIFY2(lastCorner >= 0 && lastCorner < firstContent, qPrintable(order));
        QVERIFY2(reached.contains(QStringLiteral("settingsButton")), qPrintable(order));
    }
    for (const QString& pair : before) {
        const QString a = pair.section('<', 0, 0), b = pair.section('<', 1, 1);
        QVERIFY2(reached.contains(a) && reached.contains(b), qPrintable(pair + ": " + order));
        QVERIFY2(reached.indexOf(a) < reached.indexOf(b), qPrintable(pair + ": " + order));
    }
}

namespace {
double luminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

void TstScreensWindow::pageDotsStandOutFromThePage_data() {
    QTest::addColumn<QString>("scene");
    QTest::newRow("course intro") << "AppIntro";
    QTest::newRow("bonus lesson") << "BonusLesson";
}

// Each dot is an indicator: drawn in a colour of 3:1 or more against the page, the page shown in
// another colour than the rest, on every page.
void TstScreensWindow::pageDotsStandOutFromThePage() {
    QFETCH(QString, scene);
    Window w(scene, 0, {360, 640});
    QVERIFY(w.exposed());
    QObject* counter = SceneController::current()->property("PageProgCounter").value<QObject*>();
    QVERIFY(counter);
    const QColor page = w.window->color();
    for (int shown = 0; shown < 3; ++shown) {
        QSet<QRgb> colours;
        int dots = 0;
        for (Node* n : counter->property("images").value<QList<Node*>>()) {
            auto* dot = qobject_cast<ImageNode*>(n);
            if (!dot || !dot->active() || dot->picture().isEmpty())
                continue;
            ++dots;
            colours << dot->color().rgb();
            QVERIFY2(contrast(dot->color(), page) >= 3.0,
                     qPrintable(QStringLiteral("%1 on %2: %3:1")
                                    .arg(dot->color().name(), page.name())
                                    .arg(contrast(dot->color(), page), 0, 'f', 2)));
        }
        QVERIFY(dots > 1);
        QVERIFY2(colours.size() > 1, "the page shown looks like the others");
        w.click(QStringLiteral("nextButton"));
        w.settle();
    }
}

void TstScreensWindow::escapeClosesADialogAndTabReachesEveryButton() {
    Window w(QStringLiteral("Settings"), 0, {360, 640});
    w.saveOnFailure(QStringLiteral("keyboard"));
    QVERIFY(w.exposed());
    // Tab walks the screen's buttons, each showing its focus, and Space presses the focused one.
    QStringList reached;
    for (int i = 0; i < 12 && !reached.contains(QStringLiteral("reminderButton")); ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        if (QQuickItem* f = w.window->activeFocusItem())
            reached << f->objectName();
    }
    QVERIFY2(reached.contains(QStringLiteral("resetButton")), qPrintable(reached.join(',')));
    QVERIFY2(reached.contains(QStringLiteral("reminderButton")), qPrintable(reached.join(',')));
    // Reading order: reset comes before the reminder, as on the screen.
    QVERIFY(reached.indexOf(QStringLiteral("resetButton")) <
            reached.indexOf(QStringLiteral("reminderButton")));
    QTest::keyClick(w.window, Qt::Key_Space);
    QQuickItem* card = w.item(QStringLiteral("alertCard"));
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    Clock::step(2.0); // the dialog's buttons take input once it has popped up
    QCOMPARE(w.window->activeFocusItem(), card->parentItem());
    // Tab stays in the dialog: the screen behind it takes no focus.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        QQuickItem* f = w.window->activeFocusItem();
        QVERIFY(f);
        QVERIFY2(f == card->parentItem() || card->parentItem()->isAncestorOf(f),
                 qPrintable(f->objectName()));
    }
    Node* overlay = w.AppWindow::app->overlay();
    QCOMPARE(overlay->children().size(), 1);
    QTest::keyClick(w.window, Qt::Key_Escape);
    // The dialog goes with its pop-out, on the test's clock.
    for (int i = 0; i < 30 && !overlay->children().isEmpty(); ++i) {
        Clock::step(0.1);
        QCoreApplication::processEvents();
    }
    QVERIFY(overlay->children().isEmpty());
    QCOMPARE(w.scene(), QStringLiteral("Settings"));
}

void TstScreensWindow::theDrawingAreaIsAnElementOfItsOwn_data() {
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 0 << "Drawing area";
    QTest::newRow("French") << 3 << "Zone de dessin";
}

void TstScreensWindow::theDrawingAreaIsAnElementOfItsOwn() {
    QFETCH(int, locIndex);
    QFETCH(QString, name);
    FirstLessonWindow w(locIndex);
    w.window->resize(360, 640);
    w.saveOnFailure(QStringLiteral("drawing-area"));
    QVERIFY(w.exposed());
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    w.click("startButton");
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    // The lesson shows the drawing phase when the learner asks to write.
    w.click("drawButton");
    for (int i = 0; i < 20 && !w.item("drawingArea")->isVisible(); ++i) {
        Clock::step(0.1);
        QCoreApplication::processEvents();
    }
    QVERIFY(w.item("drawingArea")->isVisible());
    const QList<QAccessibleInterface*> all =
        accessibleTree(QAccessible::queryAccessibleInterface(w.window));
    QList<QAccessibleInterface*> canvases;
    for (QAccessibleInterface* a : all)
        if (a->role() == QAccessible::Canvas)
            canvases << a;
    QCOMPARE(canvases.size(), 1);
    QCOMPARE(canvases[0]->text(QAccessible::Name), name);
    auto* item = qobject_cast<QQuickItem*>(canvases[0]->object());
    QVERIFY(item);
    // Where the surface is drawn, at its drawn size.
    const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect reported = canvases[0]->rect();
    QVERIFY(std::abs(reported.width() - drawn.width()) <= 1);
    QVERIFY(std::abs(reported.height() - drawn.height()) <= 1);
    QVERIFY(reported.width() > 100);
}

void TstScreensWindow::contrastIsMeasuredOnThePixels_data() {
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("page");
    QTest::addColumn<QString>("what"); // "text", "dot" or "nothing"
    QTest::newRow("dark text on the page") << QColor("#333333") << QColor("#FFF9EF") << "text";
    QTest::newRow("light blue text on the page")
        << QColor("#29ABE2") << QColor("#FFF9EF") << "text";
    QTest::newRow("white text on orange") << QColor(Qt::white) << QColor("#FBAE17") << "text";
    QTest::newRow("a faint dot") << QColor("#EADFCF") << QColor("#FFF9EF") << "dot";
    QTest::newRow("a dark dot") << QColor("#8C8279") << QColor("#FFF9EF") << "dot";
    QTest::newRow("a plain patch") << QColor("#333333") << QColor("#FFF9EF") << "nothing";
}

// The measure reads the two colours back from antialiased pixels: a glyph's edges and a dot's
// rim blend ink and page, and still the ratio is that of the ink to the page.
void TstScreensWindow::contrastIsMeasuredOnThePixels() {
    QFETCH(QColor, ink);
    QFETCH(QColor, page);
    QFETCH(QString, what);
    QImage img(160, 48, QImage::Format_RGB32);
    img.fill(page);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(ink);
        p.setBrush(ink);
        if (what == QLatin1String("text")) {
            QFont f = p.font();
            f.setPixelSize(15);
            p.setFont(f);
            p.drawText(QRect(4, 4, 150, 40), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Like ee in see"));
        } else if (what == QLatin1String("dot")) {
            p.drawEllipse(QRectF(10.3, 10.3, 9, 9));
        }
    }
    const QRect where = what == QLatin1String("dot") ? QRect(8, 8, 14, 14) : img.rect();
    const MeasuredContrast m = measureContrast(img, where);
    QCOMPARE(QColor(m.background), page);
    if (what == QLatin1String("nothing")) {
        QCOMPARE(m.ratio, 1.0);
        return;
    }
    const double expected = contrastRatio(ink.rgb(), page.rgb());
    QVERIFY2(std::abs(m.ratio - expected) < 0.15 * expected,
             qPrintable(QStringLiteral("%1, expected %2").arg(m.describe()).arg(expected)));
}

void TstScreensWindow::everyTextAndControlStandsOut_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    for (int i = 0; i < int(std::size(sceneRows)); ++i)
        for (const QSize s : {QSize(360, 640), QSize(430, 932)})
            for (const int loc : {0, 1})
                QTest::addRow("%s at %dx%d in %s", sceneRows[i].row, s.width(), s.height(),
                              loc ? "Italian" : "English")
                    << i << s << loc;
}

// Every text the screen shows reaches 4.5:1 against what it is drawn on, and every control and
// indicator 3:1, as measured on the window's pixels. A disabled control is left out: it says it
// is disabled, and its faintness shows it.
void TstScreensWindow::everyTextAndControlStandsOut() {
    QFETCH(int, row);
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    const SceneRow& r = sceneRows[row];
    Window w(r, locIndex, size);
    w.saveOnFailure(QStringLiteral("contrast-%1-%2x%3")
                        .arg(QString::fromUtf8(r.row))
                        .arg(size.width())
                        .arg(size.height()));
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QVERIFY(w.walkTo(r));
    w.settle();
    // A screen that speaks as it opens, on a machine without sound, shows the run's one silence
    // notice over its bottom for a while: what it covers is measured once it has gone.
    if (QQuickItem* notice = w.item(QStringLiteral("silenceNotice"));
        notice && notice->isVisible()) {
        Clock::step(AudioManager::SilenceNoticeSeconds + 0.5);
        w.settle();
    }
    const QImage shot = w.window->grabWindow();
    const qreal dpr = shot.devicePixelRatio();
    QStringList faults;
    const auto name = [](QQuickItem* i) {
        return i->objectName().isEmpty() ? QString::fromLatin1(i->metaObject()->className())
                                         : i->objectName();
    };
    std::function<void(QQuickItem*, qreal)> texts = [&](QQuickItem* i, qreal opacity) {
        opacity *= i->opacity();
        if (!i->isVisible() || opacity < 0.01)
            return;
        if (i->inherits("QQuickText") && !shownWords(i).isEmpty() && i->isEnabled()) {
            const QRect at = shownRect(i, paintedTextRect(i), dpr);
            const QRectF whole = i->mapRectToScene(paintedTextRect(i));
            // A line cut by the edge of a scrolling view shows a part of itself, which reads as
            // nothing; the view scrolls it into sight whole.
            const bool sliver =
                at.height() < whole.height() * dpr - 1 &&
                (at.height() < 16 * dpr || at.height() < 0.75 * whole.height() * dpr);
            if (at.width() > 4 && at.height() > 4 && !sliver) {
                const MeasuredContrast m = measureContrast(shot, at);
                if (m.ratio < 4.5)
                    faults << QStringLiteral("text \"%1\" (%2): %3")
                                  .arg(shownWords(i).left(40), name(i), m.describe());
            }
        }
        for (QQuickItem* c : i->childItems())
            texts(c, opacity);
    };
    texts(w.window->contentItem(), 1);
    const auto component = [&](QQuickItem* i, const QString& what) {
        const QRect at = shownRect(i, dpr);
        if (at.width() < 3 || at.height() < 3)
            return;
        const MeasuredContrast m = measureContrast(shot, at);
        if (m.ratio < 3.0)
            faults << QStringLiteral("%1 %2: %3").arg(what, name(i), m.describe());
    };
    for (QAccessibleInterface* a :
         accessibleTree(QAccessible::queryAccessibleInterface(w.window))) {
        auto* item = qobject_cast<QQuickItem*>(a->object());
        if (!item || !shows(item) || !item->isEnabled() || a->state().disabled)
            continue;
        if (a->role() != QAccessible::ProgressBar &&
            (!isControl(a->role()) || a->role() == QAccessible::Canvas))
            continue;
        // A control's words are measured as texts; its pictures (an icon, a counter's dots, a
        // bar's star) each stand out from what they are drawn on. A control of neither is
        // measured whole.
        QList<QQuickItem*> pictures;
        bool words = false;
        std::function<void(QQuickItem*)> parts = [&](QQuickItem* i) {
            if (!i->isVisible() || qFuzzyIsNull(i->opacity()))
                return;
            if (i->inherits("QQuickImage") && !i->property("source").toUrl().isEmpty())
                pictures << i;
            words = words || (i->inherits("QQuickText") && !shownWords(i).isEmpty());
            for (QQuickItem* c : i->childItems())
                parts(c);
        };
        parts(item);
        for (QQuickItem* p : pictures)
            component(p, QStringLiteral("picture in ") + name(item) + QStringLiteral(":"));
        if (pictures.isEmpty() && !words)
            component(item, QStringLiteral("control"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
}

// A label's rainbow link is drawn on the screen in its colours and moves from frame to frame;
// the words around it stay still.
void TstScreensWindow::aRainbowLinkMovesOnTheScreen() {
    Window w(QStringLiteral("About"), 0, {360, 640});
    w.saveOnFailure(QStringLiteral("rainbow"));
    QVERIFY(w.exposed());
    LabelNode node;
    node.setText(QStringLiteral(R"(Still <link="rainbow">WAVE</link> still)"));
    QQmlComponent c(&w.engine);
    c.setData("import QtQuick\nimport Sseugi\nRectangle { property alias node: label.node\n"
              "    color: 'white'; width: 700; height: 200; z: 100\n"
              "    RichLabel { id: label; x: 40; y: 60; width: 600; font.pixelSize: 60 } }",
              QUrl());
    std::unique_ptr<QObject> holder(c.create(qmlContext(w.window->contentItem())));
    QVERIFY2(holder, qPrintable(c.errorString()));
    auto* root = qobject_cast<QQuickItem*>(holder.get());
    root->setParentItem(w.window->contentItem());
    root->setProperty("node", QVariant::fromValue(&node));
    w.settle();
    const QRect area = shownRect(root);
    const auto colourful = [&](const QImage& img) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                n += p.hsvSaturation() > 150 && p.value() > 80 ? 1 : 0;
            }
        return n;
    };
    const QImage first = w.window->grabWindow();
    Clock::step(0.5);
    QCoreApplication::processEvents();
    const QImage second = w.window->grabWindow();
    QVERIFY2(colourful(first) > 50, "the rainbow's glyphs are drawn in colour");
    QVERIFY2(first.copy(area) != second.copy(area), "the rainbow moves");
    if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
        first.copy(area).save(dir + QStringLiteral("/rainbow.png"));
    root->setParentItem(nullptr);
}

QTEST_MAIN(TstScreensWindow)
#include "tst_screens_window.moc"
