// The developer menu: its entries and what each reports, the text filter, a second instance, and
// the entries this app offers with what they do.
#include "TestSupport.h"

#include "core/Userdata.h"
#include "debug/DebugMenu.h"
#include "debug/DeveloperItems.h"
#include "platform/QmlSingleton.h"

#include <QSignalSpy>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Reads text(), the plain label with its leading dot, not the styled displayText() that the rows
// model hands to the view.
QStringList labels(const QList<Node*>& entries) {
    QStringList out;
    for (Node* e : entries)
        out << e->childAs<LabelNode>(QStringLiteral("Label"))->text();
    return out;
}
// A menu opened with these (label, id) entries, as a host adds them.
void openWith(DebugMenu& m, const QList<std::pair<QString, QString>>& items) {
    // The entries are added from inside the opening signal, and the single-shot connection ends
    // after that one emission. A later OnClickButton on the same menu therefore opens it with no
    // entries, which entriesReportTheirOwnId relies on. The list is captured by copy, the menu by
    // reference.
    QObject::connect(
        &m, &DebugMenu::OnMenuOpened, &m,
        [&m, items] {
            for (const auto& [label, id] : items)
                m.AddItem(label, id);
        },
        Qt::SingleShotConnection);
    // Must come after the connect: the signal is emitted during this call, so the entries are in
    // place when openWith returns.
    m.OnClickButton();
}
} // namespace

// The tests up to the QML one build a bare DebugMenu and fill it by hand through openWith. The
// last three start a TestApp and use the menu of its context, whose entries the app itself adds on
// opening. Each _data slot supplies the rows for the slot of the same name, which runs once per
// row on a fresh menu.
class TstDebugMenu : public QObject {
    Q_OBJECT

private slots:
    void entriesReportTheirOwnId_data();
    void entriesReportTheirOwnId();
    void labelsAndTheFilterBehindTheList();
    void theListModelShowsWhatTheFilterLetThrough();
    void filter_data();
    void filter();
    void qmlTakesTheMenuItsEngineWasGiven();
    void developerEntriesReachEveryPlace();
    void developerEntriesAct_data();
    void developerEntriesAct();
    void screenshotAndRecordEntries();
};

void TstDebugMenu::entriesReportTheirOwnId_data() {
    QTest::addColumn<int>("tapped");
    QTest::addColumn<QString>("id");
    QTest::newRow("first") << 0 << "a";
    // An empty id has to come out as an empty string, not replaced by the label "Beta" or by the
    // position.
    QTest::newRow("middle, empty id") << 1 << "";
    QTest::newRow("last") << 2 << "c";
}

void TstDebugMenu::entriesReportTheirOwnId() {
    QFETCH(int, tapped);
    QFETCH(QString, id);
    DebugMenu m(nullptr);
    // Both spies are attached before openWith, because the menu already opens inside that call.
    QSignalSpy opened(&m, &DebugMenu::OnMenuOpened);
    QSignalSpy reported(&m, &DebugMenu::OnItemClicked);
    openWith(m, {{"Alpha", "a"}, {"Beta", ""}, {"Gamma", "c"}});
    QCOMPARE(opened.size(), 1);
    QVERIFY(m.isOpen() && m.filter()->active());
    QCOMPARE(m.content()->children().size(), 3);
    // Children stand in the order of the AddItem calls, so tapped 2 is "Gamma" and reports "c".
    // One click both reports the id and closes the menu.
    m.content()->children()[tapped]->click();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0][0].toString(), id);
    // Closed, its entries gone and its items emptied: the next opening needs new ones.
    QVERIFY(!m.isOpen() && !m.filter()->active());
    QVERIFY(m.content()->children().isEmpty() && m.Items.isEmpty());
    // The connection made by openWith is used up, so nothing adds entries here. Anything found in
    // the list would be left over from the first opening.
    m.OnClickButton();
    QVERIFY(m.isOpen());
    QVERIFY(m.content()->children().isEmpty());
}

void TstDebugMenu::labelsAndTheFilterBehindTheList() {
    DebugMenu m(nullptr);
    QSignalSpy reported(&m, &DebugMenu::OnItemClicked);
    openWith(m, {{"One", "1"}, {"Two", "2"}, {"", "3"}});
    // A named entry gets a dot in front. An entry with an empty label is shown by its zero-based
    // position instead, so the third one reads "Option 2".
    QCOMPARE(labels(m.visibleEntries()),
             QStringList(
                 {QStringLiteral("· One"), QStringLiteral("· Two"), QStringLiteral("Option 2")}));
    QStringList names;
    for (Node* e : m.content()->children())
        names << e->name();
    QCOMPARE(names, QStringList({"Item 0", "Item 1", "Item 2"}));
    QVERIFY(!m.itemTemplate()->active()); // the template stays hidden
    // The area behind the list closes the menu as a tap on an entry does, but reports no id.
    m.OnClickFilter();
    QVERIFY(!m.isOpen());
    QCOMPARE(reported.size(), 0);
}

// The view reads the rows model: one row per entry in order, its styled label, and shown as the
// filter lets it through; closing empties it.
void TstDebugMenu::theListModelShowsWhatTheFilterLetThrough() {
    DebugMenu m(nullptr);
    DebugMenuListModel* rows = m.rows();
    openWith(m, {{"Scene About", "about"}, {"Letter <b>a</b>", "a"}, {"Scene Practice", "p"}});
    // Collects one role over all rows as strings, so a boolean role such as ShownRole reads "true"
    // or "false".
    auto column = [rows](int role) {
        QStringList out;
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), role).toString();
        return out;
    };
    QCOMPARE(column(NodeListModel::NameRole), QStringList({"Item 0", "Item 1", "Item 2"}));
    QVERIFY(column(DebugMenuListModel::LabelRole)[0].contains(QStringLiteral("Scene About")));
    // Row i must carry the same styled text as child i. The label with markup in it is among those
    // compared.
    for (int i = 0; i < rows->rowCount(); ++i)
        QCOMPARE(
            rows->data(rows->index(i), DebugMenuListModel::LabelRole).toString(),
            m.content()->children()[i]->childAs<LabelNode>(QStringLiteral("Label"))->displayText());
    QCOMPARE(column(NodeListModel::ShownRole), QStringList({"true", "true", "true"}));
    // Filtering hides rows without removing them: the middle row stays in the model with ShownRole
    // false, so row numbers keep matching the positions of the children.
    m.SetFilterText(QStringLiteral("scene"));
    QCOMPARE(column(NodeListModel::ShownRole), QStringList({"true", "false", "true"}));
    // A row's node is the entry a tap on the row presses.
    QSignalSpy reported(&m, &DebugMenu::OnItemClicked);
    // Row 2 is the second one visible but still the third in the model, and its node must report
    // "p", the id added third.
    rows->data(rows->index(2), NodeListModel::NodeRole).value<Node*>()->click();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0][0].toString(), QStringLiteral("p"));
    QCOMPARE(rows->rowCount(), 0);
}

void TstDebugMenu::filter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty shows all")
        << ""
        << QStringList{"· Scene About", "· Lesson Hangul 1", "· Letter Hangul ㅏ (a)", "Option 3"};
    QTest::newRow("ignores case") << "HANGUL"
                                  << QStringList{"· Lesson Hangul 1", "· Letter Hangul ㅏ (a)"};
    QTest::newRow("a letter") << "ㅏ" << QStringList{"· Letter Hangul ㅏ (a)"};
    QTest::newRow("spaces around are dropped") << "  about " << QStringList{"· Scene About"};
    // The label given was empty, so the match can only come from the generated text "Option 3".
    QTest::newRow("an unnamed entry by its shown text") << "option" << QStringList{"Option 3"};
    QTest::newRow("nothing matches") << "katakana" << QStringList{};
}

void TstDebugMenu::filter() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    DebugMenu m(nullptr);
    QSignalSpy reported(&m, &DebugMenu::OnItemClicked);
    openWith(m, {{"Scene About", "about"},
                 {"Lesson Hangul 1", "l1"},
                 {"Letter Hangul ㅏ (a)", "a"},
                 {"", "x"}});
    m.SetFilterText(text);
    QCOMPARE(labels(m.visibleEntries()), shown);
    // A filtered entry still reports its own id.
    if (!shown.isEmpty()) {
        Node* first = m.visibleEntries().first();
        // The position is taken among all entries, not just the visible ones: for the text "ㅏ" the
        // only visible entry is child 2, whose id is "a". It has to be read before the click,
        // which empties the list.
        const int index = int(m.content()->children().indexOf(first));
        first->click();
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0][0].toString(), (QStringList{"about", "l1", "a", "x"}[index]));
        // The filter is cleared with the entries.
        QCOMPARE(m.filterText(), QString());
    }
}

void TstDebugMenu::qmlTakesTheMenuItsEngineWasGiven() {
    // Two runs in one process (two windows of a test): each engine's QML sees its own menu.
    DebugMenu first(nullptr);
    DebugMenu second(nullptr);
    // Declared after the menus, the engines are destroyed before them, so no engine outlives the
    // menu it was given.
    QQmlEngine a, b, none;
    for (QQmlEngine* e : {&a, &b, &none})
        prepareEngine(*e);
    provideToQml(a, &first);
    provideToQml(b, &second);
    // Creates a small QML object in the given engine and returns what the name DebugMenu resolves
    // to there. The pointer is to the menu and not to the temporary object, so it stays usable
    // after that object is deleted. If creation fails the result is nullptr, which fails the
    // comparisons with first and second.
    const auto menuSeenBy = [](QQmlEngine& e) {
        QQmlComponent c(&e);
        c.setData("import QtQml\nimport Sseugi\nQtObject { property var menu: DebugMenu }",
                  QUrl("file:///menu.qml"));
        std::unique_ptr<QObject> o(c.create());
        return o ? o->property("menu").value<QObject*>() : nullptr;
    };
    QCOMPARE(menuSeenBy(a), &first);
    QCOMPARE(menuSeenBy(b), &second);
    QCOMPARE(menuSeenBy(none), nullptr); // never one of its own
}

void TstDebugMenu::developerEntriesReachEveryPlace() {
    TestApp t;
    AppManager& app = t.start();
    DebugMenu& m = t.context->debugMenu();
    // The app fills Items while the menu opens, so the ids can only be collected after this and
    // before anything closes it.
    m.OnClickButton();
    QStringList ids;
    for (const DebugMenuItem& i : m.Items)
        ids << i.id;
    for (const char* scene : {"AppIntro", "LessonIntro", "Lesson", "LessonOutro", "BonusLesson",
                              "AppOutro", "Practice", "About", "Settings"})
        QVERIFY2(ids.contains(QStringLiteral("scene:") + scene), scene);
    int letters = 0, lessons = 0;
    for (KanaSet ks : {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul}) {
        const auto& ls = app.lessonsOf(ks);
        for (int i = 0; i < ls.size(); ++i) {
            // Ids are built from the numeric set and zero-based positions: "letter:1:0:1" is the
            // second character of the first lesson in set 1.
            QVERIFY(ids.contains(QStringLiteral("lesson:%1:%2").arg(int(ks)).arg(i)));
            ++lessons;
            for (int c = 0; c < ls[i]->characters.size(); ++c, ++letters)
                QVERIFY(ids.contains(QStringLiteral("letter:%1:%2:%3").arg(int(ks)).arg(i).arg(c)));
        }
    }
    QCOMPARE(lessons, 6);
    QCOMPARE(letters, 12);
    QVERIFY(ids.contains("screenshot") && ids.contains("record"));
    // With every expected id found above, the total of 9 + 6 + 12 + 2 = 29 leaves no room for an
    // unexpected entry, and the set comparison after it rules out duplicates.
    QCOMPARE(ids.size(), 9 + lessons + letters + 2);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
}

// Each entry as a developer taps it, from a review: the scene, the course position and phase
// after, and whether the review goes on. Entries the menu does not offer change nothing.
void TstDebugMenu::developerEntriesAct_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("reviewing");
    QTest::addColumn<int>("kanaSet");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("phase");
    // Going to a scene moves nothing else: the position stays as in the saved file written by
    // developerEntriesAct (set 2, lesson 1, character 1, phase 2) and the review goes on.
    QTest::newRow("a scene") << "scene:About"
                             << "About" << true << 2 << 1 << 1 << 2;
    // Jumping to a lesson ends the review and starts at its intro, so the character goes back from
    // 1 to 0 and the phase from 2 to 1.
    QTest::newRow("a lesson's intro") << "lesson:2:2"
                                      << "LessonIntro" << false << 2 << 2 << 0 << 1;
    QTest::newRow("a kana letter") << "letter:1:0:1"
                                   << "Lesson" << false << 1 << 0 << 1 << 2;
    // Lesson index 9 is not offered, so the row expects the starting state unchanged.
    QTest::newRow("no such lesson") << "lesson:2:9"
                                    << "Lesson" << true << 2 << 1 << 1 << 2;
    QTest::newRow("no such letter") << "letter:0:1:5"
                                    << "Lesson" << true << 2 << 1 << 1 << 2;
    QTest::newRow("unknown") << "fly"
                             << "Lesson" << true << 2 << 1 << 1 << 2;
}

void TstDebugMenu::developerEntriesAct() {
    QFETCH(QString, id);
    QFETCH(QString, scene);
    QFETCH(bool, reviewing);
    QFETCH(int, kanaSet);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(int, phase);
    TestApp t;
    // Written before start() so that the app begins from this position. Its values differ from
    // those the lesson and letter jumps lead to, so a jump that did nothing would show.
    t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 1,
        "characterIndex": 1, "appPhase": 2, "kanaSet": 2, "progress": []})")
                        .arg(SSEUGI_VERSION)
                        .toUtf8());
    AppManager& app = t.start();
    app.GotoLesson(CharMenuBtnData{}); // reviewing ㄱ of the first lesson
    DebugMenu& m = t.context->debugMenu();
    m.OnClickButton();
    // Items and the children of content() run in the same order, so the position found in one
    // picks the node in the other.
    const auto it = std::find_if(m.Items.begin(), m.Items.end(),
                                 [&](const DebugMenuItem& i) { return i.id == id; });
    LogCapture log;
    if (it != m.Items.end()) {
        m.content()->children()[int(it - m.Items.begin())]->click();
    } else {
        // Closes the menu without reporting an id, so the closed check below holds for both
        // branches.
        m.OnClickFilter();
        emit m.OnItemClicked(id); // what the host hears for an entry it does not offer
        QVERIFY(log.lines().last().contains(id));
    }
    QVERIFY(!m.isOpen());
    QCOMPARE(t.scene(), scene);
    QCOMPARE(app.IsReviewing(), reviewing);
    QCOMPARE(int(app.userdata().kanaSet), kanaSet);
    QCOMPARE(app.userdata().lessonIndex, lesson);
    QCOMPARE(app.userdata().characterIndex, character);
    QCOMPARE(int(app.userdata().appPhase), phase);
    // The review is of the first lesson while the saved lessonIndex is 1, so the current lesson is
    // compared with the saved position only once the review has ended.
    if (!reviewing)
        QCOMPARE(app.CurLesson(), app.lessonsOf(KanaSet(kanaSet))[lesson]);
}

void TstDebugMenu::screenshotAndRecordEntries() {
    TestApp t;
    AppManager& app = t.start();
    DebugMenu& m = t.context->debugMenu();
    // Opens the menu anew for each tap, since a click closes it and empties its entries. For the
    // same reason it returns right after the click instead of going on through Items. It gives
    // false when the id is not offered.
    auto tap = [&](const QString& id) {
        m.OnClickButton();
        for (int i = 0; i < m.Items.size(); ++i)
            if (m.Items[i].id == id) {
                m.content()->children()[i]->click();
                return true;
            }
        return false;
    };
    QVERIFY(!app.IsScreenshotMode());
    QVERIFY(tap("screenshot"));
    QVERIFY(app.IsScreenshotMode());
    // The same entry switches the mode on and then off again.
    QVERIFY(tap("screenshot"));
    QVERIFY(!app.IsScreenshotMode());
    // Gives the user data some progress before it is recorded, so that the check for "ㄱ" below
    // shows the logged text includes that progress.
    app.SetCharExp("ㄱ", 12);
    LogCapture log;
    QVERIFY(tap("record"));
    QVERIFY(log.has(QString::fromUtf8(UserdataFile::serialize(app.userdata()))));
    QVERIFY(log.lines().join('\n').contains("ㄱ"));
}

// Runs on a QCoreApplication, so no display is needed; the tests click nodes directly instead of
// sending window events.
QTEST_GUILESS_MAIN(TstDebugMenu)
#include "tst_debugmenu.moc"
