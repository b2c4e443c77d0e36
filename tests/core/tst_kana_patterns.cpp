// The shipped stroke patterns of the basic hiragana and katakana, loaded as the app loads them:
// stroke count and the direction in which the telling strokes start, against the order taught in
// Japanese schools; and the shape every pattern needs to be drawn on the drawing area.
#include "LogCapture.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "core/Content.h"
#include "platform/Assets.h"

#include <QDir>

#include <cmath>

using namespace sseugi;

namespace {

const QStringList kGojuon = QStringLiteral("a i u e o ka ki ku ke ko sa shi su se so ta chi tsu te "
                                           "to na ni nu ne no ha hi fu he ho ma mi mu me mo ya yu "
                                           "yo ra ri ru re ro wa wo n")
                                .split(QLatin1Char(' '));

// Compass directions in the pattern frame (y up), in degrees.
double compass(const QString& name) {
    static const QHash<QString, double> dirs{
        {"right", 0},  {"up-right", 45},    {"up", 90},    {"up-left", 135},
        {"left", 180}, {"down-left", -135}, {"down", -90}, {"down-right", -45},
    };
    return dirs.value(name, qQNaN());
}

// The direction in which a stroke sets off: from its first point to the point 15 % along its
// length. Early enough that a curve has not turned yet, late enough that the little entry hook of
// a brush start does not count.
double startHeading(const StrokeLine& line) {
    const QList<QPointF> shown = toQPoints(line);
    const std::vector<QPointF> pts(shown.begin(), shown.end());
    double total = 0;
    for (size_t k = 1; k < pts.size(); ++k)
        total += std::hypot(pts[k].x() - pts[k - 1].x(), pts[k].y() - pts[k - 1].y());
    double run = 0;
    size_t k = 1;
    for (; k < pts.size(); ++k) {
        run += std::hypot(pts[k].x() - pts[k - 1].x(), pts[k].y() - pts[k - 1].y());
        if (run >= 0.15 * total)
            break;
    }
    const QPointF d = pts[std::min(k, pts.size() - 1)] - pts[0];
    return std::atan2(d.y(), d.x()) * 180.0 / M_PI;
}

// How far apart two directions are, 0..180 degrees.
double angleBetween(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Half a quadrant and a little more: a stroke drawn the wrong way round is 180 degrees off, one
// drawn across instead of down 90.
constexpr double Tolerance = 50;

} // namespace

class TstKanaPatterns : public QObject {
    Q_OBJECT

    ContentStore m_store;

    const StrokePattern* load(const QString& script, const QString& romaji) {
        return m_store.pattern(QStringLiteral("Patterns/%1/%2").arg(script, romaji));
    }

private slots:
    void initTestCase() { Assets::setRoot(SSEUGI_CONTENT_DIR); }
    void strokesFollowTheStandardOrder_data();
    void strokesFollowTheStandardOrder();
    void everyPatternFitsTheDrawingArea_data();
    void everyPatternFitsTheDrawingArea();
    void eachScriptHasExactlyTheBasicKana_data();
    void eachScriptHasExactlyTheBasicKana();
};

void TstKanaPatterns::strokesFollowTheStandardOrder_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QString>("first"); // where the first stroke sets off to
    QTest::addColumn<QString>("last");  // the same for the last stroke, where it tells; or empty
    auto row = [](const char* script, const char* romaji, int strokes, const char* first,
                  const char* last = "") {
        QTest::addRow("%s %s", script, romaji)
            << QString::fromLatin1(script) << QString::fromLatin1(romaji) << strokes
            << QString::fromLatin1(first) << QString::fromLatin1(last);
    };
    // あ row
    row("Hiragana", "a", 3, "right");
    row("Hiragana", "i", 2, "down");
    row("Hiragana", "u", 2, "down-right");
    row("Hiragana", "o", 3, "right");
    row("Katakana", "a", 2, "right");
    row("Katakana", "i", 2, "down-left", "down");
    row("Katakana", "u", 3, "down");
    row("Katakana", "e", 3, "right");
    // か row: き has four strokes, its lower curve apart from the diagonal
    row("Hiragana", "ka", 3, "right");
    row("Hiragana", "ki", 4, "right");
    row("Hiragana", "ku", 1, "down-left");
    row("Hiragana", "ke", 3, "down");
    row("Katakana", "ki", 3, "right", "down");
    row("Katakana", "ku", 2, "down-left");
    row("Katakana", "ke", 3, "down-left");
    // さ row: し is one stroke from the top; シ sets its dots first and its long stroke rises
    row("Hiragana", "sa", 3, "right");
    row("Hiragana", "shi", 1, "down");
    row("Hiragana", "se", 3, "right");
    row("Hiragana", "so", 1, "right");
    row("Katakana", "shi", 3, "down-right", "up-right");
    row("Katakana", "su", 2, "right");
    row("Katakana", "se", 2, "right");
    row("Katakana", "so", 2, "down-right", "down-left");
    // た row: ツ sets its dots first, its long stroke falls from the top
    row("Hiragana", "ta", 4, "right");
    row("Hiragana", "chi", 2, "right");
    row("Hiragana", "tsu", 1, "right");
    row("Hiragana", "to", 2, "down");
    row("Katakana", "chi", 3, "down-left");
    row("Katakana", "tsu", 3, "down-right", "down-left");
    row("Katakana", "te", 3, "right");
    row("Katakana", "to", 2, "down");
    // な row: ぬ is two strokes
    row("Hiragana", "na", 4, "right");
    row("Hiragana", "nu", 2, "down");
    row("Hiragana", "ne", 2, "down");
    row("Hiragana", "no", 1, "down-left");
    row("Katakana", "nu", 2, "right");
    row("Katakana", "ne", 4, "down-right");
    // は row: ふ is four strokes
    row("Hiragana", "ha", 3, "down");
    row("Hiragana", "hi", 1, "right");
    row("Hiragana", "fu", 4, "down-right");
    row("Hiragana", "he", 1, "up-right");
    row("Hiragana", "ho", 4, "down");
    row("Katakana", "ha", 2, "down-left", "down-right");
    row("Katakana", "hi", 2, "right");
    row("Katakana", "fu", 1, "right");
    row("Katakana", "ho", 4, "right");
    // ま row: も starts with its hooked vertical
    row("Hiragana", "ma", 3, "right");
    row("Hiragana", "mu", 3, "right");
    row("Hiragana", "mo", 3, "down");
    row("Katakana", "mi", 3, "down-right");
    row("Katakana", "mu", 2, "down-left");
    row("Katakana", "me", 2, "down-left");
    row("Katakana", "mo", 3, "right");
    // や row: ゆ is two strokes
    row("Hiragana", "ya", 3, "right");
    row("Hiragana", "yu", 2, "down");
    row("Hiragana", "yo", 2, "right");
    row("Katakana", "ya", 2, "right");
    row("Katakana", "yu", 2, "right");
    row("Katakana", "yo", 3, "right");
    // ら row
    row("Hiragana", "ra", 2, "right");
    row("Hiragana", "ri", 2, "down");
    row("Hiragana", "ru", 1, "right");
    row("Katakana", "ri", 2, "down");
    row("Katakana", "ru", 2, "down");
    row("Katakana", "re", 1, "down");
    row("Katakana", "ro", 3, "down");
    // わ row and ん: ヲ is three strokes; ン's last stroke rises where ソ's falls
    row("Hiragana", "wa", 2, "down");
    row("Hiragana", "wo", 3, "right");
    row("Hiragana", "n", 1, "down-left");
    row("Katakana", "wa", 2, "down");
    row("Katakana", "wo", 3, "right", "down-left");
    row("Katakana", "n", 2, "down-right", "up-right");
}

void TstKanaPatterns::strokesFollowTheStandardOrder() {
    QFETCH(QString, script);
    QFETCH(QString, romaji);
    QFETCH(int, strokes);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const StrokePattern* p = load(script, romaji);
    QVERIFY(p);
    QCOMPARE(int(p->strokes.size()), strokes);
    const double setsOff = startHeading(p->strokes.front());
    QVERIFY2(angleBetween(setsOff, compass(first)) <= Tolerance,
             qPrintable(QStringLiteral("the first stroke sets off at %1 degrees, not %2")
                            .arg(setsOff, 0, 'f', 0)
                            .arg(first)));
    if (!last.isEmpty()) {
        const double lastSetsOff = startHeading(p->strokes.back());
        QVERIFY2(angleBetween(lastSetsOff, compass(last)) <= Tolerance,
                 qPrintable(QStringLiteral("the last stroke sets off at %1 degrees, not %2")
                                .arg(lastSetsOff, 0, 'f', 0)
                                .arg(last)));
    }
}

void TstKanaPatterns::everyPatternFitsTheDrawingArea_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("romaji");
    for (const char* script : {"Hiragana", "Katakana"})
        for (const QString& r : kGojuon)
            QTest::addRow("%s %s", script, qPrintable(r)) << QString::fromLatin1(script) << r;
}

void TstKanaPatterns::everyPatternFitsTheDrawingArea() {
    QFETCH(QString, script);
    QFETCH(QString, romaji);
    const StrokePattern* p = load(script, romaji);
    QVERIFY(p);
    QCOMPARE(QString::fromStdString(p->id), script.toLower() + QLatin1Char('_') + romaji);
    // The learner writes the strokes in their order and direction.
    QVERIFY(p->useLinesOrder);
    QVERIFY(p->useLinesDirections);
    double minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const StrokeLine& s : p->strokes) {
        QVERIFY(!s.closedLine);
        // Fewer points fail a good drawing of a curve (the drawing phase's passing score).
        QVERIFY2(s.points.size() >= 20, qPrintable(QString::number(s.points.size())));
        const QList<QPointF> points = toQPoints(s);
        for (qsizetype k = 0; k < points.size(); ++k) {
            const QPointF& pt = points[k];
            QVERIFY(pt.x() >= 0 && pt.x() <= 1 && pt.y() >= 0 && pt.y() <= 1);
            minX = std::min(minX, pt.x());
            maxX = std::max(maxX, pt.x());
            minY = std::min(minY, pt.y());
            maxY = std::max(maxY, pt.y());
            // Points close together carry a curve's shape; a long chord would cut its corner.
            if (k > 0) {
                const QPointF d = pt - points[k - 1];
                QVERIFY2(std::hypot(d.x(), d.y()) < 0.035, qPrintable(QString::number(k)));
            }
        }
    }
    // Placed like the Hangul letters: centred, the longer side across 0.12..0.88.
    QVERIFY(std::fabs((minX + maxX) / 2 - 0.5) < 0.01);
    QVERIFY(std::fabs((minY + maxY) / 2 - 0.5) < 0.01);
    QVERIFY(std::fabs(std::max(maxX - minX, maxY - minY) - 0.76) < 0.01);
}

void TstKanaPatterns::eachScriptHasExactlyTheBasicKana_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("hiragana") << "Hiragana";
    QTest::newRow("katakana") << "Katakana";
}

void TstKanaPatterns::eachScriptHasExactlyTheBasicKana() {
    QFETCH(QString, script);
    QStringList names = QDir(QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/") + script)
                            .entryList({"*.json"}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n.chop(5);
    QStringList expected = kGojuon;
    expected.sort();
    QCOMPARE(names, expected);
}

QTEST_GUILESS_MAIN(TstKanaPatterns)
#include "tst_kana_patterns.moc"
