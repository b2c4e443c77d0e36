// How well the drawing phase judges real-looking strokes of the shipped course. Every stroke of
// every letter is drawn again and again by a seeded model of pointer input and judged exactly as
// the drawing phase judges it: the 2n one-stroke patterns of the letter in the fixed area, the
// stroke's passing score from its point count, the per-stroke score, and the free-shape check for
// a stroke nothing matched. Prints, per stroke class and overall and per noise level:
//   correct   correct strokes accepted
//   reversed  reversed strokes judged reversed
//   wrong     another stroke of the letter judged as the stroke drawn
//   falseOK   wrong strokes and fragments accepted as the expected stroke
// (fragOK: fragments, a tenth to a fifth of the stroke, accepted as it), then the ten strokes
// accepted least often.
//
//   sseugi-bench-quality [--patterns DIR] [--variants N] [--seed S] [--raw] [--no-fragment-rule]
//
// --raw leaves out the ink filter of the drawing surface's input path; --no-fragment-rule accepts a
// stroke however short it is (the judgement before the fragment check).
//
// The input model, at a noise level σ (box units, the box being 300 px): the stroke is placed
// with an offset of N(0, 2σ) on each axis, a scale of 1 + N(0, 3σ) and a rotation of N(0, 300σ)
// degrees about its centre; its ends run on or stop short along their tangents by U(-4σ, 4σ);
// it is written at 0.6 to 1.6 boxes a second with the slow start and end of a hand (minimum
// jerk), sampled at 60 to 240 Hz, with a tremor of three slow waves (2 to 6 Hz) of σ in all on
// each axis, a hook of 1σ to 3σ turned back from the stroke at each end with odds of one half,
// and every sample rounded to the pixel. σ = 0 is the clean stroke: its own points, finely
// sampled, nothing else.

#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeGeometry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace sseugi::recogniser;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BoxPixels = 300.0;
const double Sigmas[] = {0.0, 0.0025, 0.005, 0.0075, 0.01};
constexpr int SigmaCount = 5;

// A small generator of our own, so that the figures are the same with every standard library.
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    double normal() {
        const double u = std::max(uniform(), 1e-300), v = uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * v);
    }
};

struct P {
    double x, y;
};

struct Letter {
    std::string name;
    StrokePattern pattern;
};

enum Class { Tick, ShortLine, LongLine, Corner, Curve, Loop, ClassCount };
const char* const ClassNames[] = {"tick", "short-line", "long-line", "corner", "curve", "loop"};

double Length(const std::vector<P>& pts) {
    double l = 0;
    for (size_t k = 1; k < pts.size(); ++k)
        l += std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
    return l;
}

std::vector<P> ToP(const StrokeLine& s) {
    std::vector<P> out;
    for (const Point& p : s.points)
        out.push_back({p.x, p.y});
    if (s.closedLine && !out.empty())
        out.push_back(out.front());
    return out;
}

Class ClassOf(const StrokeLine& s) {
    if (s.closedLine)
        return Loop;
    const std::vector<P> pts = ToP(s);
    const double len = Length(pts);
    const double chord = std::hypot(pts.back().x - pts.front().x, pts.back().y - pts.front().y);
    if (chord > 0.98 * len)
        return len < 0.15 ? Tick : len < 0.4 ? ShortLine : LongLine;
    double sharpest = 0;
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
        const double a1 = std::atan2(pts[k].y - pts[k - 1].y, pts[k].x - pts[k - 1].x);
        const double a2 = std::atan2(pts[k + 1].y - pts[k].y, pts[k + 1].x - pts[k].x);
        double d = std::fabs(a2 - a1) * 180 / Pi;
        if (d > 180)
            d = 360 - d;
        sharpest = std::max(sharpest, d);
    }
    return sharpest > 30 ? Corner : Curve;
}

// Point at arc length s along a polyline (clamped to its ends; beyond them along the end
// tangents, so that an end can run on).
P At(const std::vector<P>& pts, double s) {
    if (pts.size() < 2)
        return pts.front();
    if (s <= 0) {
        const double l = std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
        return l > 0 ? P{pts[0].x + (pts[0].x - pts[1].x) * -s / l,
                         pts[0].y + (pts[0].y - pts[1].y) * -s / l}
                     : pts[0];
    }
    for (size_t k = 1; k < pts.size(); ++k) {
        const double l = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
        if (s <= l || k + 1 == pts.size()) {
            const double f = l > 0 ? s / l : 0;
            return {pts[k - 1].x + (pts[k].x - pts[k - 1].x) * f,
                    pts[k - 1].y + (pts[k].y - pts[k - 1].y) * f};
        }
        s -= l;
    }
    return pts.back();
}

// One drawn version of the path from arc length s0 to s1 of pts (unit box, y up).
StrokeLine Draw(const std::vector<P>& pts, double s0, double s1, double sigma, Rng& rng,
                bool runOn = true) {
    StrokeLine out;
    if (sigma == 0) {
        const int n = 200;
        for (int k = 0; k <= n; ++k) {
            const P p = At(pts, s0 + (s1 - s0) * k / n);
            out.points.push_back({float(p.x), float(p.y)});
        }
        return out;
    }
    // Ends that run on or stop short.
    const double runOnBy = runOn ? 4 * sigma : 0.0;
    s0 -= rng.uniform(-runOnBy, runOnBy);
    s1 += rng.uniform(-runOnBy, runOnBy);
    if (s1 - s0 < 0.01)
        s1 = s0 + 0.01;
    // Placement.
    const double dx = rng.normal() * 2 * sigma, dy = rng.normal() * 2 * sigma;
    const double scale = 1 + rng.normal() * 3 * sigma;
    const double rot = rng.normal() * 300 * sigma * Pi / 180;
    P c{0, 0};
    for (const P& p : pts)
        c.x += p.x / pts.size(), c.y += p.y / pts.size();
    auto place = [&](P p) {
        const double x = (p.x - c.x) * scale, y = (p.y - c.y) * scale;
        return P{c.x + dx + x * std::cos(rot) - y * std::sin(rot),
                 c.y + dy + x * std::sin(rot) + y * std::cos(rot)};
    };
    // Timing and tremor.
    const double speed = rng.uniform(0.6, 1.6), rate = rng.uniform(60, 240);
    const double duration = std::max((s1 - s0) / speed, 0.05);
    double fx[3], fy[3], phx[3], phy[3];
    for (int w = 0; w < 3; ++w) {
        fx[w] = rng.uniform(2, 6), fy[w] = rng.uniform(2, 6);
        phx[w] = rng.uniform(0, 2 * Pi), phy[w] = rng.uniform(0, 2 * Pi);
    }
    const double amp = sigma * std::sqrt(2.0 / 3.0); // three waves of this give σ in all
    std::vector<P> samples;
    const int count = std::max(2, int(duration * rate) + 1);
    for (int k = 0; k < count; ++k) {
        const double t = k + 1 == count ? 1.0 : k / (duration * rate);
        const double u = t * t * t * (10 - 15 * t + 6 * t * t);
        P p = place(At(pts, s0 + (s1 - s0) * u));
        const double time = t * duration;
        for (int w = 0; w < 3; ++w) {
            p.x += amp * std::sin(2 * Pi * fx[w] * time + phx[w]);
            p.y += amp * std::sin(2 * Pi * fy[w] * time + phy[w]);
        }
        samples.push_back(p);
    }
    // Hooks: the pen lands or lifts with a small flick turned back from the stroke.
    auto hook = [&](bool atStart) {
        if (samples.size() < 2 || rng.uniform() < 0.5)
            return;
        const P end = atStart ? samples.front() : samples.back();
        const P near = atStart ? samples[1] : samples[samples.size() - 2];
        double a = std::atan2(end.y - near.y, end.x - near.x); // outward from the stroke
        a += (rng.uniform() < 0.5 ? -1 : 1) * rng.uniform(60, 150) * Pi / 180;
        const double len = rng.uniform(1, 3) * sigma;
        const int steps = 1 + int(rng.uniform() * 3);
        std::vector<P> flick;
        for (int k = 1; k <= steps; ++k)
            flick.push_back(
                {end.x + std::cos(a) * len * k / steps, end.y + std::sin(a) * len * k / steps});
        if (atStart)
            samples.insert(samples.begin(), flick.rbegin(), flick.rend());
        else
            samples.insert(samples.end(), flick.begin(), flick.end());
    };
    hook(true);
    hook(false);
    // Pixels of the surface, clamped to its rectangle as the surface does.
    for (const P& p : samples) {
        const double x = std::clamp(std::round(p.x * BoxPixels) / BoxPixels, 0.0, 1.0);
        const double y = std::clamp(std::round(p.y * BoxPixels) / BoxPixels, 0.0, 1.0);
        if (!out.points.empty() && out.points.back().x == float(x) &&
            out.points.back().y == float(y))
            continue;
        out.points.push_back({float(x), float(y)});
    }
    return out;
}

float PassingScore(const StrokeLine& expected) {
    const int m = std::clamp(int(expected.points.size()), 2, 20);
    return 0.87f - 0.05f * float(m - 2) / 18.0f;
}

struct Options {
    std::string patterns;
    int variants = 40;
    std::uint64_t seed = 1;
    bool raw = false;
    bool fragmentRule = true;
};

// The drawing phase's judgement of one stroke while stroke `expected` of the letter is due.
struct Judge {
    const Letter& letter;
    const Options& opt;
    Recogniser fixed;
    std::vector<Recogniser> free; // one per stroke: the free-shape check's single pattern

    Judge(const Letter& l, const Options& o) : letter(l), opt(o) {
        std::vector<StrokePattern> list;
        const auto& strokes = l.pattern.strokes;
        for (size_t i = 0; i < strokes.size(); ++i) {
            for (int rev = 0; rev < 2; ++rev) {
                StrokePattern p = l.pattern;
                p.useLinesDirections = true;
                StrokeLine s = strokes[i];
                if (rev)
                    std::reverse(s.points.begin(), s.points.end());
                p.strokes = {s};
                p.id = std::to_string(i) + (rev ? "_DirNG" : "_OK");
                list.push_back(std::move(p));
            }
            StrokePattern f = l.pattern;
            f.useLinesDirections = true;
            f.strokes = {strokes[i]};
            f.id = std::to_string(i) + "_PosNG";
            free.emplace_back();
            free.back().SetPatterns({f});
        }
        fixed.SetPatterns(std::move(list));
    }

    // The verdict: a pattern id, "NoMatch", or "SizePos"; score is the best fixed-area score.
    std::string operator()(const StrokeLine& raw, int expected, float& score) {
        const StrokeLine drawn = opt.raw ? raw : FilterInk(raw, 1.0f / float(BoxPixels));
        const StrokeLine& want = letter.pattern.strokes[size_t(expected)];
        const float pass = PassingScore(want);
        const MatchResult r = fixed.Recognise({drawn}, false, false);
        score = r.matched() ? r.score.score(false) : 0.0f;
        if (r.matched() && score >= pass) {
            const std::string id = r.pattern->id;
            if (opt.fragmentRule && id == std::to_string(expected) + "_OK" &&
                IsFragmentOf(drawn, want))
                return "SizePos";
            return id;
        }
        const MatchResult f = free[size_t(expected)].Recognise({drawn}, true, false);
        return f.matched() && f.score.score(false) >= pass ? "SizePos" : "NoMatch";
    }
};

struct Tally {
    int n = 0, ok = 0;
    void add(bool good) { ++n, ok += good; }
    double pct() const { return n ? 100.0 * ok / n : 100.0; }
};

struct Counts {
    Tally correct, reversed, wrong;
    int falseOk = 0, falseOkFragments = 0;
};

bool LoadPatterns(const std::string& dir, std::vector<Letter>& out) {
    QDir d(QString::fromStdString(dir));
    const QStringList files = d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Letter l;
        l.name = name.chopped(5).toStdString();
        l.pattern.id = o.value(QStringLiteral("id")).toString().toStdString();
        l.pattern.useLinesOrder = o.value(QStringLiteral("useLinesOrder")).toBool(true);
        l.pattern.useLinesDirections = o.value(QStringLiteral("useLinesDirections")).toBool(true);
        for (const QJsonValue& sv : o.value(QStringLiteral("strokes")).toArray()) {
            StrokeLine s;
            s.closedLine = sv.toObject().value(QStringLiteral("closedLine")).toBool();
            for (const QJsonValue& pv : sv.toObject().value(QStringLiteral("points")).toArray())
                s.points.push_back(
                    {float(pv.toArray().at(0).toDouble()), float(pv.toArray().at(1).toDouble())});
            l.pattern.strokes.push_back(std::move(s));
        }
        out.push_back(std::move(l));
    }
    return !out.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    opt.patterns = SSEUGI_CONTENT_DIR "/Patterns/Hangul";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--patterns" && i + 1 < argc)
            opt.patterns = argv[++i];
        else if (a == "--variants" && i + 1 < argc)
            opt.variants = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seed" && i + 1 < argc)
            opt.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--raw")
            opt.raw = true;
        else if (a == "--no-fragment-rule")
            opt.fragmentRule = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--patterns DIR] [--variants N] [--seed S] [--raw] "
                         "[--no-fragment-rule]\n",
                         argv[0]);
            return 2;
        }
    }
    std::vector<Letter> letters;
    if (!LoadPatterns(opt.patterns, letters)) {
        std::fprintf(stderr, "no patterns in %s\n", opt.patterns.c_str());
        return 1;
    }

    Counts byClass[SigmaCount][ClassCount], all[SigmaCount];
    struct StrokeRow {
        std::string letter;
        int index;
        Class cls;
        float pass;
        Tally accepted[SigmaCount];
        std::vector<float> scores; // at σ = 0.005
        std::map<std::string, int> misses;
    };
    std::vector<StrokeRow> rows;

    for (size_t li = 0; li < letters.size(); ++li) {
        const Letter& l = letters[li];
        Judge judge(l, opt);
        const int n = int(l.pattern.strokes.size());
        for (int i = 0; i < n; ++i) {
            const StrokeLine& want = l.pattern.strokes[size_t(i)];
            const std::vector<P> path = ToP(want);
            const double len = Length(path);
            std::vector<P> back(path.rbegin(), path.rend());
            StrokeRow row{l.name, i, ClassOf(want), PassingScore(want), {}, {}, {}};
            for (int si = 0; si < SigmaCount; ++si) {
                const double sigma = Sigmas[si];
                Rng rng(opt.seed * 1000003ull + li * 1009ull + std::uint64_t(i) * 101ull +
                        std::uint64_t(si));
                Counts& c = byClass[si][row.cls];
                const int variants = sigma == 0 ? 1 : opt.variants;
                for (int v = 0; v < variants; ++v) {
                    float score = 0;
                    const std::string ok = std::to_string(i) + "_OK";
                    std::string verdict = judge(Draw(path, 0, len, sigma, rng), i, score);
                    const bool good = verdict == ok;
                    c.correct.add(good);
                    all[si].correct.add(good);
                    row.accepted[si].add(good);
                    if (si == 2) {
                        row.scores.push_back(score);
                        if (!good)
                            ++row.misses[verdict];
                    }
                    verdict = judge(Draw(back, 0, len, sigma, rng), i, score);
                    c.reversed.add(verdict == std::to_string(i) + "_DirNG");
                    all[si].reversed.add(verdict == std::to_string(i) + "_DirNG");
                    if (verdict == ok)
                        ++c.falseOk, ++all[si].falseOk;
                    // A fragment: a tenth to a fifth of the stroke, somewhere along it, its ends
                    // where they were meant to be (a piece that runs on is no longer a fragment).
                    const double share = rng.uniform(0.1, 0.2), start = rng.uniform(0, 1 - share);
                    verdict =
                        judge(Draw(path, start * len, (start + share) * len, sigma, rng, false), i,
                              score);
                    if (verdict == ok) {
                        ++c.falseOkFragments, ++all[si].falseOkFragments;
                        if (std::getenv("BENCH_DEBUG"))
                            std::printf("frag %s %d share %.3f start %.3f sigma %.4f\n",
                                        l.name.c_str(), i, share, start, sigma);
                    }
                    // Every other stroke of the letter drawn while this one is due.
                    for (int j = 0; j < n; ++j) {
                        if (j == i)
                            continue;
                        const std::vector<P> other = ToP(l.pattern.strokes[size_t(j)]);
                        verdict = judge(Draw(other, 0, Length(other), sigma, rng), i, score);
                        const bool asDrawn = verdict == std::to_string(j) + "_OK";
                        c.wrong.add(asDrawn);
                        all[si].wrong.add(asDrawn);
                        if (verdict == ok)
                            ++c.falseOk, ++all[si].falseOk;
                    }
                }
            }
            rows.push_back(std::move(row));
        }
    }

    std::printf("patterns=%s variants=%d seed=%llu ink_filter=%s fragment_rule=%s strokes=%zu\n",
                opt.patterns.c_str(), opt.variants, (unsigned long long)opt.seed,
                opt.raw ? "off" : "on", opt.fragmentRule ? "on" : "off", rows.size());
    std::printf("%-11s %-7s %8s %9s %8s %8s %9s\n", "class", "sigma", "correct", "reversed",
                "wrong", "falseOK", "fragOK");
    auto line = [](const char* name, double sigma, const Counts& c) {
        std::printf("%-11s %-7.4g %7.2f%% %8.2f%% %7.2f%% %8d %9d\n", name, sigma, c.correct.pct(),
                    c.reversed.pct(), c.wrong.pct(), c.falseOk, c.falseOkFragments);
    };
    for (int k = 0; k < ClassCount; ++k)
        for (int si = 0; si < SigmaCount; ++si)
            if (byClass[si][k].correct.n)
                line(ClassNames[k], Sigmas[si], byClass[si][k]);
    for (int si = 0; si < SigmaCount; ++si)
        line("overall", Sigmas[si], all[si]);

    std::stable_sort(rows.begin(), rows.end(), [](const StrokeRow& a, const StrokeRow& b) {
        const double ka = a.accepted[2].pct() + a.accepted[4].pct() / 100;
        const double kb = b.accepted[2].pct() + b.accepted[4].pct() / 100;
        return ka < kb;
    });
    std::printf("\nworst strokes (accepted at sigma 0.005 / 0.01, median score at 0.005, "
                "misses at 0.005)\n");
    for (size_t k = 0; k < std::min<size_t>(10, rows.size()); ++k) {
        StrokeRow& r = rows[k];
        std::sort(r.scores.begin(), r.scores.end());
        std::string misses;
        for (const auto& [verdict, count] : r.misses)
            misses += " " + verdict + "x" + std::to_string(count);
        std::printf("%-4s stroke %d %-10s %6.1f%% %6.1f%% median %.3f pass %.3f%s\n",
                    r.letter.c_str(), r.index, ClassNames[r.cls], r.accepted[2].pct(),
                    r.accepted[4].pct(), r.scores.empty() ? 0.0 : r.scores[r.scores.size() / 2],
                    double(r.pass), misses.c_str());
    }
    return 0;
}
