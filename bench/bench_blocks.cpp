// Syllable blocks: composing a block's patterns from its letters, and judging one stroke of a
// block against judging the same stroke of the letter alone. Prints one line per case, each goal
// beside its figure.
//
//   sseugi-bench-blocks [CONTENT_DIR]

#include "core/PatternFolder.h"
#include "drawing/recogniser/LetterJudge.h"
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
    const auto variants =
        readPatternFolder(content + QStringLiteral("/Patterns/Hangul/Variants"), "Variants/");
    const hangul::PatternSource source = hangul::folderSource(patterns, variants);
    // The hardest blocks: a combined vowel and a cluster (곽, 닭, 읽, 값, 뷁), plain ones, and
    // ones whose initial comes from a position variant (가, 싸, 찌, 친).
    const std::u32string syllables = U"가고과각곡곽닭읽값뷁한글싸찌친";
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

    // The drawing phase's whole judgement of that stroke (the frame of the strokes before it, the
    // bands, the free-shape check): in its letter, and in a block judged as one letter of all its
    // strokes, which a block's drawing area could do instead of judging letter by letter.
    recogniser::LetterJudge letterJudge(own), blockJudge(block->pattern);
    const int inLetter = int(own.strokes.size()) - 1;
    const int inBlockIndex = letter.firstStroke + inLetter;
    const std::vector<recogniser::StrokeLine> beforeInLetter(own.strokes.begin(),
                                                             own.strokes.end() - 1);
    const std::vector<recogniser::StrokeLine> beforeInBlock(
        block->pattern.strokes.begin(), block->pattern.strokes.begin() + inBlockIndex);
    const double letterJudgeUs =
        1000.0 * TimePerCall(300, [&] {
            (void)letterJudge.Judge(own.strokes.back(), inLetter, beforeInLetter, 0.82f, false);
        });
    const double blockJudgeUs =
        1000.0 * TimePerCall(300, [&] {
            (void)blockJudge.Judge(placed.back(), inBlockIndex, beforeInBlock, 0.82f, false);
        });
    std::printf("case=judge_stroke_whole_block letter_us=%.2f block_us=%.2f ratio=%.2f "
                "strokes=%zu/%zu goal_ratio<=1.05 %s\n",
                letterJudgeUs, blockJudgeUs, blockJudgeUs / letterJudgeUs, own.strokes.size(),
                block->pattern.strokes.size(),
                blockJudgeUs <= letterJudgeUs * 1.05 ? "met" : "MISSED");
    return 0;
}
