// The shared widgets: the alert dialog, the graphical counter and the levelled bar.
#include "LogCapture.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "widgets/AlertDialog.h"
#include "widgets/Counters.h"

using namespace sseugi;

// Drives the widgets through their public methods and checks the resulting node tree, colours,
// signals and callbacks. The dialog tests create dialogs under a local overlay node and press
// their buttons with click(); the counter tests read the list of images and spacers that a redraw
// leaves behind. The progress bar tests depend on initTestCase having switched Clock to manual
// time, because they move an animation forward with Clock::step instead of waiting. Each test
// builds its own widgets, so the clock is the state they share.
class TstWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void dialogButtons_data();
    void dialogButtons();
    void dialogPressCallsBackThenGoes();
    void dialogWithoutCallbackOnlyCloses();
    void dialogVariantsShowTheirPanel();
    void setCallbackNoneKeepsTheFirst();
    void disableButtonDims();
    void counterStates_data();
    void counterStates();
    void counterRedrawRules();
    void counterFallsBackToDefaultTexture();
    void counterExplicitStates();
    void progBarInit();
    void progBarAnimations_data();
    void progBarAnimations();
};

void TstWidgets::dialogButtons_data() {
    // A QVariant, so that an invalid value can mean that no list was given, which differs from an
    // empty list.
    QTest::addColumn<QVariant>("captions");
    QTest::addColumn<QList<double>>("edges"); // min and max x of each button
    QTest::addColumn<QList<double>>("separators");
    QTest::newRow("no list gives one OK") << QVariant() << QList<double>{0, 1} << QList<double>{};
    QTest::newRow("two halves") << QVariant(QStringList{"Cancel", "Reset"})
                                << QList<double>{0, 0.5, 0.5, 1} << QList<double>{0.5};
    // With n captions, button i spans i/n to (i+1)/n of the panel, and a separator stands on each
    // inner boundary: here at 1/3 and 2/3. The caption with a space would be able to wrap without
    // its nobr tag.
    QTest::newRow("three thirds") << QVariant(QStringList{"a", "b c", "d"})
                                  << QList<double>{0, 1 / 3.0, 1 / 3.0, 2 / 3.0, 2 / 3.0, 1}
                                  << QList<double>{1 / 3.0, 2 / 3.0};
}

void TstWidgets::dialogButtons() {
    QFETCH(QVariant, captions);
    QFETCH(QList<double>, edges);
    QFETCH(QList<double>, separators);
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    const AlertDialog::Captions list =
        captions.isValid() ? AlertDialog::Captions(captions.toStringList()) : std::nullopt;
    d->Show("Header", "Body", list, nullptr);
    QList<Node*> buttons, seps;
    // Buttons and separators are children of the same panel, so they are told apart by name. Both
    // lists keep the panel's order, which lets index i match the expected edges.
    for (Node* n : d->buttonPanel()->children())
        (n->name() == "SeparatorPanel" ? seps : buttons) << n;
    QCOMPARE(d->buttonCount(), int(buttons.size()));
    // Checked before the loop because QCOMPARE leaves the method on failure, so the reads of edges
    // below stay in range.
    QCOMPARE(buttons.size() * 2, edges.size());
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->name(), QString::number(i));
        // An absolute tolerance, since thirds are not exact in binary and a relative comparison is
        // of no use for an edge at 0.
        QVERIFY(qAbs(buttons[i]->anchorMin().x() - edges[2 * i]) < 1e-6);
        QVERIFY(qAbs(buttons[i]->anchorMax().x() - edges[2 * i + 1]) < 1e-6);
        auto* caption = buttons[i]->childAs<LabelNode>("Caption");
        const QString text = list ? list->at(i) : QStringLiteral("OK");
        QCOMPARE(caption->text(), "<nobr>" + text + "</nobr>"); // captions never break
        // Comparing each style test with this flag proves both directions: the last button has the
        // default style and no other button does. A single button counts as the last.
        const bool last = i == buttons.size() - 1;
        QCOMPARE(caption->bold(), last);
        QCOMPARE(caption->color() == d->DefaultButtonTextColor, last);
        QCOMPARE(buttons[i]->childAs<ImageNode>("Background")->color() == d->DefaultButtonColor,
                 last);
    }
    QCOMPARE(seps.size(), separators.size());
    for (int i = 0; i < seps.size(); ++i) {
        QVERIFY(qAbs(seps[i]->anchorMin().x() - separators[i]) < 1e-6);
        // Equal anchors give the separator no width of its own in relative terms; it marks a
        // position, not a span.
        QCOMPARE(seps[i]->anchorMin().x(), seps[i]->anchorMax().x());
    }
    QVERIFY(!d->alertButton()->active()); // templates stay hidden
    QCOMPARE(d->DefaultButtonTextColor, QColor::fromRgb(251, 174, 23));
}

void TstWidgets::dialogPressCallsBackThenGoes() {
    Node overlay("overlay");
    QList<int> pressed;
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->Show("H", "B", QStringList{"No", "Yes"}, [&](int i) { pressed << i; });
    // Becomes null when the dialog is destroyed, so deletion can be observed without touching a
    // dangling pointer.
    QPointer<AlertDialog> guard(d);
    d->buttonPanel()->child("1")->click();
    QCOMPARE(pressed, QList<int>{1});
    QVERIFY(overlay.children().isEmpty());
    // No event loop runs inside the test method, so deferred deletions have to be delivered by
    // hand. The dialog has already left the overlay by now; this step shows that the object itself
    // is destroyed as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    AlertDialog* d2 = AlertDialog::CreateFromTemplate(&overlay);
    d2->Show("H", "B", QStringList{"No", "Yes"}, [&](int i) { pressed << i; });
    d2->buttonPanel()->child("0")->click();
    // The list is in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces. The earlier press is still in it, as both
    // callbacks append to the same list.
    QCOMPARE(pressed, (QList<int>{1, 0}));
}

// With a null callback a press has nothing to call, but it must still take the dialog out of the
// overlay.
void TstWidgets::dialogWithoutCallbackOnlyCloses() {
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->Show("H", "B", std::nullopt, nullptr);
    QCOMPARE(d->buttonCount(), 1);
    d->buttonPanel()->child("0")->click();
    QVERIFY(overlay.children().isEmpty());
}

void TstWidgets::dialogVariantsShowTheirPanel() {
    Node overlay("overlay");
    AlertDialog* plain = AlertDialog::CreateFromTemplate(&overlay);
    plain->Show("H", "body", std::nullopt, nullptr);
    QVERIFY(!plain->drawingCompletePanel()->active() && !plain->practiceCompletePanel()->active() &&
            !plain->setNotifPanel()->active());
    QCOMPARE(plain->bodyLabel()->text(), QStringLiteral("body"));

    AlertDialog* practice = AlertDialog::CreateFromTemplate(&overlay);
    // The question list selects this overload, and an empty one is enough to make the practice
    // panel active. The body text is dropped, whereas ShowSetNotif below keeps its body beside its
    // panel.
    practice->Show("H", "ignored body", PracticeQuestionList{}, std::nullopt, nullptr, nullptr);
    QCOMPARE(practice->bodyLabel()->text(), QString()); // only the panel shows content
    QVERIFY(practice->practiceCompletePanel()->active() &&
            !practice->drawingCompletePanel()->active());

    AlertDialog* drawing = AlertDialog::CreateFromTemplate(&overlay);
    drawing->Show("H", "well done", nullptr, 3, std::nullopt, nullptr, nullptr);
    QCOMPARE(drawing->bodyLabel()->text(), QString());
    QVERIFY(drawing->drawingCompletePanel()->active() && !drawing->setNotifPanel()->active());

    AlertDialog* notif = AlertDialog::CreateFromTemplate(&overlay);
    notif->ShowSetNotif("H", "when?", std::nullopt, nullptr);
    QVERIFY(notif->setNotifPanel()->active() && !notif->practiceCompletePanel()->active());
    QCOMPARE(notif->bodyLabel()->text(), QStringLiteral("when?"));
    QCOMPARE(overlay.children().size(), 4); // several dialogs can exist at once
}

void TstWidgets::setCallbackNoneKeepsTheFirst() {
    Node overlay("overlay");
    int calls = 0;
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->Show("H", "B", QStringList{"a", "b"}, [&](int) { ++calls; });
    // Passing null does not clear the callback given to Show: the press that follows still reaches
    // it once.
    d->SetCallback(nullptr);
    d->buttonPanel()->child("0")->click();
    QCOMPARE(calls, 1);
}

void TstWidgets::disableButtonDims() {
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->Show("H", "B", QStringList{"a", "b"}, nullptr);
    const QColor before = d->buttonPanel()->child("1")->childAs<LabelNode>("Caption")->color();
    d->DisableButton(1);
    Node* b = d->buttonPanel()->child("1");
    QVERIFY(!b->interactable());
    const QColor after = b->childAs<LabelNode>("Caption")->color();
    // QColor stores alpha as an integer, so 0.25 comes back only approximately.
    QVERIFY(qAbs(after.alphaF() - 0.25f) < 1e-3);
    // rgb() reports its result as opaque, so this compares the colour channels alone and shows
    // that only the alpha changed.
    QCOMPARE(after.rgb(), before.rgb());
}

void TstWidgets::counterStates_data() {
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("names");
    QTest::newRow("3 of 5")
        << 5 << 3 << "Image0 ○|Spacer0|Image1 ○|Spacer1|Image2 ○|Spacer2|Image3 ×|Spacer3|Image4 ×";
    QTest::newRow("none current") << 3 << 0 << "Image0 ×|Spacer0|Image1 ×|Spacer1|Image2 ×";
    QTest::newRow("value above max is clamped") << 2 << 7 << "Image0 ○|Spacer0|Image1 ○";
    QTest::newRow("single") << 1 << 1 << "Image0 ○";
}

void TstWidgets::counterStates() {
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, names);
    GraphicalCounter c("counter");
    // Set before the two setters, because the images are built by the redraws those setters
    // trigger.
    c.CurrentColor = Qt::red;
    c.PreviousColor = Qt::green;
    c.setCounterMax(max);
    c.setCounterValue(value);
    QCOMPARE(c.CounterValue(), std::min(value, max));
    QStringList got;
    // The counter's own children list holds only the drawn images and spacers. Node::children(),
    // which it hides, also includes the two templates.
    for (Node* n : c.children)
        got << n->name();
    QCOMPARE(got.join('|'), names);
    // Colours follow the state; every image is a square as tall as the counter.
    for (Node* n : c.children) {
        auto* img = qobject_cast<ImageNode*>(n);
        if (!img)
            continue;
        // "Image" has five letters, so the character at index 5 is the image's number; this reads
        // one digit, enough for counters of up to ten. Adding 1 makes it comparable with the
        // value: with value 3, "Image2 ○" is position 3 and must be red. With value 0 no position
        // matches, so every image is white.
        const int p = img->name().mid(5, 1).toInt() + 1;
        const QColor want = p < c.CounterValue()    ? QColor(Qt::green)
                            : p == c.CounterValue() ? QColor(Qt::red)
                                                    : QColor(Qt::white);
        QCOMPARE(img->color(), want);
        QCOMPARE(img->size(), QSizeF(c.height, c.height));
        QVERIFY(img->active());
    }
    QVERIFY(!c.CounterTemplate->active() && !c.SpacerTemplate->active());
}

void TstWidgets::counterRedrawRules() {
    GraphicalCounter c;
    // Attached before the first setter, so the count includes the redraws caused by setting the
    // maximum and the value.
    QSignalSpy redraws(&c, &GraphicalCounter::redrawn);
    c.setCounterMax(5);
    c.setCounterValue(4);
    QCOMPARE(redraws.size(), 2);
    c.setCounterMax(5); // same maximum: nothing is redrawn
    QCOMPARE(redraws.size(), 2);
    c.setCounterValue(4); // same value: redrawn all the same
    QCOMPARE(redraws.size(), 3);
    c.setCounterMax(2); // lowered below the value: the value follows
    QCOMPARE(c.CounterValue(), 2);
    QCOMPARE(c.children.size(), 3);
    // The previous images are gone at once, not at the end of the frame.
    QCOMPARE(c.Node::children().size(), 2 + 3);
}

void TstWidgets::counterFallsBackToDefaultTexture() {
    GraphicalCounter c;
    c.CurrentTexture.clear();
    c.PreviousTexture.clear();
    c.CurrentColor = Qt::blue;
    c.setCounterMax(2);
    c.setCounterValue(2);
    // Index 2 is the second image, as the spacer sits at index 1. With value 2 it is the current
    // one and the first image is a previous one, so both textures are tested. Only the picture
    // falls back; the tint is still CurrentColor.
    auto* current = qobject_cast<ImageNode*>(c.children[2]);
    QCOMPARE(current->picture(), c.DefaultTexture);
    QCOMPARE(current->color(), QColor(Qt::blue));
    QCOMPARE(qobject_cast<ImageNode*>(c.children[0])->picture(), c.DefaultTexture);
}

void TstWidgets::counterExplicitStates() {
    GraphicalCounter c;
    c.setCounterMax(9);
    // The length of the list decides how many images are drawn, not the maximum of 9: four states
    // give four images and three spacers. The state Other is marked ○ in the name.
    c.Redraw(QList<GCState>{GCState::Other, GCState::Previous, GCState::Current, GCState::Default});
    int images = 0, spacers = 0;
    for (Node* n : c.children)
        (qobject_cast<ImageNode*>(n) ? images : spacers) += 1;
    QCOMPARE(images, 4);
    QCOMPARE(spacers, 3);
    QCOMPARE(c.children[0]->name(), QStringLiteral("Image0 ○"));
}

void TstWidgets::progBarInit() {
    ProgBar bar;
    // The second argument is the points per level: 250 / 100 gives level 2, and the remaining 50
    // fill half the bar.
    bar.Init(250, 100);
    QCOMPARE(bar.level(), 2);
    QCOMPARE(bar.levelLabel()->text(), QStringLiteral("2"));
    QCOMPARE(bar.barRT()->scaleX(), 0.5);
    bar.Init(0, 200);
    QCOMPARE(bar.level(), 0);
    QCOMPARE(bar.barRT()->scaleX(), 0.0);
}

void TstWidgets::progBarAnimations_data() {
    QTest::addColumn<int>("from");
    // The values in a row must have exactly the column's type, hence the f suffix on the targets.
    QTest::addColumn<float>("to");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("fill");
    QTest::addColumn<double>("turn"); // the star's rotation after the whole animation
    // 50 of 100 points is half a bar width, and at 2000 degrees per width the star turns by -1000.
    QTest::newRow("within a level") << 10 << 60.f << 2.0 << 0 << 0.6 << -1000.0;
    // -200 to the edge, then from that angle taken into [0, 360) (160), 600 more.
    QTest::newRow("crossing one level") << 90 << 130.f << 4.0 << 1 << 0.3 << 160.0 - 600.0;
    // The first 10 points reach the edge and turn the star by -200, which is taken as 160. Nothing
    // is left to move after that, yet the animation still lasts the full four seconds.
    QTest::newRow("to the level's edge, then no movement")
        << 190 << 200.f << 4.0 << 2 << 0.0 << 160.0;
    // Moving back by 30 points turns the star the other way, 0.3 × 2000 = 600, and the bar stays
    // in level 1.
    QTest::newRow("below the level keeps it") << 150 << 120.f << 2.0 << 1 << 0.2 << 600.0;
}

void TstWidgets::progBarAnimations() {
    QFETCH(int, from);
    QFETCH(float, to);
    QFETCH(double, seconds);
    QFETCH(int, level);
    QFETCH(double, fill);
    QFETCH(double, turn);
    ProgBar bar;
    bar.Init(from, 100);
    // The spy and the log capture both exist before the animation starts, so neither can miss its
    // end.
    QSignalSpy done(&bar, &ProgBar::finished);
    sseugi::test::LogCapture log;
    bar.AnimateToValue(to);
    // The two steps land 0.1 s before and 0.1 s after the expected end, which pins the duration.
    // In the four-second rows this single step runs past the level's edge, so the time left over
    // must count towards the second part, or the end would come too late.
    Clock::step(seconds - 0.1);
    QCOMPARE(done.size(), 0);
    Clock::step(0.2);
    QCOMPARE(done.size(), 1);
    QVERIFY(log.has("done"));
    QCOMPARE(bar.level(), level);
    QCOMPARE(bar.levelLabel()->text(), QString::number(level));
    QVERIFY(qAbs(bar.barRT()->scaleX() - fill) < 1e-6);
    QCOMPARE(bar.value(), to);
    // The star turns 2000 degrees per bar width, the whole way round.
    QVERIFY2(qAbs(bar.starRT()->rotation() - turn) < 1e-3,
             qPrintable(QString::number(bar.starRT()->rotation())));
}

// Expands to main(), so this test is built as a program of its own, apart from the theme test. The
// moc output is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
