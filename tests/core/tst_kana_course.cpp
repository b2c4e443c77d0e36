// The shipped hiragana and katakana courses as authored records: the 46 basic characters of each
// script in gojūon order, in lessons of four to six, with Hepburn romanisation, the standard
// number of strokes in their coloured segments, every text in five languages, and each primitive
// introduced once, by the first character that uses it. Read from the JSON files themselves, so
// the records are checked whether or not their stroke patterns are there yet.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

namespace {
const QString Content = QStringLiteral(SSEUGI_CONTENT_DIR);

QJsonObject readRecord(const QString& assetPath) {
    QFile f(Content + QLatin1Char('/') + assetPath + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Gojūon order, Hepburn romanisation, and the stroke count school dictionaries give.
struct Kana {
    const char* romaji;
    const char* hiragana;
    int hiraStrokes;
    const char* katakana;
    int kataStrokes;
};
const Kana Table[] = {
    {"a", "あ", 3, "ア", 2},  {"i", "い", 2, "イ", 2},   {"u", "う", 2, "ウ", 3},
    {"e", "え", 2, "エ", 3},  {"o", "お", 3, "オ", 3},   {"ka", "か", 3, "カ", 2},
    {"ki", "き", 4, "キ", 3}, {"ku", "く", 1, "ク", 2},  {"ke", "け", 3, "ケ", 3},
    {"ko", "こ", 2, "コ", 2}, {"sa", "さ", 3, "サ", 3},  {"shi", "し", 1, "シ", 3},
    {"su", "す", 2, "ス", 2}, {"se", "せ", 3, "セ", 2},  {"so", "そ", 1, "ソ", 2},
    {"ta", "た", 4, "タ", 3}, {"chi", "ち", 2, "チ", 3}, {"tsu", "つ", 1, "ツ", 3},
    {"te", "て", 1, "テ", 3}, {"to", "と", 2, "ト", 2},  {"na", "な", 4, "ナ", 2},
    {"ni", "に", 3, "ニ", 2}, {"nu", "ぬ", 2, "ヌ", 2},  {"ne", "ね", 2, "ネ", 4},
    {"no", "の", 1, "ノ", 1}, {"ha", "は", 3, "ハ", 2},  {"hi", "ひ", 1, "ヒ", 2},
    {"fu", "ふ", 4, "フ", 1}, {"he", "へ", 1, "ヘ", 1},  {"ho", "ほ", 4, "ホ", 4},
    {"ma", "ま", 3, "マ", 2}, {"mi", "み", 2, "ミ", 3},  {"mu", "む", 3, "ム", 2},
    {"me", "め", 2, "メ", 2}, {"mo", "も", 3, "モ", 3},  {"ya", "や", 3, "ヤ", 2},
    {"yu", "ゆ", 2, "ユ", 2}, {"yo", "よ", 2, "ヨ", 3},  {"ra", "ら", 2, "ラ", 2},
    {"ri", "り", 2, "リ", 2}, {"ru", "る", 1, "ル", 2},  {"re", "れ", 2, "レ", 1},
    {"ro", "ろ", 1, "ロ", 3}, {"wa", "わ", 2, "ワ", 2},  {"wo", "を", 3, "ヲ", 3},
    {"n", "ん", 1, "ン", 2},
};

// The characters of a script's lessons, in course order, and the lessons' sizes.
QStringList courseOf(const QString& script, QList<int>* sizes) {
    QStringList paths;
    const QStringList files = QDir(Content + QStringLiteral("/Lessons/") + script)
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QJsonObject lesson =
            readRecord(QStringLiteral("Lessons/%1/%2").arg(script, file.chopped(5)));
        const QJsonArray chars = lesson.value("characters").toArray();
        if (sizes)
            *sizes << int(chars.size());
        for (const QJsonValue& c : chars)
            paths << c.toString();
    }
    return paths;
}

bool fiveTexts(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() != 5)
        return false;
    return std::all_of(a.begin(), a.end(),
                       [](const QJsonValue& t) { return !t.toString().trimmed().isEmpty(); });
}
} // namespace

class TstKanaCourse : public QObject {
    Q_OBJECT

private slots:
    void lessons_data();
    void lessons();
    void characters_data();
    void characters();
    void eachPrimitiveDebutsOnce_data();
    void eachPrimitiveDebutsOnce();
};

void TstKanaCourse::lessons_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("Hiragana") << "Hiragana";
    QTest::newRow("Katakana") << "Katakana";
}

void TstKanaCourse::lessons() {
    QFETCH(QString, script);
    QList<int> sizes;
    const QStringList course = courseOf(script, &sizes);
    QStringList expected;
    for (const Kana& k : Table)
        expected << QStringLiteral("Characters/%1/%2").arg(script, QLatin1String(k.romaji));
    QCOMPARE(course, expected);
    for (int n : sizes)
        QVERIFY2(n >= 4 && n <= 6, qPrintable(QString::number(n)));
    const QStringList files = QDir(Content + QStringLiteral("/Lessons/") + script)
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QJsonObject lesson =
            readRecord(QStringLiteral("Lessons/%1/%2").arg(script, file.chopped(5)));
        QVERIFY2(fiveTexts(lesson.value("introLoc")) && fiveTexts(lesson.value("outroLoc")),
                 qPrintable(file));
        // A kana lesson speaks of its own script.
        for (const QString key : {"introLoc", "outroLoc"})
            for (const QJsonValue& t : lesson.value(key).toArray())
                QVERIFY2(!t.toString().contains(QStringLiteral("hangul"), Qt::CaseInsensitive),
                         qPrintable(file));
    }
}

void TstKanaCourse::characters_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("strokes");
    for (const Kana& k : Table) {
        QTest::addRow("%s %s", k.hiragana, k.romaji)
            << "Hiragana" << k.romaji << QString::fromUtf8(k.hiragana) << k.hiraStrokes;
        QTest::addRow("%s %s", k.katakana, k.romaji)
            << "Katakana" << k.romaji << QString::fromUtf8(k.katakana) << k.kataStrokes;
    }
}

void TstKanaCourse::characters() {
    QFETCH(QString, script);
    QFETCH(QString, romaji);
    QFETCH(QString, kana);
    QFETCH(int, strokes);
    const QJsonObject c = readRecord(QStringLiteral("Characters/%1/%2").arg(script, romaji));
    QCOMPARE(c.value("type").toString(), QStringLiteral("CharacterData"));
    QCOMPARE(c.value("kana").toString(), kana);
    QCOMPARE(c.value("romaji").toString(), romaji);
    QCOMPARE(c.value("kanaSet").toInt(-1), script == QLatin1String("Hiragana") ? 0 : 1);
    QCOMPARE(c.value("gesturePattern").toString(),
             QStringLiteral("Patterns/%1/%2").arg(script, romaji));
    const QString keyword = c.value("keyword").toString();
    QVERIFY2(keyword.startsWith(romaji, Qt::CaseInsensitive), qPrintable(keyword));
    for (const char* field : {"keywordLoc", "storyLoc", "richStoryLoc", "richKeywordLoc",
                              "richPrimTextLoc", "primTextLoc", "altromajiLoc"})
        QVERIFY2(fiveTexts(c.value(QLatin1String(field))), field);
    // The highlighted sound is in the keyword it highlights, in every language.
    const QJsonArray kw = c.value("keywordLoc").toArray();
    const QJsonArray alt = c.value("altromajiLoc").toArray();
    for (int L = 0; L < 5; ++L)
        QVERIFY2(kw[L].toString().contains(alt[L].toString()), qPrintable(kw[L].toString()));
    // Every stroke of the standard order is coloured by one of the character's primitives, and
    // no segment names a stroke the character does not have.
    QList<int> seen;
    for (const QJsonValue& v : c.value("primStrokes").toArray()) {
        const QJsonObject s = v.toObject();
        seen << s.value("strokeIndex").toInt(-1);
        QVERIFY(s.value("startPoint").toInt(-1) >= 0);
        QVERIFY(s.value("startPoint").toInt() <= s.value("endPoint").toInt());
    }
    std::sort(seen.begin(), seen.end());
    QList<int> all;
    for (int i = 0; i < strokes; ++i)
        all << i;
    QCOMPARE(seen, all);
    const QJsonArray prims = c.value("primitives").toArray();
    const QJsonArray richPrims = c.value("richPrims").toArray();
    QCOMPARE(richPrims.size(), prims.size());
    QCOMPARE(c.value("richPrimsLoc").toArray().size(), 5 * prims.size());
    QVERIFY(!prims.isEmpty());
    // Each primitive's picture is named in the stories and shipped beside the others.
    for (const QJsonValue& p : prims) {
        const QJsonObject prim = readRecord(p.toString());
        const QString id = prim.value("id").toString();
        QVERIFY2(id.startsWith(script == QLatin1String("Hiragana") ? "hira_" : "kata_"),
                 qPrintable(id));
        QVERIFY2(QFile::exists(Content + QStringLiteral("/Sprites/") + id + QStringLiteral(".svg")),
                 qPrintable(id));
        for (const QJsonValue& t : c.value("richStoryLoc").toArray())
            QVERIFY2(t.toString().contains(QStringLiteral("sprite name=\"%1\"").arg(id)),
                     qPrintable(id + ": " + t.toString()));
    }
}

void TstKanaCourse::eachPrimitiveDebutsOnce_data() {
    lessons_data();
}

// A primitive is new exactly once: at the first character of the course that uses it, which is
// also the character its record names as its debut.
void TstKanaCourse::eachPrimitiveDebutsOnce() {
    QFETCH(QString, script);
    QSet<QString> known;
    QHash<QString, QString> firstUse;
    for (const QString& path : courseOf(script, nullptr)) {
        const QJsonObject c = readRecord(path);
        QSet<QString> expectedNew;
        for (const QJsonValue& p : c.value("primitives").toArray())
            if (!known.contains(p.toString())) {
                expectedNew << p.toString();
                firstUse.insert(p.toString(), path);
            }
        QSet<QString> listedNew;
        for (const QJsonValue& p : c.value("newPrims").toArray())
            listedNew << p.toString();
        QCOMPARE(listedNew, expectedNew);
        known.unite(expectedNew);
    }
    QVERIFY(!firstUse.isEmpty());
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it)
        QCOMPARE(readRecord(it.key()).value("debutChar").toString(), it.value());
}

QTEST_GUILESS_MAIN(TstKanaCourse)
#include "tst_kana_course.moc"
