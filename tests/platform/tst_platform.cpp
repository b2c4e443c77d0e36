// The thin layer over Qt: animation sequences on the test clock, rich-text conversion, asset paths
// and the node tree.
#include "LogCapture.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "platform/Node.h"
#include "platform/RichText.h"
#include "platform/Sequence.h"

using namespace sseugi;

// The sequence and clock tests run on one shared clock that is stepped by hand, so they don't
// depend on the speed of the machine. The text, colour and path tests are tables: Qt Test calls
// the slot once for each row its _data() slot adds. Sequences are made with new and not deleted by
// the tests, because one that finishes or is killed deletes itself.
class TstPlatform : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so no sequence or wait can start on real
    // time.
    void initTestCase() { Clock::useManualTime(); }
    void appendedTweensFollowEachOther();
    void insertAtTimeRunsBesideTheTimeline();
    void callbacksRunInTimeOrder();
    void loopsRestartEveryPass();
    void killWithAndWithoutCompleting();
    void clockWaitsOnTheSameTime();
    void richText_data();
    void richText();
    void plainText_data();
    void plainText();
    void colourHex_data();
    void colourHex();
    void assetPaths_data();
    void assetPaths();
    void cloneCopiesTheSubtreeAndDestroyDetaches();
};

void TstPlatform::appendedTweensFollowEachOther() {
    double v = 0;
    auto* s = new Sequence;
    // The getter is asked for the start value when a tween's turn comes, not when it is appended.
    // Here v is still 0 while both are added, so a start taken then would make the second tween
    // run from 0 to 0.
    s->append([&] { return v; }, [&](double x) { v = x; }, 10, 1.0, QEasingCurve::Linear)
        .append([&] { return v; }, [&](double x) { v = x; }, 0, 1.0, QEasingCurve::Linear)
        .play();
    Clock::step(0.5);
    // Halfway from 0 to 10. The value changes by 10 a second, so the slack of 0.2 stands for 0.02
    // seconds.
    QVERIFY(qAbs(v - 5) < 0.2);
    Clock::step(0.5);
    QVERIFY(qAbs(v - 10) < 0.2);
    Clock::step(0.5); // the second tween starts from where the first ended
    QVERIFY(qAbs(v - 5) < 0.2);
    // 2.5 seconds in all, past the end at 2.0: the value has to stop exactly on its target and not
    // run beyond it.
    Clock::step(1.0);
    QCOMPARE(v, 0.0);
}

void TstPlatform::insertAtTimeRunsBesideTheTimeline() {
    double a = 0, b = 0;
    // A QPointer turns null when its object is deleted, which lets the test see the sequence go.
    QPointer<Sequence> s = new Sequence;
    s->append([&] { return a; }, [&](double x) { a = x; }, 1, 1.0, QEasingCurve::Linear)
        .insert(
            0, [&] { return b; }, [&](double x) { b = x; }, 2, 0.5, QEasingCurve::Linear)
        .play();
    // The inserted tween covers 0 to 0.5 and so ends inside the appended one, which leaves the
    // length at 1.0 and not at the sum of 1.5.
    QCOMPARE(s->durationSeconds(), 1.0);
    // The inserted tween is just over and sits exactly on its target, while the appended one is
    // halfway.
    Clock::step(0.5);
    QCOMPARE(b, 2.0);
    QVERIFY2(a > 0.4 && a < 0.6, qPrintable(QString::number(a)));
    Clock::step(0.6);
    QCOMPARE(a, 1.0);
    QVERIFY(!s); // a finished sequence deletes itself
}

void TstPlatform::callbacksRunInTimeOrder() {
    QStringList calls;
    auto* s = new Sequence;
    // The callbacks are added for the times 0.3, 0.1 and 0.3, so the order of adding differs from
    // the order of time. The one at 0.1 has to come first, and the two at 0.3 keep the order in
    // which they were added.
    s->appendInterval(0.3)
        .appendCallback([&] { calls << "end of interval"; })
        .insertCallback(0.1, [&] { calls << "early"; })
        .insertCallback(0.3, [&] { calls << "same time, added later"; })
        .play();
    // Still before the first callback at 0.1, so starting a sequence must not run any by itself.
    Clock::step(0.05);
    QVERIFY2(calls.isEmpty(), qPrintable(calls.join(",")));
    Clock::step(1.0); // one big step still runs them in time order
    QCOMPARE(calls, (QStringList{"early", "end of interval", "same time, added later"}));
}

void TstPlatform::loopsRestartEveryPass() {
    int passes = 0;
    double v = 0;
    auto* s = new Sequence;
    // The getter gives 0 each time, so each pass runs the same way from 0 to 1 and doesn't start
    // from the value the last one left.
    s->append([] { return 0.0; }, [&](double x) { v = x; }, 1, 0.5, QEasingCurve::Linear)
        .appendCallback([&] { ++passes; })
        .setLoops(3)
        .play();
    // Three passes of 0.5 seconds end at 1.5, so a single step covers them all. The count of 3
    // shows that setLoops() takes the total number of passes, not the repeats after the first.
    Clock::step(2.0);
    QCOMPARE(passes, 3);
    QCOMPARE(v, 1.0);
}

void TstPlatform::killWithAndWithoutCompleting() {
    double v = 0;
    bool called = false;
    QPointer<Sequence> s = new Sequence;
    s->append([&] { return v; }, [&](double x) { v = x; }, 4, 1.0)
        .appendCallback([&] { called = true; })
        .play();
    Clock::step(0.2);
    // Stops the value where it is and drops the callback that was still to come. The value is read
    // right after, as the mark the later step must not move.
    s->kill(false);
    const double stopped = v;
    Clock::step(1.5);
    QCOMPARE(v, stopped);
    QVERIFY(!called);
    QVERIFY(!s);

    v = 0;
    QPointer<Sequence> c = new Sequence;
    c->append([&] { return v; }, [&](double x) { v = x; }, 4, 1.0)
        .appendCallback([&] { called = true; })
        .play();
    Clock::step(0.2);
    // Completing happens inside the call: the value jumps to its target and the callback runs
    // before kill() returns, since no step lies between this and the checks. The flag was still
    // false from the first half, so only this sequence can have set it.
    c->kill(true);
    QCOMPARE(v, 4.0);
    QVERIFY(called);
    // The object is looked for only after another step, so the test doesn't ask for it to be gone
    // as soon as kill() returns.
    Clock::step(0.1);
    QVERIFY(!c);
}

void TstPlatform::clockWaitsOnTheSameTime() {
    // The earlier tests have already moved the shared clock, so times are measured from here.
    const double t0 = Clock::realtimeSinceStartup();
    bool fired = false;
    Clock::after(1.0, [&] { fired = true; });
    // The wait is for 1.0 second: 0.9 falls short of it, and the next step brings the total to
    // 1.1.
    Clock::step(0.9);
    QVERIFY(!fired);
    Clock::step(0.2);
    QVERIFY(fired);
    QVERIFY(qAbs(Clock::realtimeSinceStartup() - t0 - 1.1) < 0.001);
}

// The results are compared as strings, so the table also fixes the order of attributes and the way
// tags are written.
void TstPlatform::richText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain text is escaped") << "a < b & c"
                                           << "a &lt; b &amp; c";
    QTest::newRow("colour") << "<color=#FF0000>red</color>!"
                            << "<font color=\"#FF0000\">red</font>!";
    QTest::newRow("bold and no-break") << "<b><nobr>x y</nobr></b>"
                                       << "<b><nobr>x y</nobr></b>";
    QTest::newRow("alignment") << "<align=center>mid</align>"
                               << "<div align=\"center\">mid</div>";
    QTest::newRow("link") << "<link=\"faq\">FAQ</link>"
                          << "<a href=\"faq\">FAQ</a>";
    // The open tags are closed from the innermost outwards, so the result is properly nested.
    QTest::newRow("unclosed tags close at the end") << "<color=#00FF00><b>go"
                                                    << "<font color=\"#00FF00\"><b>go</b></font>";
    // The tint of 1 is a switch and not a colour: the picture takes the colour around it. The # is
    // left out of the address, where it would start a fragment.
    QTest::newRow("sprite tinted by the colour in effect")
        << "<color=#29ABE2><sprite name=\"prim_vline\" tint=1>"
        << "<font color=\"#29ABE2\"><img src=\"image://asset/Sprites/prim_vline?tint=29ABE2\" "
           "width=\"48\" height=\"48\"/></font>";
    QTest::newRow("sprite without tint")
        << "<sprite name=tick>"
        << "<img src=\"image://asset/Sprites/tick\" width=\"48\" height=\"48\"/>";
    // The name becomes part of an asset address, so one that could lead elsewhere makes no
    // picture, and the whole tag is shown as escaped text.
    QTest::newRow("sprite name with a path is shown as text")
        << "<sprite name=\"../x\">"
        << "&lt;sprite name=&quot;../x&quot;&gt;";
    QTest::newRow("unknown tag is shown as written") << "<blink>hi</blink>"
                                                     << "&lt;blink&gt;hi&lt;/blink&gt;";
    QTest::newRow("stray closing tag is shown") << "x</b>"
                                                << "x&lt;/b&gt;";
    // The inner b is closed before the font, and it isn't opened again, so the last letter is
    // plain.
    QTest::newRow("closing an outer tag closes inner ones")
        << "<color=#000000><b>a</color>b"
        << "<font color=\"#000000\"><b>a</b></font>b";
    QTest::newRow("newline") << "a\nb"
                             << "a<br/>b";
    QTest::newRow("paragraphs keep their empty line") << "one.\n\ntwo."
                                                      << "one.<br/><br/>two.";
    QTest::newRow("carriage returns break once") << "a\r\nb\rc"
                                                 << "a<br/>b<br/>c";
    // Two newlines would normally give two breaks, but the list starts a line of its own, so one
    // is dropped. The bullet sign and the space behind it go too, as the list item draws its own
    // mark.
    QTest::newRow("bullet lines make a list after a paragraph")
        << "You will:\n\n\u2022 hear it\n\u2022 <b>write</b> it"
        << "You will:<br/><ul><li>hear it</li><li><b>write</b> it</li></ul>";
    QTest::newRow("text after a list starts its own line")
        << "\u2022 a\n\u2022 b\nafter\nend"
        << "<ul><li>a</li><li>b</li></ul>after<br/>end";
    QTest::newRow("a bullet inside a line is no list") << "a \u2022 b"
                                                       << "a \u2022 b";
    // Neither newline around the middle line becomes a break, because the lists on both sides
    // already part it from them.
    QTest::newRow("two lists parted by a line") << "\u2022 a\nmid\n\u2022 b"
                                                << "<ul><li>a</li></ul>mid<ul><li>b</li></ul>";
}

void TstPlatform::richText() {
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QCOMPARE(RichText::toQt(markup), html);
}

void TstPlatform::plainText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    // The space between the picture and the word goes as well, so the result doesn't begin with a
    // blank.
    QTest::newRow("tags and pictures go, words stay")
        << "<color=#E65421><sprite name=\"prim_dash\" tint=1> <b>dash</b></color>"
        << "dash";
    // Here toPlain() differs from toQt(): closing color has already closed the two inner tags, and
    // toQt() would show their late closing tags as text, while toPlain() drops them. The empty
    // line stays as newlines.
    QTest::newRow("closing tags out of order say nothing")
        << "<color=#514F51><b><align=center>Story</color></b></align>\n\nOnce"
        << "Story\n\nOnce";
    QTest::newRow("a tag of ours closed twice") << "x</b></b>"
                                                << "x";
    QTest::newRow("an unknown tag is words") << "a <blink>b"
                                             << "a <blink>b";
    QTest::newRow("ampersand as written") << "Q&A"
                                          << "Q&A";
}

void TstPlatform::plainText() {
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QCOMPARE(RichText::toPlain(markup), plain);
}

void TstPlatform::colourHex_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    QTest::addColumn<QString>("hex");
    // 41, 171 and 226 are 29, AB and E2 in hexadecimal.
    QTest::newRow("bytes") << 41 / 255.f << 171 / 255.f << 226 / 255.f << "#29ABE2";
    // -1 is raised to 0 and 2 lowered to 1. Half of 255 is 127.5, which rounds up to 128, or 80 in
    // hexadecimal.
    QTest::newRow("clamped") << -1.f << 2.f << 0.5f << "#00FF80";
    // 0.0019 times 255 is about 0.48 and becomes 0, and 0.998 times 255 is about 254.49 and
    // becomes 254, or FE.
    QTest::newRow("rounded") << 0.0019f << 0.998f << 0.f << "#00FE00";
}

void TstPlatform::colourHex() {
    QFETCH(float, r);
    QFETCH(float, g);
    QFETCH(float, b);
    QFETCH(QString, hex);
    QCOMPARE(RichText::hex(r, g, b), hex);
}

void TstPlatform::assetPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("ordinary") << "Characters/Hangul/g" << true;
    // Dots inside a name are accepted. The rows below refuse a segment that is nothing but one or
    // two dots.
    QTest::newRow("dashes and dots") << "Lessons/Hangul/01-first.v2" << true;
    QTest::newRow("parent") << "Characters/../../etc/passwd" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("dot segment") << "Characters/./g" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("backslash") << "Characters\\g" << false;
    QTest::newRow("scheme") << "qrc:/x" << false;
}

void TstPlatform::assetPaths() {
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(Assets::isSafePath(path), safe);
    // A refused path gives an empty string, so a caller has to check for that before opening
    // anything.
    QCOMPARE(Assets::filePath(path, ".json").isEmpty(), !safe);
}

void TstPlatform::cloneCopiesTheSubtreeAndDestroyDetaches() {
    Node root("root");
    auto* tmpl = new LabelNode("Template", &root);
    tmpl->setText("caption");
    tmpl->setColor(Qt::red);
    new ImageNode("Background", tmpl);
    // Hidden before it is cloned, so the copy has to take over the flag as well as the text and
    // the colour.
    tmpl->hide();
    // The cast gives null unless the clone is a label itself, so this also checks that cloning
    // keeps the node's own type.
    auto* copy = qobject_cast<LabelNode*>(tmpl->cloneUnder(&root));
    QVERIFY(copy && copy != tmpl);
    QCOMPARE(copy->text(), QStringLiteral("caption"));
    QCOMPARE(copy->color(), QColor(Qt::red));
    QVERIFY(!copy->active());
    QVERIFY(qobject_cast<ImageNode*>(copy->child("Background")));
    QCOMPARE(root.children().size(), 2);
    copy->setSiblingIndex(0);
    QCOMPARE(root.children().first(), copy);
    // The node has to leave the list of children within the call, as no event loop runs before the
    // next line looks.
    copy->destroy();
    QCOMPARE(root.children(), (QList<Node*>{tmpl}));
}

QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
