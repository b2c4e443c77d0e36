// Times the practice test's checks of a whole letter with the product recogniser, on the double
// consonant of eight strokes (ㅃ) of the shipped course drawn by the hand model of the quality
// tests: the two checks that allow any stroke order and either direction (fixed area and free
// shape, 8! orders, each stroke both ways) on a drawing in a wrong order, and the whole walk of
// five checks of a drawing that matches nothing, against the other double consonants of its
// lesson. Prints one line per case:
//
//   case=NAME ms=X frame_share=Y verdict=ID
//
// ms is the mean time of one recognition (or of the whole walk), frame_share its part of a
// 60 Hz frame (16.7 ms).
//
//   sseugi-bench-practice [--quick]   (--quick: fewer repetitions, for a smoke test)

#include "drawing/recogniser/Recogniser.h"

#include "BenchTiming.h"
#include "PhaseJudge.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace sseugi::recogniser;
using namespace sseugi::recogniser::quality;
using namespace sseugi::bench;

namespace {

constexpr double FrameMs = 1000.0 / 60.0;
constexpr float ScoreToAccept = 0.8f; // the practice surface's
bool quick = false;

const Letter* Find(const std::vector<Letter>& letters, const std::string& name) {
    for (const Letter& l : letters)
        if (l.name == name)
            return &l;
    return nullptr;
}

// The letter drawn by the hand model at a light noise, stroke by stroke in the given order, the
// strokes listed in `backwards` drawn from their end.
std::vector<StrokeLine> Drawn(const StrokePattern& p, const std::vector<int>& order,
                              const std::vector<int>& backwards, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<StrokeLine> out;
    for (int k : order) {
        std::vector<P> pts = ToP(p.strokes[size_t(k)]);
        if (std::find(backwards.begin(), backwards.end(), k) != backwards.end())
            std::reverse(pts.begin(), pts.end());
        out.push_back(Draw(pts, 0.0, Length(pts), 0.01, rng, false));
    }
    return out;
}

StrokePattern Check(const StrokePattern& p, bool strict, const char* id) {
    StrokePattern c = p;
    c.useLinesOrder = strict;
    c.useLinesDirections = strict;
    c.id = id;
    return c;
}

std::string Verdict(const MatchResult& m) {
    if (!m.matched() || m.score.score(true) < ScoreToAccept)
        return "-";
    return m.pattern->id;
}

void Report(const char* name, double ms, const std::string& verdict) {
    std::printf("case=%s ms=%.3f frame_share=%.3f verdict=%s\n", name, ms, ms / FrameMs,
                verdict.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
    std::vector<Letter> letters;
    if (!LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/Hangul", letters)) {
        std::fprintf(stderr, "no patterns under %s\n", SSEUGI_CONTENT_DIR "/Patterns/Hangul");
        return 1;
    }
    const Letter* pp = Find(letters, "pp");
    if (!pp || pp->pattern.strokes.size() != 8) {
        std::fprintf(stderr, "the letter pp of eight strokes is missing\n");
        return 1;
    }
    const double budget = quick ? 20.0 : 500.0;
    const bool full = true; // whole letters are judged by the character rule

    // The two halves of the letter drawn in the wrong order, one stroke of each backwards.
    const std::vector<StrokeLine> wrongOrder =
        Drawn(pp->pattern, {4, 5, 6, 7, 0, 1, 2, 3}, {1, 6}, 8);
    struct AnyOrder {
        const char* name;
        bool fixedArea;
        const char* id;
    };
    for (const AnyOrder& c : {AnyOrder{"pp8_anyorder_fixed", true, "CorrectPos"},
                              AnyOrder{"pp8_anyorder_free", false, "Correct"}}) {
        Recogniser r;
        r.SetPatterns({Check(pp->pattern, false, c.id)});
        MatchResult m = r.Recognise(wrongOrder, !c.fixedArea, full);
        const double ms =
            TimePerCall(budget, [&] { m = r.Recognise(wrongOrder, !c.fixedArea, full); });
        Report(c.name, ms, Verdict(m));
    }

    // A drawing of eight strokes that is no letter: every check runs, the last against the
    // other double consonants of the quiz.
    std::vector<StrokeLine> scribble = Drawn(pp->pattern, {0, 1, 2, 3, 4, 5, 6, 7}, {}, 9);
    for (StrokeLine& s : scribble)
        for (Point& q : s.points)
            q = {q.y, 1.0f - q.x}; // the letter turned on its side
    std::vector<StrokePattern> others;
    for (const char* name : {"kk", "tt", "ss", "jj"})
        if (const Letter* l = Find(letters, name))
            others.push_back(Check(l->pattern, true, l->pattern.id.c_str()));
    struct Step {
        bool fixedArea;
        std::vector<StrokePattern> patterns;
    };
    const std::vector<Step> walk{{true, {Check(pp->pattern, true, "CorrectPosDirOrder")}},
                                 {false, {Check(pp->pattern, true, "CorrectDirOrder")}},
                                 {true, {Check(pp->pattern, false, "CorrectPos")}},
                                 {false, {Check(pp->pattern, false, "Correct")}},
                                 {false, others}};
    std::vector<Recogniser> checks(walk.size());
    for (size_t i = 0; i < walk.size(); ++i)
        checks[i].SetPatterns(walk[i].patterns);
    std::string verdict = "-";
    const double ms = TimePerCall(budget, [&] {
        verdict = "-";
        for (size_t i = 0; i < walk.size() && verdict == "-"; ++i)
            verdict = Verdict(checks[i].Recognise(scribble, !walk[i].fixedArea, full));
    });
    Report("pp8_five_checks_no_match", ms, verdict);
    return 0;
}
