// Syllable blocks: composing a block's patterns from its letters, and judging one stroke of a
// block against judging the same stroke of the letter alone. Prints one line per case, each goal
// beside its figure.
//
//   sseugi-bench-blocks [CONTENT_DIR]
//
// A block's stroke is judged as the words' drawing area judges it (BlockJudge: its own letter in
// the block first, the whole block only for a stroke its letter refuses). The goal, no slower than
// a letter's stroke, holds for the strokes written right, which are most of them; the refused
// strokes' cost, the whole block consulted to name them, is printed beside it without a goal.

#include "core/PatternFolder.h"
#include "drawing/recogniser/BlockJudge.h"
#include "drawing/recogniser/LetterJudge.h"
#include "drawing/recogniser/Recogniser.h"
#include "hangul/Syllable.h"

#include "BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <random>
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

// A stroke as a hand writes it: every point a little off, by sigma of the box.
recogniser::StrokeLine handLike(recogniser::StrokeLine s, std::mt19937& rng, float sigma) {
    std::normal_distribution<float> noise(0.0f, sigma);
    for (recogniser::Point& p : s.points)
        p = {p.x + noise(rng), p.y + noise(rng)};
    return s;
}

recogniser::StrokeLine reversed(recogniser::StrokeLine s) {
    std::reverse(s.points.begin(), s.points.end());
    return s;
}

// One stroke to judge: drawn while stroke `expected` is due, the strokes before it accepted.
struct Case {
    recogniser::StrokeLine drawn;
    int expected = 0;
    std::vector<recogniser::StrokeLine> accepted;
};

// A stroke of a block, drawn in its letter written alone and in the block, with the judges of
// both.
struct Stroke {
    std::size_t letterJudge = 0, blockJudge = 0;
    Case inLetter, inBlock;
};

inline constexpr float Pass = 0.82f;
// Hand-like drawings of each stroke: how soon the recogniser gives a rival up depends on the
// drawing, so one drawing a stroke would time that drawing more than the judgement.
inline constexpr int Draws = 6;

template <typename Judge> bool takes(Judge& judge, const Case& c) {
    return judge.Judge(c.drawn, c.expected, c.accepted, Pass, false).id ==
           std::to_string(c.expected) + "_OK";
}

// Microseconds per stroke, each the least of ten rounds taken in turn, so that the machine's load
// falls on all alike.
struct Both {
    double letterUs = 0, blockUs = 0, oneStageUs = 0;
};

// Each letter's first stroke and the size of its place, as the words' area gives them.
std::vector<int> starts(const hangul::BlockPattern& b) {
    std::vector<int> out;
    for (const hangul::BlockStrokes& l : b.letters)
        out.push_back(l.firstStroke);
    return out;
}

std::vector<recogniser::LetterSize> sizes(const hangul::BlockPattern& b) {
    std::vector<recogniser::LetterSize> out;
    for (const hangul::BlockStrokes& l : b.letters) {
        const hangul::Region& r = b.block.letters[std::size_t(l.letter)].region;
        out.push_back({float(r.w), float(r.h)});
    }
    return out;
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
    std::printf("case=judge_stroke_one_stage letter_us=%.2f block_us=%.2f ratio=%.2f "
                "strokes=%zu/%zu (the whole block as one letter, for comparison)\n",
                letterJudgeUs, blockJudgeUs, blockJudgeUs / letterJudgeUs, own.strokes.size(),
                block->pattern.strokes.size());

    // The same stroke judged as the words' area judges it: two stages.
    recogniser::BlockJudge twoStage(block->pattern, starts(*block), sizes(*block));
    // Taken in turn, ten rounds each, the least of each kept: the machine's load falls on both.
    double twoStageUs = 0, letterAgainUs = 0;
    for (int round = 0; round < 10; ++round) {
        const double b =
            1000.0 * TimePerCall(30, [&] {
                (void)twoStage.Judge(placed.back(), inBlockIndex, beforeInBlock, 0.82f, false);
            });
        const double l =
            1000.0 * TimePerCall(30, [&] {
                (void)letterJudge.Judge(own.strokes.back(), inLetter, beforeInLetter, 0.82f, false);
            });
        twoStageUs = round == 0 ? b : std::min(twoStageUs, b);
        letterAgainUs = round == 0 ? l : std::min(letterAgainUs, l);
    }
    std::printf("case=judge_stroke_two_stage letter_us=%.2f block_us=%.2f ratio=%.2f "
                "goal_ratio<=1 %s\n",
                letterAgainUs, twoStageUs, twoStageUs / letterAgainUs,
                twoStageUs <= letterAgainUs ? "met" : "MISSED");

    // Every stroke of the blocks above, written by a hand (sigma 0.005 of the box; Draws times)
    // while it is due, judged in its letter written alone and in its block (two stages, and the
    // whole block as one letter for comparison). The goal is timed on the strokes both take as the
    // one due; the same strokes reversed, which both refuse, show what naming a refusal costs.
    std::mt19937 rng(26);
    std::vector<recogniser::LetterJudge> letterJudges, blockWholes;
    std::vector<recogniser::BlockJudge> blockJudges;
    letterJudges.reserve(4 * syllables.size());
    blockWholes.reserve(syllables.size());
    blockJudges.reserve(syllables.size());
    std::vector<Stroke> right, refused;
    int strokes = 0, letterTook = 0, blockTook = 0;
    for (char32_t c : syllables) {
        const auto b = hangul::composeBlock(c, source);
        blockJudges.emplace_back(b->pattern, starts(*b), sizes(*b));
        blockWholes.emplace_back(b->pattern);
        const auto& inBlock = b->pattern.strokes;
        for (const hangul::BlockStrokes& l : b->letters) {
            const auto& alone = patterns.at(b->block.letters[std::size_t(l.letter)].name).strokes;
            letterJudges.emplace_back(patterns.at(b->block.letters[std::size_t(l.letter)].name));
            for (int draw = 0; draw < Draws; ++draw)
                for (int k = 0; k < l.strokeCount; ++k) {
                    const int i = l.firstStroke + k;
                    // The same hand for both, so that the pair differs only by where it is written.
                    std::mt19937 hand{unsigned(rng())};
                    std::mt19937 sameHand = hand;
                    Stroke s{letterJudges.size() - 1,
                             blockJudges.size() - 1,
                             {handLike(alone[std::size_t(k)], hand, 0.005f),
                              k,
                              {alone.begin(), alone.begin() + k}},
                             {handLike(inBlock[std::size_t(i)], sameHand, 0.005f),
                              i,
                              {inBlock.begin(), inBlock.begin() + i}}};
                    const bool inLetterTaken = takes(letterJudges[s.letterJudge], s.inLetter);
                    const bool inBlockTaken = takes(blockJudges[s.blockJudge], s.inBlock);
                    strokes += 1, letterTook += inLetterTaken, blockTook += inBlockTaken;
                    Stroke back = s;
                    back.inLetter.drawn = reversed(s.inLetter.drawn);
                    back.inBlock.drawn = reversed(s.inBlock.drawn);
                    if (!takes(letterJudges[s.letterJudge], back.inLetter) &&
                        !takes(blockJudges[s.blockJudge], back.inBlock))
                        refused.push_back(std::move(back));
                    if (inLetterTaken && inBlockTaken)
                        right.push_back(std::move(s));
                }
        }
    }
    auto run = [&](const std::vector<Stroke>& cases) {
        Both out;
        auto each = [&](auto&& judge) {
            return 1000.0 *
                   TimePerCall(30,
                               [&] {
                                   for (const Stroke& s : cases)
                                       judge(s);
                               }) /
                   double(cases.size());
        };
        for (int round = 0; round < 10; ++round) {
            const double lu = each([&](const Stroke& s) {
                const Case& k = s.inLetter;
                (void)letterJudges[s.letterJudge].Judge(k.drawn, k.expected, k.accepted, Pass,
                                                        false);
            });
            const double bu = each([&](const Stroke& s) {
                const Case& k = s.inBlock;
                (void)blockJudges[s.blockJudge].Judge(k.drawn, k.expected, k.accepted, Pass, false);
            });
            const double wu = each([&](const Stroke& s) {
                const Case& k = s.inBlock;
                (void)blockWholes[s.blockJudge].Judge(k.drawn, k.expected, k.accepted, Pass, false);
            });
            out.letterUs = round == 0 ? lu : std::min(out.letterUs, lu);
            out.blockUs = round == 0 ? bu : std::min(out.blockUs, bu);
            out.oneStageUs = round == 0 ? wu : std::min(out.oneStageUs, wu);
        }
        return out;
    };
    const Both took = run(right);
    std::printf("case=judge_block_strokes_right strokes=%zu of %d (taken in the letter %d, in the "
                "block %d) letter_us=%.2f block_us=%.2f ratio=%.2f goal_ratio<=1 %s "
                "one_stage_us=%.2f one_stage_ratio=%.2f\n",
                right.size(), strokes, letterTook, blockTook, took.letterUs, took.blockUs,
                took.blockUs / took.letterUs, took.blockUs <= took.letterUs ? "met" : "MISSED",
                took.oneStageUs, took.oneStageUs / took.letterUs);
    const Both named = run(refused);
    std::printf("case=judge_block_strokes_refused strokes=%zu letter_us=%.2f block_us=%.2f "
                "ratio=%.2f one_stage_us=%.2f one_stage_ratio=%.2f (reversed: the whole block "
                "consulted to name them; no goal)\n",
                refused.size(), named.letterUs, named.blockUs, named.blockUs / named.letterUs,
                named.oneStageUs, named.oneStageUs / named.letterUs);
    return 0;
}
