// Syllable blocks: composing a block's patterns from its letters, and judging one stroke of a
// block against judging the same stroke of the letter alone. Prints one line per case, each goal
// beside its figure.
//
//   sseugi-bench-blocks [CONTENT_DIR]

#include "core/PatternFolder.h"
#include "drawing/recogniser/Recogniser.h"
#include "hangul/Syllable.h"

#include "BenchTiming.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace sseugi;
using namespace sseugi::bench;

namespace {

// One single-stroke pattern per stroke: how the drawing phase asks which stroke was written.
std::vector<recogniser::StrokePattern> perStroke(const std::vector<recogniser::StrokeLine>& lines) {
    std::vector<recogniser::StrokePattern> patterns;
    for (std::size_t i = 0; i < lines.size(); ++i)
        patterns.push_back({"s" + std::to_string(i), {lines[i]}, true, true});
    return patterns;
}

} // namespace

int main(int argc, char** argv) {
    const QString content =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SSEUGI_CONTENT_DIR);
    const auto patterns = readPatternFolder(content + QStringLiteral("/Patterns/Hangul"));
    if (patterns.size() < 40) {
        std::fprintf(stderr, "no Hangul patterns under %s\n", qPrintable(content));
        return 2;
    }
    hangul::PatternSource source;
    source.letter = [&](std::string_view name) -> const recogniser::StrokePattern* {
        const auto it = patterns.find(std::string(name));
        return it == patterns.end() ? nullptr : &it->second;
    };
    // The hardest blocks: a combined vowel and a cluster (곽, 닭, 읽, 값, 뷁), and plain ones.
    const std::u32string syllables = U"가고과각곡곽닭읽값뷁한글";
    std::size_t next = 0;
    const double composeUs =
        1000.0 * TimePerCall(300, [&] {
            const auto block = hangul::composeBlock(syllables[next++ % syllables.size()], source);
            if (!block || block->pattern.strokes.empty())
                std::abort();
        });
    std::printf("case=compose_block us_per_block=%.2f goal_us<=50 %s\n", composeUs,
                composeUs <= 50 ? "met" : "MISSED");

    // One stroke, judged against its letter's strokes as the drawing phase does; then the same
    // stroke drawn in its block, judged against that letter's strokes placed in the block.
    const auto block = hangul::composeBlock(U'뷁', source);
    const hangul::BlockStrokes& letter = block->letters[1]; // ㅞ: five strokes
    const auto& own = patterns.at(block->block.letters[std::size_t(letter.letter)].name);
    std::vector<recogniser::StrokeLine> placed(block->pattern.strokes.begin() + letter.firstStroke,
                                               block->pattern.strokes.begin() + letter.firstStroke +
                                                   letter.strokeCount);
    recogniser::Recogniser alone, inBlock;
    alone.SetPatterns(perStroke(own.strokes));
    inBlock.SetPatterns(perStroke(placed));
    const std::vector<recogniser::StrokeLine> strokeAlone{own.strokes.back()};
    const std::vector<recogniser::StrokeLine> strokeInBlock{placed.back()};
    const double letterUs =
        1000.0 * TimePerCall(300, [&] { (void)alone.Recognise(strokeAlone, false, false); });
    const double blockUs =
        1000.0 * TimePerCall(300, [&] { (void)inBlock.Recognise(strokeInBlock, false, false); });
    std::printf("case=judge_stroke letter_us=%.2f block_us=%.2f ratio=%.2f goal_ratio<=1.05 %s\n",
                letterUs, blockUs, blockUs / letterUs,
                blockUs <= letterUs * 1.05 ? "met" : "MISSED");
    return 0;
}
