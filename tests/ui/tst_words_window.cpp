// A learner at the end of the lesson of the first consonants writes its words in the real window,
// stroke by stroke, by mouse, touch and keyboard: one letter begun in another letter's place is
// answered as a position error naming where it belongs, each block box is named for a screen
// reader, and the words and their letters' XP reach user.dat before the lesson's outro.
//
// With SSEUGI_WORDS_SHOTS=DIR it saves a picture of the stage at each step it passes into DIR.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "lessons/CourseScreens.h"
#include "lessons/WordsManager.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointingDevice>
#include <QQmlProperty>
#include <QRandomGenerator>

using namespace sseugi;
using namespace sseugi::test;

namespace {

// `fields`: more of the record's fields, each followed by a comma.
QByteArray atLessonThreeEnd(int locIndex, const QString& fields = {}) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 2,
        "characterIndex": 4, "appPhase": 3, "kanaSet": 2, "locIndex": %2, %3 "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(locIndex)
        .arg(fields)
        .toUtf8();
}

struct AtEnd {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtEnd(const QByteArray& record) { t.writeUserFile(record); }
};

struct Window : AtEnd, AppWindow {
    QRandomGenerator noise{20261231};
    QPointingDevice* touch = QTest::createTouchDevice();
    QString shots = qEnvironmentVariable("SSEUGI_WORDS_SHOTS");
    QString shotPrefix;

    explicit Window(int locIndex) : AtEnd(atLessonThreeEnd(locIndex)) {}
    // A later run on the record an earlier one left.
    explicit Window(const QByteArray& record) : AtEnd(record) {}
    // The picture a failing row leaves, and the pictures SSEUGI_WORDS_SHOTS asks for, are named
    // after the test, the size and the language.
    void nameShots(const QString& test, QSize size, int locIndex) {
        saveOnFailure(QStringLiteral("%1-%2x%3").arg(test).arg(size.width()).arg(size.height()));
        shotPrefix = QStringLiteral("%1x%2-%3-")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(QStringList{"en", "it", "pt", "fr", "es"}.value(locIndex));
    }
    // The window made, at that size and shown.
    bool shownAt(QSize size) {
        if (!window)
            return false;
        window->resize(size);
        return exposed();
    }
    WordsManager* stage() const { return qobject_cast<WordsManager*>(SceneController::current()); }
    WordDrawManager* area() const { return stage() ? stage()->wordArea() : nullptr; }
    QPoint at(QPointF u, bool jitter) {
        DrawingSurface* s = area()->surface();
        if (jitter)
            u += QPointF((noise.generateDouble() - 0.5) * 0.008,
                         (noise.generateDouble() - 0.5) * 0.008);
        return s->mapToScene(itemPoint(*s, u)).toPoint();
    }
    // Stroke k of the block due, as the block's pattern has it.
    Unit due(int k) const {
        Unit u;
        for (const recogniser::Point& p :
             area()->curPattern()->pattern.strokes[std::size_t(k)].points)
            u << QPointF(p.x, p.y);
        return u;
    }
    void draw(const Unit& stroke, bool byTouch) {
        const Unit pts = densify(stroke, 0.02);
        if (byTouch) {
            QTest::touchEvent(window, touch).press(0, at(pts.first(), false));
            for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                QTest::touchEvent(window, touch).move(0, at(pts[i], true));
            QTest::touchEvent(window, touch).release(0, at(pts.last(), false));
        } else {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
            for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                QTest::mouseMove(window, at(pts[i], true));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
        }
    }
    QString accessibleName(QQuickItem* it) const {
        return QQmlProperty::read(it, "Accessible.name", qmlContext(it)).toString();
    }
    QString accessibleDescription(QQuickItem* it) const {
        return QQmlProperty::read(it, "Accessible.description", qmlContext(it)).toString();
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.5); // the bubble's pop played out
        QDir().mkpath(shots);
        window->grabWindow().save(shots + "/" + shotPrefix + name + ".png");
    }
    // Tab from where the focus is until `name` has it; false if a whole round never reaches it.
    bool tabTo(const QString& name) {
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem* f = window->activeFocusItem();
            for (QQuickItem* p = f; p; p = p->parentItem())
                if (p->objectName() == name)
                    return true;
        }
        return false;
    }
};

int savedExp(const QByteArray& userFile, const QString& kana) {
    for (const QJsonValue& v :
         QJsonDocument::fromJson(userFile).object().value("progress").toArray())
        if (v.toObject().value("kana").toString() == kana)
            return v.toObject().value("exp").toInt();
    return 0;
}

} // namespace

class TstWordsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void theLessonsWordsAreWrittenBlockByBlock_data();
    void theLessonsWordsAreWrittenBlockByBlock();
    void aTurnKeepsTheBlockBeingWritten_data();
    void aTurnKeepsTheBlockBeingWritten();
    void theWordsWrittenAreListedInTheMenuAndAtTheCourseEnd_data();
    void theWordsWrittenAreListedInTheMenuAndAtTheCourseEnd();
    void aWordLeftMidwayGoesOnWhereItWasLeft_data();
    void aWordLeftMidwayGoesOnWhereItWasLeft();
    void aWordMayBeSkipped_data();
    void aWordMayBeSkipped();
    void theLessonsEndOpensWhereTheLearnerLeftIt_data();
    void theLessonsEndOpensWhereTheLearnerLeftIt();
};

void TstWordsWindow::theLessonsWordsAreWrittenBlockByBlock_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<bool>("byTouch");
    QTest::newRow("small phone, English, mouse") << QSize(360, 640) << 0 << false;
    QTest::newRow("large phone, Spanish, touch") << QSize(430, 932) << 4 << true;
    QTest::newRow("small phone across, French, touch") << QSize(640, 360) << 3 << true;
}

void TstWordsWindow::theLessonsWordsAreWrittenBlockByBlock() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QFETCH(bool, byTouch);
    QmlWarnings qml;
    Window w(locIndex);
    w.nameShots(QStringLiteral("words"), size, locIndex);
    QVERIFY(w.shownAt(size));
    QTRY_COMPARE(w.window->size(), size);
    // The lesson's last letter done: its words come before its outro.
    QCOMPARE(w.scene(), QStringLiteral("Words"));
    WordsManager* stage = w.stage();
    QVERIFY(stage);
    const QList<CourseWord> words = stage->words();
    QVERIFY(words.size() >= 2 && words.size() <= 4);
    QCOMPARE(words.first().hangul, QStringLiteral("고기"));
    WordDrawManager* area = w.area();
    recogniseInPlace(*area->judge());
    // The word is heard as it is shown.
    QCOMPARE(w.context.audio().playingPath(), words.first().clip->assetPath);
    Clock::step(0.6);
    w.shot("word1");

    QQuickItem* box = w.item("wordDrawingArea");
    QVERIFY(box && box->isVisible());
    const QRectF boxOnScreen = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(boxOnScreen));
    // As large as the lesson's drawing area, whose size the judgement is tuned to.
    if (size.height() > size.width())
        QVERIFY2(boxOnScreen.width() >= 280, qPrintable(QString::number(boxOnScreen.width())));
    QCOMPARE(QQmlProperty::read(box, "Accessible.role", qmlContext(box)).toInt(),
             int(QAccessible::Canvas));
    const QString blockName = w.app->GetLoc("WORD_BLOCK_NAME");
    auto named = [&](int i, int count, const QString& text) {
        return QString(blockName)
            .replace("<NUM>", QString::number(i))
            .replace("<COUNT>", QString::number(count))
            .replace("<BLOCK>", text);
    };
    // Each block box by its place in the word and its syllable; the large one is the block due.
    QCOMPARE(w.accessibleName(box), named(1, 2, "고"));
    QCOMPARE(w.accessibleName(w.item("wordBlock0")), named(1, 2, "고"));
    QCOMPARE(w.accessibleName(w.item("wordBlock1")), named(2, 2, "기"));
    // The first word shows where each letter goes.
    QVERIFY(w.item("regionOutline")->isVisible());

    // ㄱ begun where the vowel goes: a position error that says where ㄱ belongs.
    {
        const hangul::Block& block = area->curPattern()->block;
        const hangul::Region vowel = block.letters[1].region;
        Unit u = w.due(0);
        QRectF bounds;
        for (const QPointF& p : u)
            bounds |= QRectF(p, QSizeF(1e-9, 1e-9));
        const QPointF to(vowel.x + vowel.w / 2, vowel.y + vowel.h / 2);
        for (QPointF& p : u)
            p += to - bounds.center();
        w.draw(u, byTouch);
        QVERIFY(area->strokeRefused());
        QCOMPARE(area->lastError().drawingError, DrawingError::SizeOrPosition);
        const QString expected = w.app->GetLoc("WORD_MISS_PLACE")
                                     .replace("<LETTER>", "ㄱ")
                                     .replace("<PLACE>", w.app->GetLoc("WORD_PLACE_TOP"));
        QCOMPARE(area->lastErrorText(), expected);
        QCOMPARE(w.accessibleDescription(box).endsWith(expected), true);
        QCOMPARE(area->curStrokeIndex(), 0);
        w.shot("word1-wrong-place");
        Clock::step(WordDrawManager::RefusedPauseSeconds + 0.1);
        QVERIFY(!area->strokeRefused());
    }

    const QByteArray before = w.t.readUserFile();
    for (int i = 0; i < words.size(); ++i) {
        QCOMPARE(stage->wordIndex(), i);
        QCOMPARE(area->word(), words[i].hangul);
        QCOMPARE(w.item("regionOutline")->isVisible() || i > 0, true);
        const int blocks = int(words[i].hangul.toUcs4().size());
        for (int b = 0; b < blocks; ++b) {
            QCOMPARE(area->curBlock(), b);
            const QString text = area->curBlockText();
            QCOMPARE(w.accessibleName(box), named(b + 1, blocks, text));
            const int strokes = int(area->curPattern()->pattern.strokes.size());
            for (int k = 0; k < strokes; ++k) {
                QCOMPARE(area->curStrokeIndex(), k);
                if (i == 0 && b == 0 && k == 1) {
                    // The keyboard reaches the stage's controls while a block is written, and
                    // Undo takes the stroke back.
                    QVERIFY(w.tabTo("wordClearButton"));
                    QVERIFY(w.tabTo("wordReplayButton"));
                    QVERIFY(w.tabTo("wordDrawingArea"));
                    QVERIFY(w.tabTo("wordUndoButton"));
                    QTest::keyClick(w.window, Qt::Key_Space);
                    QCOMPARE(area->curStrokeIndex(), 0);
                    w.draw(w.due(0), byTouch);
                    Clock::step(0.4);
                }
                w.draw(w.due(k), byTouch && (k % 2 == 0));
                QVERIFY2(!area->strokeRefused(),
                         qPrintable(words[i].hangul + " " + text + " stroke " + QString::number(k) +
                                    ": " + area->lastErrorText()));
                Clock::step(0.4);
            }
            if (i == 0 && b == 0)
                w.shot("word1-block1-written");
            if (b + 1 < blocks) {
                Clock::step(WordDrawManager::BlockPauseSeconds);
                // The block written stands small above, named as written.
                QCOMPARE(w.accessibleName(w.item("wordBlock" + QString::number(b))),
                         named(b + 1, blocks, text) + ", " + w.app->GetLoc("WORD_BLOCK_WRITTEN"));
            }
        }
        // The word written: Next takes the buttons' place and the keyboard.
        QTRY_VERIFY(w.item("wordsNextButton")->isVisible());
        QVERIFY(!w.item("wordControls")->isVisible());
        QTRY_VERIFY(w.item("wordsNextButton")->hasActiveFocus());
        QCOMPARE(w.accessibleName(w.item("wordsNextButton")),
                 w.app->GetLoc(i + 1 < words.size() ? "BTN_NEXT" : "BTN_CONTINUE"));
        if (i == 0)
            w.shot("word1-done");
        // The word is in the record at once, and its letters have their XP.
        const QByteArray saved = w.t.readUserFile();
        QVERIFY(savedExp(saved, "ㄱ") > savedExp(before, "ㄱ"));
        if (i + 1 < words.size()) {
            QTest::keyClick(w.window, i % 2 ? Qt::Key_Space : Qt::Key_Return);
            QCOMPARE(stage->wordIndex(), i + 1);
            Clock::step(1.5);
            // Later words from memory: no outline of the regions, no guide of the stroke due.
            QVERIFY(!w.item("regionOutline")->isVisible());
            QQuickItem* guide = w.item("wordGuideStroke0");
            QVERIFY(guide && !guide->isVisible());
        }
    }
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_COMPARE(w.scene(), QStringLiteral("LessonOutro"));
    const QByteArray saved = w.t.readUserFile();
    QVERIFY(savedExp(saved, "ㅗ") > 0);
    QVERIFY(savedExp(saved, "ㅣ") > 0);
    // The words written are in the record, and come back for review as words.
    const QJsonArray written =
        QJsonDocument::fromJson(saved).object().value("wordsWritten").toArray();
    QCOMPARE(written.size(), words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(written.at(i).toString(), words[i].hangul);
        QVERIFY(
            w.app->record().card({memory::Kind::Word, "Hangul", words[i].hangul.toStdString()}));
    }
    QVERIFY2(qml.lines().isEmpty(), qPrintable(qml.lines().join('\n')));
}

void TstWordsWindow::aTurnKeepsTheBlockBeingWritten_data() {
    QTest::addColumn<bool>("leftHanded");
    QTest::newRow("right hand") << false;
    QTest::newRow("left hand") << true;
}

void TstWordsWindow::aTurnKeepsTheBlockBeingWritten() {
    QFETCH(bool, leftHanded);
    QmlWarnings qml;
    Window w(0);
    w.saveOnFailure(QStringLiteral("words-turn-%1").arg(leftHanded));
    w.window->resize(360, 720);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), QSize(360, 720));
    QCOMPARE(w.scene(), QStringLiteral("Words"));
    w.context.settings().setLeftHanded(leftHanded);
    WordDrawManager* area = w.area();
    recogniseInPlace(*area->judge());
    Clock::step(0.6);
    w.draw(w.due(0), false);
    Clock::step(0.4);
    QCOMPARE(area->curStrokeIndex(), 1);

    w.window->resize(720, 360);
    QTRY_COMPARE(w.window->size(), QSize(720, 360));
    for (int i = 0; i < 6; ++i) {
        Clock::step(0.1);
        QCoreApplication::processEvents();
    }
    w.window->grabWindow();
    // The same block and stroke due; the box whole in the window on the writing hand's side,
    // beside the bubble, the blocks and the buttons.
    QCOMPARE(area->curBlock(), 0);
    QCOMPARE(area->curStrokeIndex(), 1);
    auto rect = [&](const char* name) {
        QQuickItem* it = w.item(QString::fromLatin1(name));
        return it ? it->mapRectToScene(QRectF(0, 0, it->width(), it->height())) : QRectF();
    };
    const QRectF box = rect("wordDrawingArea");
    QVERIFY(QRectF(0, 0, 720, 360).contains(box));
    QCOMPARE(box.center().x() < 360, leftHanded);
    for (const char* other : {"wordFeedback", "wordBlocks", "wordControls", "wordPrompt"}) {
        QVERIFY2(!box.intersects(rect(other)), other);
        QVERIFY2(QRectF(0, 0, 720, 360).contains(rect(other)), other);
    }
    // The next stroke is judged where the box now stands.
    w.draw(w.due(1), false);
    QVERIFY2(!area->strokeRefused(), qPrintable(area->lastErrorText()));
    Clock::step(0.4);
    QCOMPARE(area->curStrokeIndex(), 2);
    w.shot(leftHanded ? "across-left" : "across-right");
    QVERIFY2(qml.lines().isEmpty(), qPrintable(qml.lines().join('\n')));
}

void TstWordsWindow::theWordsWrittenAreListedInTheMenuAndAtTheCourseEnd_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("small phone, English")
        << QSize(360, 640) << 0 << QStringList{"나무 namu · tree", "고기 gogi · meat"};
    QTest::newRow("large phone, French")
        << QSize(430, 932) << 3 << QStringList{"나무 namu · arbre", "고기 gogi · viande"};
}

void TstWordsWindow::theWordsWrittenAreListedInTheMenuAndAtTheCourseEnd() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QFETCH(QStringList, lines);
    QmlWarnings qml;
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    // 없는말 is made of syllables but is no word of the course: it is not listed.
    t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 7,
        "characterIndex": 5, "appPhase": 8, "kanaSet": 2, "locIndex": %2, "recordVersion": 3,
        "progress": [], "wordsWritten": ["나무", "없는말", "고기"]})")
                        .arg(SSEUGI_VERSION)
                        .arg(locIndex)
                        .toUtf8());
    AppWindow w;
    const QString shots = qEnvironmentVariable("SSEUGI_WORDS_SHOTS");
    const QString prefix = QStringLiteral("%1x%2-%3-")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(locIndex == 0 ? "en" : "fr");
    auto shot = [&](const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.5);
        QDir().mkpath(shots);
        w.window->grabWindow().save(shots + "/" + prefix + name + ".png");
    };
    w.window->resize(size);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QCOMPARE(w.scene(), QStringLiteral("AppOutro"));
    // The course end lists them in the order written, with how they sound and what they mean.
    QQuickItem* panel = w.item("wordsPanel");
    QVERIFY(panel && panel->isVisible());
    auto* outro = qobject_cast<AppOutroManager*>(SceneController::current());
    QVERIFY(outro);
    QCOMPARE(outro->wordsLabel()->text().split('\n'), lines);
    QVERIFY(w.item("wordsLabel")->isVisible());
    shot("course-end");

    w.click("menuButton");
    Clock::step(0.5);
    QVERIFY(w.app->IsMenuOpen());
    auto layOut = [&] {
        if (QQuickItem* list = w.item(QStringLiteral("menuList")))
            QMetaObject::invokeMethod(list, "forceLayout");
    };
    layOut();
    QQuickItem* parent = w.item("WordsParentButton");
    QVERIFY(parent && parent->isVisible());
    QCOMPARE(QQmlProperty::read(parent, "Accessible.name", qmlContext(parent)).toString(),
             w.app->GetLoc("MENU_WORDS_WRITTEN"));
    QVERIFY(!w.item("word_나무")->isVisible()); // folded until the parent opens
    w.click("WordsParentButton");
    layOut();
    QQuickItem* row = w.item("word_나무");
    QVERIFY(row && row->isVisible());
    QVERIFY(w.item("word_고기")->isVisible());
    QVERIFY(!w.item("word_없는말"));
    QCOMPARE(QQmlProperty::read(row, "Accessible.name", qmlContext(row)).toString(),
             lines.first() + ", " + w.app->GetLoc("LES_PLAY_EXAMPLE"));
    shot("menu-words");
    QCOMPARE(QQmlProperty::read(row, "Accessible.role", qmlContext(row)).toInt(),
             int(QAccessible::Button));
    // A press plays the word's recording.
    w.click("word_나무");
    QCOMPARE(w.context.audio().playingPath(), QStringLiteral("Audio/Examples/n_1"));
    QVERIFY2(qml.lines().isEmpty(), qPrintable(qml.lines().join('\n')));
}

void TstWordsWindow::aWordLeftMidwayGoesOnWhereItWasLeft_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::newRow("small phone, English") << QSize(360, 640) << 0;
    QTest::newRow("small phone across, Italian") << QSize(640, 360) << 1;
}

// The first block of 고기 written, the app goes (the run ends mid-word); the next run takes the
// stage up at the same word and its second block, the first shown written, and nothing written
// is lost or counted twice.
void TstWordsWindow::aWordLeftMidwayGoesOnWhereItWasLeft() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QmlWarnings qml;
    QByteArray left;
    QStringList words;
    int oExp = 0;
    {
        Window w(locIndex);
        w.saveOnFailure(QStringLiteral("words-left-%1x%2").arg(size.width()).arg(size.height()));
        QVERIFY(w.shownAt(size));
        QCOMPARE(w.scene(), QStringLiteral("Words"));
        for (const CourseWord& c : w.stage()->words())
            words << c.hangul;
        QCOMPARE(words.value(0), QStringLiteral("고기"));
        WordDrawManager* area = w.area();
        recogniseInPlace(*area->judge());
        Clock::step(0.6);
        while (area->curBlock() == 0 && area->curStrokeIndex() >= 0) {
            w.draw(w.due(area->curStrokeIndex()), false);
            Clock::step(0.4);
        }
        QCOMPARE(area->block(0)->blockState(), int(WordBlock::Written));
        // Saved as the block is written, before anything else happens.
        left = w.t.readUserFile();
        const QJsonObject place =
            QJsonDocument::fromJson(left).object().value("wordsPlace").toObject();
        QCOMPARE(place.value("lessonIndex").toInt(), 2);
        QCOMPARE(place.value("words").toArray().toVariantList(), QVariant(words).toList());
        QCOMPARE(place.value("word").toInt(), 0);
        QCOMPARE(place.value("blocksDone").toInt(), 1);
        oExp = savedExp(left, "ㅗ");
        QVERIFY(oExp > 0);
    }
    Window w(left);
    w.saveOnFailure(QStringLiteral("words-back-%1x%2").arg(size.width()).arg(size.height()));
    QVERIFY(w.shownAt(size));
    QCOMPARE(w.scene(), QStringLiteral("Words"));
    WordsManager* stage = w.stage();
    QStringList again;
    for (const CourseWord& c : stage->words())
        again << c.hangul;
    QCOMPARE(again, words); // the same words, not a new choice
    QCOMPARE(stage->wordIndex(), 0);
    WordDrawManager* area = w.area();
    recogniseInPlace(*area->judge());
    QCOMPARE(area->curBlock(), 1);
    QCOMPARE(area->block(0)->blockState(), int(WordBlock::Written));
    QVERIFY(!area->block(0)->children().isEmpty()); // shown small as written
    w.polish();
    const QString blockName = w.app->GetLoc("WORD_BLOCK_NAME");
    QCOMPARE(
        w.accessibleName(w.item("wordDrawingArea")),
        QString(blockName).replace("<NUM>", "2").replace("<COUNT>", "2").replace("<BLOCK>", "기"));
    Clock::step(0.6);
    while (area->writing() && area->curStrokeIndex() >= 0) {
        w.draw(w.due(area->curStrokeIndex()), true);
        Clock::step(0.4);
    }
    QVERIFY(!area->writing());
    QTRY_VERIFY(stage->nextButton()->active());
    const QByteArray done = w.t.readUserFile();
    const QJsonObject record = QJsonDocument::fromJson(done).object();
    QVERIFY(record.value("wordsWritten").toArray().toVariantList().contains("고기"));
    // ㅗ is in the first block only: its XP was earned once, before the run ended.
    QCOMPARE(savedExp(done, "ㅗ"), oExp);
    QVERIFY(savedExp(done, "ㅣ") > 0);
    // The place now is the next word's.
    QCOMPARE(record.value("wordsPlace").toObject().value("word").toInt(), 1);
    QCOMPARE(record.value("wordsPlace").toObject().value("blocksDone").toInt(), 0);
    w.shotPrefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(locIndex);
}

void TstWordsWindow::aWordMayBeSkipped_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::newRow("small phone, English") << QSize(360, 640) << 0;
    QTest::newRow("large phone, Portuguese") << QSize(430, 932) << 2;
    QTest::newRow("large phone across, French") << QSize(932, 430) << 3;
    QTest::newRow("small phone across, Spanish") << QSize(640, 360) << 4;
}

// "Skip this word", by keyboard and by mouse: the next word comes, the skipped one is not written
// and its letters earn nothing; skipping the last leaves for the lesson's outro with no place
// kept.
void TstWordsWindow::aWordMayBeSkipped() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QmlWarnings qml;
    QByteArray left;
    {
        Window w(locIndex);
        w.nameShots(QStringLiteral("words-skip"), size, locIndex);
        QVERIFY(w.shownAt(size));
        QCOMPARE(w.scene(), QStringLiteral("Words"));
        WordsManager* stage = w.stage();
        const QList<CourseWord> words = stage->words();
        QVERIFY(words.size() >= 2);
        Clock::step(0.6);
        w.polish();
        QQuickItem* skip = w.item("wordSkipButton");
        QVERIFY(skip && skip->isVisible());
        // Named in full for a screen reader, in the learner's language; drawn inside the window.
        QCOMPARE(w.accessibleName(skip), w.app->GetLoc("WORDS_SKIP_WORD"));
        QVERIFY(w.app->GetLoc("WORDS_SKIP_WORD") != w.app->GetLoc("BTN_SKIP"));
        const QRectF onScreen = skip->mapRectToScene(QRectF(0, 0, skip->width(), skip->height()));
        QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(onScreen));
        if (!w.shots.isEmpty()) {
            Clock::step(8.5); // past the notice of a machine without sound, which covers the bottom
            w.shot("skip");
        }
        QVERIFY(w.tabTo("wordSkipButton"));
        QTest::keyClick(w.window, Qt::Key_Space);
        QCOMPARE(stage->wordIndex(), 1);
        QCOMPARE(w.area()->word(), words[1].hangul);
        QCOMPARE(w.area()->curBlock(), 0);
        const QByteArray afterSkip = w.t.readUserFile();
        QVERIFY(!QJsonDocument::fromJson(afterSkip)
                     .object()
                     .value("wordsWritten")
                     .toArray()
                     .toVariantList()
                     .contains(words[0].hangul));
        QCOMPARE(savedExp(afterSkip, "ㄱ"), 0);
        QCOMPARE(QJsonDocument::fromJson(afterSkip)
                     .object()
                     .value("wordsPlace")
                     .toObject()
                     .value("word")
                     .toInt(),
                 1);
        // The rest by mouse; after the last, the outro.
        for (int i = 1; i < int(words.size()); ++i) {
            QCOMPARE(w.scene(), QStringLiteral("Words"));
            w.click("wordSkipButton");
        }
        QTRY_COMPARE(w.scene(), QStringLiteral("LessonOutro"));
        const QJsonObject end = QJsonDocument::fromJson(w.t.readUserFile()).object();
        QVERIFY(!end.contains("wordsPlace"));
        QVERIFY(end.value("wordsWritten").toArray().isEmpty());
        left = w.t.readUserFile();
    }
    // The learner's place is the outro: the next run opens there, not at the skipped words.
    Window again(left);
    QVERIFY(again.shownAt(size));
    QCOMPARE(again.scene(), QStringLiteral("LessonOutro"));
}

void TstWordsWindow::theLessonsEndOpensWhereTheLearnerLeftIt_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("wordIndex");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("the stage not begun") << ""
                                         << "Words" << 0 << QStringList{};
    QTest::newRow("left after a skip, at the word after it")
        << R"("wordsPlace": {"lessonIndex": 2, "words": ["고기", "나무", "눈"], "word": 1,
        "blocksDone": 0},)"
        << "Words" << 1 << QStringList{};
    QTest::newRow("ended, a word skipped and one written")
        << R"("wordsWritten": ["나무"], "wordsStageEnded": 2,)"
        << "LessonOutro" << -1 << QStringList{"나무"};
    QTest::newRow("ended, every word skipped") << R"("wordsStageEnded": 2,)"
                                               << "LessonOutro" << -1 << QStringList{};
    QTest::newRow("an earlier lesson's stage ended")
        << R"("wordsWritten": ["나무"], "wordsStageEnded": 1,)"
        << "Words" << 0 << QStringList{"나무"};
    // Not a lesson: dropped with a log line, and the stage opens; nothing written is lost.
    QTest::newRow("an ending that is not a lesson")
        << R"("wordsWritten": ["나무"], "wordsStageEnded": "2",)"
        << "Words" << 0 << QStringList{"나무"};
}

// A learner restarted at a lesson's end, from the record a run left: a stage under way goes on at
// its word, an ended one (its words written or skipped) leaves the outro in place, and what was
// written stays written.
void TstWordsWindow::theLessonsEndOpensWhereTheLearnerLeftIt() {
    QFETCH(QString, fields);
    QFETCH(QString, scene);
    QFETCH(int, wordIndex);
    QFETCH(QStringList, written);
    QmlWarnings qml;
    LogCapture log;
    Window w(atLessonThreeEnd(0, QStringLiteral(R"("recordVersion": 3, )") + fields));
    QVERIFY(w.window);
    w.window->resize(360, 640);
    QVERIFY(w.exposed());
    QCOMPARE(w.scene(), scene);
    if (wordIndex >= 0) {
        QVERIFY(w.stage());
        QCOMPARE(w.stage()->wordIndex(), wordIndex);
    }
    QCOMPARE(log.lines().filter("wordsStageEnded: not a lesson").isEmpty(),
             !fields.contains(R"("2")"));
    QCOMPARE(w.app->record().wordsWritten(), written);
}

QTEST_MAIN(TstWordsWindow)
#include "tst_words_window.moc"
