// The syllable block model: every modern syllable splits and joins again, each shape puts its
// letters where handwriting does, clusters are split, and the course's example words compose
// with every stroke inside its letter's region.
#include "core/PatternFolder.h"
#include "hangul/Syllable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <map>

using namespace sseugi;
using namespace sseugi::hangul;

namespace {

// Slack for comparing region edges kept as doubles: a sum such as x + w may land a rounding step
// beyond the edge it should meet.
constexpr double Eps = 1e-9;

// Goes through UTF-32, so a character stored as two UTF-16 units still counts as one. A longer
// string gives its first character and an empty one gives 0.
char32_t ch(const QString& s) {
    return s.toUcs4().value(0);
}

// A letter pattern of one stroke through its unit square's corners, to see where it lands.
recogniser::StrokePattern cornerPattern(const std::string& id, int strokes) {
    // The strokes are identical diagonals from (0,0) to (1,1). Once placed, the first point must
    // sit on the region's x and y and the last on x + w and y + h, so two points are enough to
    // read back the whole region.
    recogniser::StrokePattern p;
    p.id = id;
    for (int i = 0; i < strokes; ++i)
        p.strokes.push_back({{{0.0f, 0.0f}, {1.0f, 1.0f}}, false});
    return p;
}

// Collects the words straight from the course's letter files, so a new letter file is tested
// without a change here. A file that will not open, or that holds no JSON object, adds nothing;
// the caller therefore has to check that enough words came back.
QStringList courseExampleWords() {
    QStringList words;
    const QDir dir(QStringLiteral(SSEUGI_CONTENT_DIR "/Characters/Hangul"));
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        // The keys are numbered from 1, spokenExample1_Hangul to spokenExample9_Hangul. A missing
        // key reads as an empty string and is skipped like a blank one, so a letter may leave gaps
        // in the numbering.
        for (int i = 1; i <= 9; ++i) {
            const QString word =
                o.value(QStringLiteral("spokenExample%1_Hangul").arg(i)).toString().trimmed();
            if (!word.isEmpty())
                words << word;
        }
    }
    return words;
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row and reads its columns with QFETCH.
class TestSyllable : public QObject {
    Q_OBJECT

private slots:
    void everySyllableRoundTrips() {
        int count = 0;
        // Walks the whole block by code point. For a syllable c, decompose must give indices that
        // compose turns back into the same c, so two syllables sharing one set of indices would
        // fail here.
        for (char32_t c = FirstSyllable; c <= LastSyllable; ++c, ++count) {
            const std::optional<Syllable> s = decompose(c);
            QVERIFY(s);
            QCOMPARE(compose(*s), std::optional<char32_t>(c));
            const std::optional<Block> block = layoutBlock(c);
            QVERIFY(block);
            // An initial and a vowel are two letters; the final adds what finalAsInitials gives
            // for it. So 가 has 2 letters, 각 has 3 and 넋, whose final is a cluster, has 4.
            QCOMPARE(block->letters.size(), std::size_t(2) + finalAsInitials(s->final).size());
        }
        // The loop's own counter is checked against the constant, so the first and last code
        // points and SyllableCount cannot drift apart: 0xD7A3 - 0xAC00 + 1 = 11172, which is 19 *
        // 21 * 28.
        QCOMPARE(count, SyllableCount);
    }

    // The first two rows are the code points directly outside the block, 0xABFF below 0xAC00 and
    // 0xD7A4 above 0xD7A3, where an off-by-one in the range check would show. The others are
    // ordinary characters far from it.
    void notASyllable_data() {
        QTest::addColumn<uint>("c");
        QTest::newRow("before the block") << uint(0xABFF);
        QTest::newRow("after the block") << uint(0xD7A4);
        QTest::newRow("a lone letter") << uint(U'ㄱ');
        QTest::newRow("latin") << uint('a');
        QTest::newRow("kana") << uint(U'あ');
    }
    void notASyllable() {
        QFETCH(uint, c);
        QVERIFY(!decompose(char32_t(c)));
        QVERIFY(!layoutBlock(char32_t(c)));
        // The pattern source is empty here, with no lookup set, so the refusal has to come from
        // the code point alone.
        QVERIFY(!composeBlock(char32_t(c), {}));
    }

    // The first three rows are one past the end of each index while the other two stay valid. The
    // highest valid set is {18, 20, 27}: (18 * 21 + 20) * 28 + 27 = 11171, and 0xAC00 + 11171 is
    // 0xD7A3, the last syllable. Unchecked, a bad index would run over into another syllable's
    // code point.
    void composeRefusesOutOfRange() {
        QVERIFY(!compose({19, 0, 0}));
        QVERIFY(!compose({0, 21, 0}));
        QVERIFY(!compose({0, 0, 28}));
        QVERIFY(!compose({-1, 0, 0}));
    }

    // The first six rows keep ㄱ as the initial and go through the six shapes, with the vowels ㅏ, ㅗ
    // and ㅘ, first without and then with a final. A final changes the shape name by adding
    // "-final".
    void splits_data() {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("letters"); // the course names in writing order
        QTest::newRow("가") << "가"
                            << "vertical"
                            << "g a";
        QTest::newRow("고") << "고"
                            << "horizontal"
                            << "g o";
        QTest::newRow("과") << "과"
                            << "combined"
                            << "g wa";
        // ㄱ has the same name as an initial and as a final, since a final is drawn with the
        // letter's ordinary pattern name.
        QTest::newRow("각") << "각"
                            << "vertical-final"
                            << "g a g";
        QTest::newRow("곡") << "곡"
                            << "horizontal-final"
                            << "g o g";
        QTest::newRow("곽") << "곽"
                            << "combined-final"
                            << "g wa g";
        QTest::newRow("한") << "한"
                            << "vertical-final"
                            << "h a n";
        // The final ㄹ goes by the name r, although it sounds like l in this place: the name picks
        // a pattern, not a pronunciation.
        QTest::newRow("글") << "글"
                            << "horizontal-final"
                            << "g eu r";
        // The silent initial ㅇ is still a letter to write and is called ng here as well. The vowel
        // ㅢ is one placed letter, not ㅡ and ㅣ apart.
        QTest::newRow("의") << "의"
                            << "combined"
                            << "ng ui";
        QTest::newRow("힣") << "힣"
                            << "vertical-final"
                            << "h i h";
        // ㅆ is a doubled letter with a name of its own, so the block has three letters. Compare ㄳ
        // in clusteredFinals, which becomes two.
        QTest::newRow("doubled final stays one") << "있"
                                                 << "vertical-final"
                                                 << "ng i ss";
        QTest::newRow("doubled initial") << "빠"
                                         << "vertical"
                                         << "pp a";
    }
    void splits() {
        QFETCH(QString, syllable);
        QFETCH(QString, shape);
        QFETCH(QString, letters);
        const std::optional<Block> block = layoutBlock(ch(syllable));
        QVERIFY(block);
        QCOMPARE(QString::fromStdString(std::string(shapeClassName(block->shape))), shape);
        QStringList names;
        for (const PlacedLetter& l : block->letters)
            names << QString::fromStdString(l.name);
        // One comparison of the joined names covers the number of letters, their names and their
        // writing order together.
        QCOMPARE(names.join(' '), letters);
    }

    // Each cluster splits into its two letters, left one first, side by side in the bottom band.
    void clusteredFinals_data() {
        // The eleven rows are the eleven clustered finals of modern Hangul, each row named after
        // its cluster. The doubled finals ㄲ and ㅆ do not belong here, as they stay whole.
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("ㄳ") << "넋"
                            << "ㄱ"
                            << "ㅅ";
        QTest::newRow("ㄵ") << "앉"
                            << "ㄴ"
                            << "ㅈ";
        QTest::newRow("ㄶ") << "많"
                            << "ㄴ"
                            << "ㅎ";
        QTest::newRow("ㄺ") << "닭"
                            << "ㄹ"
                            << "ㄱ";
        QTest::newRow("ㄻ") << "삶"
                            << "ㄹ"
                            << "ㅁ";
        QTest::newRow("ㄼ") << "넓"
                            << "ㄹ"
                            << "ㅂ";
        QTest::newRow("ㄽ") << "곬"
                            << "ㄹ"
                            << "ㅅ";
        QTest::newRow("ㄾ") << "핥"
                            << "ㄹ"
                            << "ㅌ";
        QTest::newRow("ㄿ") << "읊"
                            << "ㄹ"
                            << "ㅍ";
        QTest::newRow("ㅀ") << "싫"
                            << "ㄹ"
                            << "ㅎ";
        QTest::newRow("ㅄ") << "값"
                            << "ㅂ"
                            << "ㅅ";
    }
    void clusteredFinals() {
        QFETCH(QString, syllable);
        QFETCH(QString, left);
        QFETCH(QString, right);
        const std::optional<Block> block = layoutBlock(ch(syllable));
        QVERIFY(block);
        // QCOMPARE leaves the function when it fails, so past this line the letters 2 and 3, the
        // two halves of the final, are known to exist.
        QCOMPARE(block->letters.size(), std::size_t(4));
        const PlacedLetter& a = block->letters[2];
        const PlacedLetter& b = block->letters[3];
        QCOMPARE(a.role, Role::Final);
        QCOMPARE(b.role, Role::Final);
        QCOMPARE(uint(a.jamo), uint(ch(left)));
        QCOMPARE(uint(b.jamo), uint(ch(right)));
        QCOMPARE(a.place, Place::BottomLeft);
        QCOMPARE(b.place, Place::BottomRight);
        // The left half may touch the right one but not run into it. With the same y and the same
        // width below, the two halves share the bottom band evenly.
        QVERIFY(a.region.x + a.region.w <= b.region.x + Eps);
        QCOMPARE(a.region.y, b.region.y);
        QCOMPARE(a.region.w, b.region.w);
    }

    // The proportions of each shape: narrow and tall beside a vertical vowel, wide and short above
    // a horizontal one, a final under everything, and every region inside the block.
    void regions_data() {
        // One syllable for each of the six shapes, so that every case of the switch in regions is
        // reached.
        QTest::addColumn<QString>("syllable");
        QTest::newRow("vertical") << "가";
        QTest::newRow("horizontal") << "고";
        QTest::newRow("combined") << "과";
        QTest::newRow("vertical-final") << "각";
        QTest::newRow("horizontal-final") << "곡";
        QTest::newRow("combined-final") << "곽";
    }
    void regions() {
        QFETCH(QString, syllable);
        const std::optional<Block> block = layoutBlock(ch(syllable));
        QVERIFY(block);
        // A region is given by its lower left corner and its size, with y growing upwards, in a
        // block that runs from 0 to 1 both ways. The checks further down rely on this: a larger y
        // means higher up.
        for (const PlacedLetter& l : block->letters) {
            QVERIFY(l.region.w > 0 && l.region.h > 0);
            QVERIFY(l.region.x >= 0 && l.region.x + l.region.w <= 1 + Eps);
            QVERIFY(l.region.y >= 0 && l.region.y + l.region.h <= 1 + Eps);
        }
        const Region& initial = block->letters[0].region;
        const Region& vowel = block->letters[1].region;
        switch (block->shape) {
        case ShapeClass::Vertical:
        case ShapeClass::VerticalFinal:
            QVERIFY(initial.x + initial.w <= vowel.x + Eps); // beside, on its left
            QVERIFY(vowel.h > vowel.w);                      // the vowel stands up
            break;
        case ShapeClass::Horizontal:
        case ShapeClass::HorizontalFinal:
            // The initial may reach up to 0.1 down into the vowel's region. With the vowel's top
            // at 0.5, for example, the initial may start at 0.4 but no lower.
            QVERIFY(initial.y >= vowel.y + vowel.h - 0.1); // above it
            QVERIFY(initial.w > initial.h);                // wide and short
            QVERIFY(vowel.w > vowel.h);
            break;
        case ShapeClass::Combined:
        case ShapeClass::CombinedFinal:
            // The combined vowel's own pattern leaves its top left free for the initial.
            QVERIFY(initial.x + initial.w <= 0.6);
            // Since no region passes the block's top at 1, starting at 0.6 or higher also limits
            // the initial to 0.4 of the height, with or without a final.
            QVERIFY(initial.y >= 0.6);
            break;
        }
        if (block->letters.size() > 2) {
            const Region& final = block->letters[2].region;
            // The final must stay clear of the initial altogether, but the next check lets it
            // reach 0.05 up into the vowel's region. Letter 2 is the whole final here, because
            // none of the rows has a cluster.
            QVERIFY(final.y + final.h <= initial.y + Eps);
            QVERIFY(final.y + final.h <= vowel.y + 0.05);
            QCOMPARE(block->letters[2].place, Place::Bottom);
        }
        // The same initial is narrower beside a vertical vowel than above a horizontal one.
        const Region beside = layoutBlock(U'가')->letters[0].region;
        // Both regions are copied, not held by reference: the block that layoutBlock returns is
        // gone at the end of the statement.
        const Region above = layoutBlock(U'고')->letters[0].region;
        QVERIFY(beside.w / beside.h < above.w / above.h);
    }

    void composePlacesEachLetterInItsRegion() {
        // The stroke counts 3, 2 and 1 differ on purpose for the test: a swapped or skipped letter
        // changes where the next one's strokes begin.
        std::map<std::string, recogniser::StrokePattern> patterns{{"h", cornerPattern("h", 3)},
                                                                  {"a", cornerPattern("a", 2)},
                                                                  {"n", cornerPattern("n", 1)}};
        PatternSource source;
        // The lookup holds the map by reference, so erasing a letter from it later makes this same
        // source lack that letter. A null result means there is no such pattern.
        source.letter = [&](std::string_view name) -> const recogniser::StrokePattern* {
            const auto it = patterns.find(std::string(name));
            return it == patterns.end() ? nullptr : &it->second;
        };
        // No variant lookup is set yet, and the block must compose from the plain letters all the
        // same.
        const std::optional<BlockPattern> result = composeBlock(U'한', source);
        QVERIFY(result);
        QVERIFY(result->missing.empty());
        QCOMPARE(result->pattern.strokes.size(), std::size_t(6));
        QCOMPARE(result->letters.size(), std::size_t(3));
        int first = 0;
        for (const BlockStrokes& s : result->letters) {
            // The letters' strokes follow one another without gaps in the block's pattern: ㅎ has 0
            // to 2, ㅏ has 3 and 4, ㄴ has 5, so the expected starts are 0, 3 and 5.
            QCOMPARE(s.firstStroke, first);
            // A BlockStrokes entry names its letter by index into the block's letters, and that is
            // the way from a stroke back to the region it belongs in.
            const Region& r = result->block.letters[std::size_t(s.letter)].region;
            for (int i = s.firstStroke; i < s.firstStroke + s.strokeCount; ++i) {
                const auto& pts = result->pattern.strokes[std::size_t(i)].points;
                QCOMPARE(pts.front().x, float(r.x));
                QCOMPARE(pts.front().y, float(r.y));
                QCOMPARE(pts.back().x, float(r.x + r.w));
                QCOMPARE(pts.back().y, float(r.y + r.h));
            }
            first += s.strokeCount;
        }

        // A variant for the letter's place is taken over its plain pattern; a letter the source
        // lacks is named and leaves its strokes out.
        const recogniser::StrokePattern variant = cornerPattern("h_variant", 4);
        // Offers one variant, for ㅎ as the initial of a vertical block with a final. Other
        // requests get null and must fall back on the plain letter. The variant has 4 strokes
        // where plain ㅎ has 3, so the count shows which was drawn.
        source.variant = [&](std::string_view name, ShapeClass shape,
                             Role role) -> const recogniser::StrokePattern* {
            return name == "h" && shape == ShapeClass::VerticalFinal && role == Role::Initial
                       ? &variant
                       : nullptr;
        };
        patterns.erase("n");
        const std::optional<BlockPattern> second = composeBlock(U'한', source);
        QVERIFY(second);
        QVERIFY(second->letters[0].fromVariant);
        QCOMPARE(second->letters[0].strokeCount, 4);
        QVERIFY(!second->letters[1].fromVariant);
        QCOMPARE(second->missing, std::vector<std::string>{"n"});
        // Again 6 strokes, but made up differently: 4 from the variant of ㅎ, 2 from ㅏ and none
        // from the missing ㄴ.
        QCOMPARE(second->pattern.strokes.size(), std::size_t(6));
    }

    // A hand keeps ㅇ round in a narrow or a flat place; its other letters are squeezed plainly.
    void closedStrokeKeepsItsShape_data() {
        // The rows give ㅇ a region that is not square, in one direction or the other, so scaling
        // width and height separately would turn a circle into an oval.
        QTest::addColumn<QString>("syllable");
        QTest::newRow("narrow: beside ㅏ") << "아";
        QTest::newRow("flat: above ㅗ") << "오";
        QTest::newRow("flatter: a final") << "방";
    }
    void closedStrokeKeepsItsShape() {
        QFETCH(QString, syllable);
        recogniser::StrokePattern loop{"loop", {}, true, true};
        // A diamond for a ring, 0.8 wide and high around (0.5, 0.5). Its points run top, left,
        // bottom, right, and the checks below pick them by these indices.
        loop.strokes.push_back({{{0.5f, 0.9f}, {0.1f, 0.5f}, {0.5f, 0.1f}, {0.9f, 0.5f}}, true});
        const std::optional<Block> block = layoutBlock(ch(syllable));
        QVERIFY(block);
        // ㅇ is the last letter of 방 but the first of 아 and 오, whose last letter is the vowel.
        const PlacedLetter& ng =
            block->letters.back().jamo == U'ㅇ' ? block->letters.back() : block->letters.front();
        QCOMPARE(ng.jamo, U'ㅇ');
        const recogniser::StrokeLine placed = placeStroke(loop.strokes[0], ng.region);
        QVERIFY(placed.closedLine);
        // Right point minus left, then top point minus bottom: the size of the placed ring in each
        // direction.
        const float width = placed.points[3].x - placed.points[1].x;
        const float height = placed.points[0].y - placed.points[2].y;
        QVERIFY2(std::abs(width - height) < 1e-5f, qPrintable(QString::number(width / height)));
        // One scale serves both directions, the shorter side of the region. In a region 0.4 wide
        // and 0.6 high the ring would be 0.8 * 0.4 = 0.32 both ways.
        QCOMPARE(width, float(0.8 * std::min(ng.region.w, ng.region.h)));
        // Centred where plain scaling puts the loop's centre, and inside the letter's region.
        QCOMPARE(placed.points[0].x, float(ng.region.x + 0.5 * ng.region.w));
        // The middle between the top and bottom points has to be the middle of the region's
        // height, so the room left over by the even scaling is shared above and below.
        QCOMPARE((placed.points[0].y + placed.points[2].y) / 2,
                 float(ng.region.y + 0.5 * ng.region.h));
        for (const recogniser::Point& p : placed.points)
            QVERIFY(ng.region.contains(p.x, p.y, 1e-6));
    }

    // Every example word of the course is made of modern syllables whose letters the course has,
    // and every stroke of its blocks lies inside its letter's region.
    void courseWordsCompose() {
        const auto patterns =
            readPatternFolder(QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul"));
        const auto variants = readPatternFolder(
            QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul/Variants"), "Variants/");
        // The 19 initials and 21 vowels make 40 letters. This and the word count below keep the
        // test from passing on an empty or misplaced folder, where the loop would have nothing to
        // check.
        QVERIFY(patterns.size() >= 40);
        const PatternSource source = folderSource(patterns, variants);
        const QStringList words = courseExampleWords();
        QVERIFY(words.size() >= 100);
        for (const QString& word : words) {
            // Words are trimmed at their ends but not inside, so an example with a space in the
            // middle fails here as not being a modern syllable.
            for (char32_t c : word.toUcs4()) {
                const std::optional<BlockPattern> block = composeBlock(c, source);
                QVERIFY2(block, qPrintable(word + ": not a modern syllable"));
                QVERIFY2(block->missing.empty(), qPrintable(word + ": a letter without a pattern"));
                // A missing variant alone does not stop a block from composing, as the plain
                // letter steps in. It has to be looked for separately, or a gap in the course's
                // variants would go unnoticed.
                if (!block->missingVariants.empty())
                    QFAIL(qPrintable(word + ": a variant the course lacks: " +
                                     QString::fromStdString(block->missingVariants.front())));
                for (const BlockStrokes& s : block->letters) {
                    const Region& r = block->block.letters[std::size_t(s.letter)].region;
                    for (int i = s.firstStroke; i < s.firstStroke + s.strokeCount; ++i)
                        for (const recogniser::Point& p :
                             block->pattern.strokes[std::size_t(i)].points)
                            QVERIFY2(r.contains(p.x, p.y, 1e-4), qPrintable(word));
                }
            }
        }
    }

    // The course's variants are taken where handwriting changes a letter's shape, and only there;
    // without them the block still composes from the plain letter and names what it lacked.
    void variantsTakenBesideAVerticalVowel_data() {
        // The index counts initial, vowel, final, then the second half of a cluster, so ㅎ in 않 is
        // 3. An empty variant means that the plain letter is the right one there, and that its use
        // must not be reported as a lack.
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<int>("letter"); // index in the block's letters
        QTest::addColumn<QString>("variant");
        QTest::newRow("ㄱ beside ㅏ") << "가" << 0 << "Variants/g_beside";
        QTest::newRow("ㄱ beside ㅏ, over a final") << "각" << 0 << "Variants/g_beside";
        QTest::newRow("ㄱ as that final") << "각" << 2 << "";
        QTest::newRow("ㄱ above ㅗ") << "고" << 0 << "";
        // A combined vowel does not count as standing beside for ㄱ, which stays plain, while ㅊ
        // over ㅚ further down takes its wide form.
        QTest::newRow("ㄱ above the ㅗ of ㅘ") << "과" << 0 << "";
        QTest::newRow("ㅋ beside ㅣ") << "키" << 0 << "Variants/k_beside";
        QTest::newRow("ㄲ beside ㅣ") << "끼" << 0 << "Variants/kk_beside";
        QTest::newRow("ㅅ beside ㅏ") << "사" << 0 << "Variants/s_beside";
        QTest::newRow("ㅅ above ㅜ") << "수" << 0 << "";
        QTest::newRow("ㅆ beside ㅣ") << "씨" << 0 << "Variants/ss_beside";
        QTest::newRow("ㅆ as a final") << "있" << 2 << "";
        QTest::newRow("ㅈ beside ㅏ") << "자" << 0 << "Variants/j_beside";
        QTest::newRow("ㅉ beside ㅏ") << "짜" << 0 << "Variants/jj_beside";
        QTest::newRow("ㅊ beside ㅣ") << "친" << 0 << "Variants/ch_beside";
        QTest::newRow("ㅊ as a final") << "꽃" << 2 << "Variants/ch_wide";
        QTest::newRow("ㅊ above the ㅗ of ㅚ") << "최" << 0 << "Variants/ch_wide";
        QTest::newRow("ㅎ beside ㅏ, over a final") << "한" << 0 << "Variants/h_beside";
        QTest::newRow("ㅎ above ㅗ") << "호" << 0 << "Variants/h_wide";
        QTest::newRow("ㅎ as a final") << "좋" << 2 << "Variants/h_wide";
        QTest::newRow("ㅎ in a cluster") << "않" << 3 << "Variants/h_wide";
        QTest::newRow("ㄴ beside ㅏ") << "나" << 0 << "";
    }
    // Each row is composed twice, once with the course's variants and once with none, to check
    // both the choice of the pattern and the fallback.
    void variantsTakenBesideAVerticalVowel() {
        QFETCH(QString, syllable);
        QFETCH(int, letter);
        QFETCH(QString, variant);
        const auto patterns =
            readPatternFolder(QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul"));
        const auto variants = readPatternFolder(
            QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul/Variants"), "Variants/");
        const std::optional<BlockPattern> block =
            composeBlock(ch(syllable), folderSource(patterns, variants));
        QVERIFY(block);
        const BlockStrokes& s = block->letters[std::size_t(letter)];
        QCOMPARE(s.fromVariant, !variant.isEmpty());
        const PlacedLetter& placed = block->block.letters[std::size_t(letter)];
        // Variants are filed under their prefix, as in "Variants/g_beside", and plain letters
        // under the bare name. A name that is not in its map makes at() throw, which fails the
        // row.
        const recogniser::StrokePattern& drawnFrom =
            variant.isEmpty() ? patterns.at(placed.name) : variants.at(variant.toStdString());
        QCOMPARE(std::size_t(s.strokeCount), drawnFrom.strokes.size());
        // Places the expected pattern's first stroke by hand in the same region. The composed
        // stroke must have as many points and end at the same spot, which ties it to this pattern
        // beyond the mere number of strokes.
        const recogniser::StrokeLine expected =
            placeStroke(drawnFrom.strokes.front(), placed.region);
        const recogniser::StrokeLine& got = block->pattern.strokes[std::size_t(s.firstStroke)];
        QCOMPARE(got.points.size(), expected.points.size());
        QCOMPARE(got.points.back().x, expected.points.back().x);
        QCOMPARE(got.points.back().y, expected.points.back().y);

        // No variants at all: the plain letter, scaled, and the variant it lacked is named.
        const std::map<std::string, recogniser::StrokePattern> none;
        const std::optional<BlockPattern> plain =
            composeBlock(ch(syllable), folderSource(patterns, none));
        QVERIFY(plain);
        QVERIFY(!plain->letters[std::size_t(letter)].fromVariant);
        QCOMPARE(plain->letters[std::size_t(letter)].strokeCount,
                 int(patterns.at(placed.name).strokes.size()));
        // For a row with an empty variant this looks for an empty name, which must not be in the
        // list, so both sides of the comparison below are false.
        const bool lacked = std::find(plain->missingVariants.begin(), plain->missingVariants.end(),
                                      variant.toStdString()) != plain->missingVariants.end();
        QCOMPARE(lacked, !variant.isEmpty());
        // A missing variant must not be listed as a missing letter, since the plain pattern was
        // there to draw from.
        QVERIFY(plain->missing.empty());
    }

    void utf8RoundTrips() {
        // Mixes characters of one, three and four bytes. The last is written as the bytes F0 9F 98
        // 80, one code point outside the range that a single UTF-16 unit can hold.
        const std::string text = "한글 かな a\xF0\x9F\x98\x80";
        std::string back;
        for (char32_t c : fromUtf8(text))
            back += toUtf8(c);
        QCOMPARE(back, text);
        // E1 announces three bytes and 84 is the second, but the third is missing. Each of the two
        // bytes gives one replacement character, so damaged text is marked and not dropped.
        QCOMPARE(fromUtf8("\xE1\x84"), std::u32string(2, U'\uFFFD')); // a cut sequence
    }
};

// These tests need no event loop, so no application object is made. The moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestSyllable)
#include "tst_syllable.moc"
