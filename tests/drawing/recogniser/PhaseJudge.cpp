/*
 * Turns pattern strokes into synthetic handwriting, judges drawn strokes against a letter, and
 * reads letters and recorded strokes from JSON. A pattern stroke becomes a polyline through ToP,
 * Draw samples it into a StrokeLine, and Judge or FramedJudge answers with a pattern id, "SizePos"
 * or "NoMatch". Recorded strokes have the same form as drawn ones, so they can take the same path.
 * Draw takes its randomness from the caller's Rng, so adding, removing or reordering a draw
 * changes what a seed gives from there on. Both judges keep a reference to their Letter, which
 * must outlive them.
 */
#include "PhaseJudge.h"

#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/StrokeGeometry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace sseugi::recogniser::quality {

// The state steps by an odd constant and wraps at 64 bits, so it passes through all 2^64 values
// before repeating; the shifts and multiplications only scramble what is returned.
std::uint64_t Rng::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::normal() {
    // uniform() can return 0, whose logarithm is infinite, hence the floor. Each call uses up two
    // draws, u before v, and keeps nothing for the next call.
    const double u = std::max(uniform(), 1e-300), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * v);
}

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
    // Repeating the first point makes the closing segment count in Length and lets At walk along
    // it.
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
    // A path is straight when its ends are nearly as far apart as it is long. Two legs of 0.5 at a
    // right angle give a chord of 0.707 against a length of 1, so they go on to the angle test. An
    // open stroke needs at least one point here.
    if (chord > 0.98 * len)
        return len < 0.15 ? Tick : len < 0.4 ? ShortLine : LongLine;
    double sharpest = 0;
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
        const double a1 = std::atan2(pts[k].y - pts[k - 1].y, pts[k].x - pts[k - 1].x);
        const double a2 = std::atan2(pts[k + 1].y - pts[k].y, pts[k + 1].x - pts[k].x);
        double d = std::fabs(a2 - a1) * 180 / Pi;
        // Directions wrap at 180 degrees: 170 and -170 differ by 340 as numbers but by a turn of
        // only 20.
        if (d > 180)
            d = 360 - d;
        sharpest = std::max(sharpest, d);
    }
    // Only the turn between neighbouring segments counts, so a bend spread over many small turns
    // of up to 30 degrees each stays a Curve, however far it turns in all.
    return sharpest > 30 ? Corner : Curve;
}

// Point at arc length s along a polyline (clamped to its ends; beyond them along the end
// tangents, so that an end can run on).
P At(const std::vector<P>& pts, double s) {
    if (pts.size() < 2)
        return pts.front();
    if (s <= 0) {
        const double l = std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
        // s is not positive here, so -s / l moves backwards from the first point: on a path from
        // (0, 0) to (1, 0), s = -0.1 gives x = -0.1.
        return l > 0 ? P{pts[0].x + (pts[0].x - pts[1].x) * -s / l,
                         pts[0].y + (pts[0].y - pts[1].y) * -s / l}
                     : pts[0];
    }
    for (size_t k = 1; k < pts.size(); ++k) {
        const double l = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
        // The last segment takes whatever length remains, so f may exceed 1 and the point runs on
        // past the end: with one segment of length 1, s = 1.1 gives f = 1.1.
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
                bool runOn) {
    StrokeLine out;
    if (sigma == 0) {
        // The clean stroke returns before any random draw, leaving rng as it was, and is not
        // rounded to pixels.
        const int n = 200;
        for (int k = 0; k <= n; ++k) {
            const P p = At(pts, s0 + (s1 - s0) * k / n);
            out.points.push_back({float(p.x), float(p.y)});
        }
        return out;
    }
    // Ends that run on or stop short.
    const double runOnBy = runOn ? 4 * sigma : 0.0;
    // With runOn false the range is empty but both draws still happen, so the placement that
    // follows gets the same random values either way.
    s0 -= rng.uniform(-runOnBy, runOnBy);
    s1 += rng.uniform(-runOnBy, runOnBy);
    // Two ends that stop short can cross on a short path: from 0 to 0.1 with sigma 0.02, they may
    // land at 0.08 and 0.02. The end is then put at 0.09, so the stroke still runs forwards.
    if (s1 - s0 < 0.01)
        s1 = s0 + 0.01;
    // Placement.
    const double dx = rng.normal() * 2 * sigma, dy = rng.normal() * 2 * sigma;
    const double scale = 1 + rng.normal() * 3 * sigma;
    const double rot = rng.normal() * 300 * sigma * Pi / 180;
    P c{0, 0};
    // The centre is the mean of the whole path's points, even when only a piece from s0 to s1 is
    // drawn, so a fragment turns and scales about the full stroke's centre.
    for (const P& p : pts)
        c.x += p.x / pts.size(), c.y += p.y / pts.size();
    auto place = [&](P p) {
        const double x = (p.x - c.x) * scale, y = (p.y - c.y) * scale;
        return P{c.x + dx + x * std::cos(rot) - y * std::sin(rot),
                 c.y + dy + x * std::sin(rot) + y * std::cos(rot)};
    };
    // Timing and tremor.
    const double speed = rng.uniform(0.6, 1.6), rate = rng.uniform(60, 240);
    // The floor keeps a tiny stroke from collapsing to a couple of samples: 0.05 s at 100 Hz still
    // gives 6.
    const double duration = std::max((s1 - s0) / speed, 0.05);
    double fx[3], fy[3], phx[3], phy[3];
    for (int w = 0; w < 3; ++w) {
        fx[w] = rng.uniform(2, 6), fy[w] = rng.uniform(2, 6);
        phx[w] = rng.uniform(0, 2 * Pi), phy[w] = rng.uniform(0, 2 * Pi);
    }
    // A sine of amplitude a has variance a²/2, here sigma²/3, and the three waves' variances add
    // up to sigma².
    const double amp = sigma * std::sqrt(2.0 / 3.0); // three waves of this give σ in all
    std::vector<P> samples;
    const int count = std::max(2, int(duration * rate) + 1);
    for (int k = 0; k < count; ++k) {
        // The last sample is pinned to the end, since duration * rate is rarely whole: at 50.5
        // there are 51 samples, the one before last at 49 / 50.5 = 0.97 and the last at 1.
        const double t = k + 1 == count ? 1.0 : k / (duration * rate);
        // Rises from 0 to 1 with no speed at either end, so samples crowd there: at t = 0.1 the
        // pen has covered under 1% of the path.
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
        // 180 degrees would go straight back along the stroke; 60 to 150 to either side gives a
        // flick that leaves it at an angle.
        a += (rng.uniform() < 0.5 ? -1 : 1) * rng.uniform(60, 150) * Pi / 180;
        const double len = rng.uniform(1, 3) * sigma;
        const int steps = 1 + int(rng.uniform() * 3);
        std::vector<P> flick;
        for (int k = 1; k <= steps; ++k)
            flick.push_back(
                {end.x + std::cos(a) * len * k / steps, end.y + std::sin(a) * len * k / steps});
        // The flick is built from the stroke's end outwards, so at the start it goes in reversed:
        // the pen lands on its tip and moves towards the stroke.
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
        // Slow parts round to the same pixel many times over, and only the first of such a run is
        // kept. The stored points are floats, so the doubles are narrowed before comparing;
        // otherwise equal pixels would mostly look different.
        if (!out.points.empty() && out.points.back().x == float(x) &&
            out.points.back().y == float(y))
            continue;
        out.points.push_back({float(x), float(y)});
    }
    return out;
}

// Linear between the two limits: 11 points give 0.87 - 0.05 * 9 / 18 = 0.845.
float PassingScore(const StrokeLine& expected) {
    const int m = std::clamp(int(expected.points.size()), 2, 20);
    return 0.87f - 0.05f * float(m - 2) / 18.0f;
}

// Fills `fixed` with a forward and a reversed pattern for each stroke, such as "1_OK" and
// "1_DirNG", and `free` with one recogniser per stroke in stroke order, because operator() indexes
// it by `expected`.
Judge::Judge(const Letter& l, bool raw, bool fragments)
    : letter(l), rawInput(raw), fragmentRule(fragments) {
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

// `expected` must be a valid stroke index. The score is that of the fixed-area match even when the
// free-shape check decides: 0.60 in place and 0.90 free against a pass of 0.87 answers "SizePos"
// with score 0.60.
std::string Judge::operator()(const StrokeLine& raw, int expected, float& score, double boxPixels) {
    const StrokeLine drawn = rawInput ? raw : FilterInk(raw, float(1.0 / boxPixels));
    const StrokeLine& want = letter.pattern.strokes[size_t(expected)];
    const float pass = PassingScore(want);
    const MatchResult r = fixed.Recognise({drawn}, false, false);
    score = r.matched() ? r.score.score(false) : 0.0f;
    if (r.matched() && score >= pass) {
        // The id may name another stroke than the one due, and is returned as it is for the caller
        // to compare. The fragment rule applies only to a forward match of the expected stroke.
        const std::string id = r.pattern->id;
        if (fragmentRule && id == std::to_string(expected) + "_OK" && IsFragmentOf(drawn, want))
            return "SizePos";
        return id;
    }
    const MatchResult f = free[size_t(expected)].Recognise({drawn}, true, false);
    return f.matched() && f.score.score(false) >= pass ? "SizePos" : "NoMatch";
}

FramedJudge::FramedJudge(const Letter& l, bool raw, bool strictArea)
    : letter(l), rawInput(raw), strict(strictArea), judge(l.pattern) {}

// `block` is set only by this constructor, and operator() uses it whenever it is set; `judge` gets
// no pattern here.
FramedJudge::FramedJudge(const Letter& l, const std::vector<int>& letterStarts,
                         const std::vector<LetterSize>& letterSizes, bool raw, bool strictArea)
    : letter(l), rawInput(raw), strict(strictArea),
      block(std::in_place, l.pattern, letterStarts, letterSizes) {}

std::string FramedJudge::operator()(const StrokeLine& raw, int expected,
                                    const std::vector<StrokeLine>& accepted, float& score,
                                    double boxPixels) {
    const float pixel = float(1.0 / boxPixels);
    const StrokeLine drawn = rawInput ? raw : FilterInk(raw, pixel);
    std::vector<StrokeLine> before;
    // Accepted strokes are filtered on each call with the same pixel size as the new one, so that
    // the frame and the stroke are measured alike.
    for (const StrokeLine& a : accepted)
        before.push_back(rawInput ? a : FilterInk(a, pixel));
    const float pass = PassingScore(letter.pattern.strokes[size_t(expected)]);
    const StrokeVerdict v = block ? block->Judge(drawn, expected, before, pass, strict)
                                  : judge.Judge(drawn, expected, before, pass, strict);
    score = v.score;
    if (!v.accepted())
        return "NoMatch";
    // Maps an id such as "3_PosNG" to the answer Judge gives for the same case. The length test
    // also keeps size() - 6 from wrapping on short ids.
    if (v.id.size() > 6 && v.id.compare(v.id.size() - 6, 6, "_PosNG") == 0)
        return "SizePos";
    return v.id;
}

// Letters are appended and the result tells whether `out` holds any, so start with an empty list.
// A file that cannot be opened ends the load, with the letters read before it left in `out`.
bool LoadPatterns(const std::string& dir, std::vector<Letter>& out) {
    QDir d(QString::fromStdString(dir));
    const QStringList files = d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Letter l;
        // Drops the five characters of ".json", leaving the name that RecordedStroke::pattern
        // refers to.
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

// Reads one JSON object per line and stops at the first bad one; the records before it stay in
// `out`.
bool LoadRecorded(const std::string& file, std::vector<RecordedStroke>& out, std::string* error) {
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "cannot read " + file;
        return false;
    }
    int lineNo = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // file.
        ++lineNo;
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QJsonArray strokes = o.value(QStringLiteral("strokes")).toArray();
        RecordedStroke r;
        r.pattern = o.value(QStringLiteral("pattern")).toString().toStdString();
        // The -1 makes a missing index fail the check below instead of passing as stroke 0.
        r.stroke = o.value(QStringLiteral("stroke")).toInt(-1);
        r.expected = o.value(QStringLiteral("strokeIndex")).toInt(-1);
        r.meant = o.value(QStringLiteral("meant")).toString().toStdString();
        r.verdictThen = o.value(QStringLiteral("verdict")).toString().toStdString();
        r.scoreThen = float(o.value(QStringLiteral("score")).toDouble());
        r.boxPixels = o.value(QStringLiteral("boxPixels")).toDouble(BoxPixels);
        // A record may hold several strokes; the last is the one its labels describe.
        if (!strokes.isEmpty())
            for (const QJsonValue& pv : strokes.last().toArray())
                r.drawn.points.push_back(
                    {float(pv.toArray().at(0).toDouble()), float(pv.toArray().at(1).toDouble())});
        // The judges divide by boxPixels, so zero must not get through. The old verdict and score
        // are not required.
        if (r.pattern.empty() || r.stroke < 0 || r.expected < 0 || r.drawn.points.size() < 2 ||
            !(r.boxPixels > 0) ||
            (r.meant != "correct" && r.meant != "reversed" && r.meant != "fragment")) {
            if (error)
                *error = file + ":" + std::to_string(lineNo) + ": not a labelled stroke record";
            return false;
        }
        out.push_back(std::move(r));
    }
    return true;
}

} // namespace sseugi::recogniser::quality
