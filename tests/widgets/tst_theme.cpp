// Every text and icon colour of the theme the app loads, against each background it is drawn on,
// meets WCAG 2.1 AA: 4.5:1 for text, 3:1 for icons, bars and the parts of controls.
#include "app/AppRunner.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <cmath>
#include <memory>

// Loads the QML theme once, then measures the contrast of named colour pairs and checks each
// against its minimum. initTestCase leaves the theme object in m_theme, and contrastOfThePairs
// reads colours from it by property name, once for each row its _data method adds. The arithmetic
// runs from linear through luminance to contrast, and ratioOfKnownColours tests that chain on
// fixed colours without the theme. If initTestCase fails, Qt Test skips the test methods, so
// m_theme is used without a null check.
class TstTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contrastOfThePairs_data();
    void contrastOfThePairs();
    void ratioOfKnownColours_data();
    void ratioOfKnownColours();

private:
    // Declared before m_holder because members are destroyed in reverse order: the object created
    // from QML goes first, while its engine still exists.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_holder;
    QObject* m_theme = nullptr;
};

namespace {
// Undoes the sRGB transfer curve for one channel in 0..1. The straight part near black ends at
// 0.04045, which lies between the 8-bit values 10 (0.0392) and 11 (0.0431).
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, which is why
// contrastOfThePairs insists on opaque colours.
double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
// The lighter colour goes on top whichever argument it is, so the result is never below 1. Black
// and white give 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
constexpr double Text = 4.5, NonText = 3.0;
} // namespace

void TstTheme::initTestCase() {
    sseugi::prepareEngine(m_engine);
    QQmlComponent c(&m_engine);
    // The Theme object is reached through a var property of a small holder, so C++ can fetch it
    // with an ordinary property read. If the source does not compile or an import is not found,
    // create() returns null and errorString() says why.
    c.setData("import QtQuick\nimport Sseugi\nQtObject { property var theme: Theme }", QUrl());
    m_holder.reset(c.create());
    QVERIFY2(m_holder, qPrintable(c.errorString()));
    m_theme = m_holder->property("theme").value<QObject*>();
    QVERIFY(m_theme);
}

void TstTheme::contrastOfThePairs_data() {
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("minimum");
    // fg and bg are names of theme properties, so a colour renamed in the theme must be renamed
    // here too. A pair may stand twice with different minimums, as accentDark on card does for
    // text and for an icon.
    const struct {
        const char *fg, *bg;
        double min;
        const char* where;
    } pairs[] = {
        {"ink", "background", Text, "body text on a screen"},
        {"ink", "card", Text, "text on a card, a dialog, a plain button"},
        {"ink", "line", Text, "a plain button while pressed"},
        {"softInk", "background", Text, "secondary text on a screen"},
        {"softInk", "card", Text, "secondary text in a dialog"},
        {"textOnAccent", "accent", Text, "a primary button"},
        {"textOnAccent", "accentPressed", Text, "a primary button while pressed"},
        {"accentDark", "background", Text, "a header"},
        {"accentDark", "card", Text, "orange text in a dialog"},
        {"textOnAccentDark", "accentDark", Text, "the level on its star"},
        {"accentDark", "card", NonText, "the play icon on its button"},
        {"accentDark", "line", NonText, "a progress bar's fill on its track"},
        {"focusRing", "background", NonText, "the focus ring on a screen"},
        {"focusRing", "card", NonText, "the focus ring in a dialog"},
        {"focusRing", "accent", NonText, "the focus ring beside a primary button"},
        {"pageDot", "background", NonText, "a paged screen's dot of another page"},
        {"pageDotCurrent", "background", NonText, "a paged screen's dot of the page shown"},
        {"error", "card", NonText, "a refused stroke and its arrow on the drawing area"},
        {"error", "card", Text, "a missed letter named in a dialog"},
        {"error", "background", Text, "an error text on a screen"},
        {"softInk", "notSeenFill", Text, "a letter not seen yet on its tile"},
        {"ink", "learningFill", Text, "a letter being learned on its tile"},
        {"ink", "dueFill", Text, "a letter due for review on its tile"},
        {"ink", "knownFill", Text, "a known letter on its tile"},
        {"notSeenMark", "notSeenFill", NonText, "the mark of a letter not seen yet"},
        {"learningMark", "learningFill", NonText, "the mark of a letter being learned"},
        {"dueMark", "dueFill", NonText, "the mark of a letter due for review"},
        {"knownMark", "knownFill", NonText, "the mark of a known letter"},
        {"notSeenMark", "background", NonText, "a tile's edge on the screen"},
        {"chartInk", "card", NonText, "a chart's bars and line on its card"},
        {"ink", "chartArea", Text, "a chart's figures over the area under its line"},
    };
    // The use is part of the row name, so a failure tells which piece of the interface is affected
    // and pairs listed twice still get distinct names.
    for (const auto& p : pairs)
        QTest::addRow("%s on %s: %s", p.fg, p.bg, p.where) << p.fg << p.bg << p.min;
}

void TstTheme::contrastOfThePairs() {
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(double, minimum);
    // property() returns an invalid variant for an unknown name. Without the check below, that
    // would turn into an invalid QColor, whose channels read as black, and the row could pass on a
    // light background.
    const QVariant fg = m_theme->property(qPrintable(foreground));
    const QVariant bg = m_theme->property(qPrintable(background));
    QVERIFY2(fg.isValid() && bg.isValid(), "the theme lacks a colour of the pair");
    const QColor f = fg.value<QColor>(), b = bg.value<QColor>();
    // A translucent colour would blend with whatever lies under it, and the ratio computed from
    // its own channels would not be the one on screen.
    QCOMPARE(f.alpha(), 255);
    QCOMPARE(b.alpha(), 255);
    const double r = contrast(f, b);
    // The unrounded ratio is compared, so 4.496 fails a minimum of 4.5 even though the message
    // would print it as 4.50.
    QVERIFY2(r >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1, below %4:1")
                                          .arg(f.name(), b.name())
                                          .arg(r, 0, 'f', 2)
                                          .arg(minimum)));
}

// The ratio itself, on colours whose ratios are published, so that a wrong formula cannot pass
// the pairs above.
void TstTheme::ratioOfKnownColours_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor("#FBAE17") << QColor("#FBAE17") << 1.0;
    // This grey falls just short of the 4.5 needed for text, while #767676 in the next row just
    // reaches it. The two rows also pass the lighter colour in different positions.
    QTest::newRow("grey 777 on white") << QColor("#777777") << QColor(Qt::white) << 4.48;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor("#767676") << 4.54;
    QTest::newRow("white on the old orange") << QColor(Qt::white) << QColor("#FBAE17") << 1.88;
}

void TstTheme::ratioOfKnownColours() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are written with two decimals, so the tolerance has to cover their
    // rounding: #777777 on white comes to about 4.478 against 4.48.
    QVERIFY2(std::abs(contrast(a, b) - ratio) < 0.01, qPrintable(QString::number(contrast(a, b))));
}

QTEST_MAIN(TstTheme)
#include "tst_theme.moc"
