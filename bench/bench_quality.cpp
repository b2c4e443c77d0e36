// How well the drawing phase judges real-looking strokes of the shipped course. Every stroke of
// every letter is drawn again and again by a seeded model of pointer input and judged exactly as
// the drawing phase judges it: the 2n one-stroke patterns of the letter in the fixed area, the
// stroke's passing score from its point count, the per-stroke score, and the free-shape check for
// a stroke nothing matched. Prints, per stroke class and overall and per noise level:
//   correct   correct strokes accepted
//   reversed  reversed strokes judged reversed
//   wrong     another stroke of the letter judged as the stroke drawn
//   falseOK   wrong strokes and fragments accepted as the expected stroke
// (fragOK: fragments, a tenth to a fifth of the stroke, accepted as it; revFwd: reversed strokes
// taken for a stroke drawn forwards, this one or another), how much of the expected stroke the
// fragments and the correct strokes cover against the fragment check's share, then the ten
// strokes accepted least often; then the syllable case: every stroke of every block of the
// course's example words (their letters' patterns composed into blocks, position variants
// included), drawn at sigma 0.005 and judged in its block, the share accepted beside the letters'
// own (--no-syllables leaves it out).
//
//   sseugi-bench-quality [--patterns DIR] [--variants N] [--seed S] [--raw] [--no-fragment-rule]
//                        [--misses] [--recorded FILE] [--no-syllables]
//
// --recorded judges the strokes of a recorder file labelled with what their writer meant (see
// tests/data/strokes/README.md) and prints how each is judged, instead of the synthetic figures.
// --misses also lists every reversed stroke not judged reversed and every stroke or fragment
// wrongly accepted, with its letter, stroke, noise level, verdict and score.
// --raw leaves out the ink filter of the drawing surface's input path; --no-fragment-rule accepts a
// stroke however short it is (the judgement before the fragment check).
//
// The input model is that of PhaseJudge.h.

#include "BenchTiming.h"
#include "PhaseJudge.h"

#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/StrokeGeometry.h"
#include "hangul/Syllable.h"

#include <QDir>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace sseugi::recogniser;
using namespace sseugi::recogniser::quality;

namespace {

const double Sigmas[] = {0.0, 0.0025, 0.005, 0.0075, 0.01};
// The practice test's score to accept a whole drawing (PracticeDrawManager::ScoreToAccept).
constexpr float PracticeScoreToAccept = 0.8f;
constexpr int SigmaCount = 5;

struct Options {
    std::string patterns;
    int variants = 40;
    std::uint64_t seed = 1;
    bool raw = false;
    bool fragmentRule = true;
    bool misses = false;
    bool strict = false;
    bool timing = false;
    bool syllables = true;
    std::string recorded;
    std::vector<std::string> people;
    bool asRecorded = false; // the people files' labels as they stand, no relabelled strokes
    std::set<int> heldOut{8, 9, 10};
};

struct Tally {
    int n = 0, ok = 0;
    void add(bool good) { ++n, ok += good; }
    double pct() const { return n ? 100.0 * ok / n : 100.0; }
};

struct Counts {
    Tally correct, reversed, wrong;
    int falseOk = 0, falseOkFragments = 0;
    int reversedForward = 0; // reversed strokes taken for a stroke drawn forwards, of any stroke
};

// One row per recorded stroke: what was meant, the stroke that was due, the surface's best match
// when it was drawn (before the drawing phase's fragment check), the drawing phase's judgement of
// it now, and whether that is right.
int judgeRecorded(const Options& opt, const std::vector<Letter>& letters) {
    std::vector<RecordedStroke> strokes;
    std::string error;
    if (!LoadRecorded(opt.recorded, strokes, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::map<std::string, std::unique_ptr<Judge>> judges;
    for (const Letter& l : letters)
        judges[l.name] = std::make_unique<Judge>(l, opt.raw, opt.fragmentRule);
    std::printf("recorded=%s strokes=%zu ink_filter=%s fragment_rule=%s\n", opt.recorded.c_str(),
                strokes.size(), opt.raw ? "off" : "on", opt.fragmentRule ? "on" : "off");
    std::printf("%-4s %6s %-8s %8s %-9s %6s %-9s %6s %s\n", "let", "stroke", "meant", "due", "then",
                "score", "now", "score", "right");
    std::map<std::string, Tally> byMeant;
    for (const RecordedStroke& r : strokes) {
        const auto j = judges.find(r.pattern);
        if (j == judges.end() || r.expected >= int(j->second->letter.pattern.strokes.size())) {
            std::fprintf(stderr, "no pattern %s with stroke %d\n", r.pattern.c_str(), r.expected);
            return 1;
        }
        float score = 0;
        const std::string now = (*j->second)(r.drawn, r.expected, score, r.boxPixels);
        const std::string self = std::to_string(r.stroke);
        const bool right = r.meant == "correct"    ? now == self + "_OK"
                           : r.meant == "reversed" ? now == self + "_DirNG"
                                                   : now != std::to_string(r.expected) + "_OK";
        byMeant[r.meant].add(right);
        byMeant["all"].add(right);
        std::printf("%-4s %6d %-8s %8d %-9s %6.3f %-9s %6.3f %s\n", r.pattern.c_str(), r.stroke,
                    r.meant.c_str(), r.expected, r.verdictThen.c_str(), double(r.scoreThen),
                    now.c_str(), double(score), right ? "yes" : "NO");
    }
    for (const auto& [meant, t] : byMeant)
        std::printf("%-9s judged right %d of %d (%.1f%%)\n", meant.c_str(), t.ok, t.n, t.pct());
    return 0;
}

// A stroke of a letter written by a person, from a file of the recorder's records labelled with
// the writer and what the letter is (the shared strokes' README).
struct PersonStroke {
    std::string pattern, letter, meant, drawing;
    int writer = 0, due = 0, stroke = 0;
    double boxPixels = BoxPixels;
    StrokeLine drawn;
};

bool loadPeople(const std::string& file, std::vector<PersonStroke>& out) {
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        PersonStroke r;
        r.pattern = o.value("pattern").toString().toStdString();
        r.letter = o.value("letter").toString().toStdString();
        r.meant = o.value("meant").toString().toStdString();
        r.drawing = o.value("drawing").toString().toStdString();
        r.writer = o.value("writer").toInt();
        r.due = o.value("strokeIndex").toInt(-1);
        r.stroke = o.value("stroke").toInt(-1);
        r.boxPixels = o.value("boxPixels").toDouble(BoxPixels);
        const QJsonArray strokes = o.value("strokes").toArray();
        if (!strokes.isEmpty())
            for (const QJsonValue& pv : strokes.last().toArray())
                r.drawn.points.push_back(
                    {float(pv.toArray().at(0).toDouble()), float(pv.toArray().at(1).toDouble())});
        if (r.pattern.empty() || r.due < 0 || r.drawn.points.empty())
            continue;
        out.push_back(std::move(r));
    }
    return true;
}

struct PeopleTally {
    int strokes = 0, accepted = 0;          // strokes of standard letters
    int letters = 0, passed = 0;            // standard letters, first try
    int reversed = 0, reversedAccepted = 0; // reversed strokes accepted as the one due
    int reversedForOther = 0; // reversed strokes taken for another stroke drawn forwards (refused)
    int other = 0, otherAccepted = 0;            // another stroke taken for the one due
    int practiceLetters = 0, practicePassed = 0; // standard letters, whole, by the practice test
    std::map<std::string, int> refused;          // verdicts of refused standard strokes
    void add(const PeopleTally& t) {
        strokes += t.strokes, accepted += t.accepted, letters += t.letters, passed += t.passed;
        reversed += t.reversed, reversedAccepted += t.reversedAccepted;
        reversedForOther += t.reversedForOther;
        other += t.other, otherAccepted += t.otherAccepted;
        practiceLetters += t.practiceLetters, practicePassed += t.practicePassed;
        for (const auto& [k, n] : t.refused)
            refused[k] += n;
    }
};

double pct(int a, int n) {
    return n ? 100.0 * a / n : 0.0;
}

// Strokes of the people files whose label a look at the whole letter, drawn stroke by stroke
// beside its pattern, shows to be wrong for the moment the drawing phase judges them: the
// labels come from a distance rule over the whole letter, not from its writer. Each is judged
// as relabelled here; the strokes of another stroke accepted are printed with and without the
// list (--as-recorded leaves it out altogether).
struct Relabel {
    const char* pattern;
    int writer;
    int strokeIndex; // the stroke's place in its writer's order (the stroke due)
    int stroke;      // the pattern stroke it is
    const char* meant;
    const char* why;
};
const Relabel Relabelled[] = {
    {"ya", 2, 1, 1, "correct",
     "the first bar after the vertical, drawn on the upper bar's place; the writer's next bar, "
     "drawn above it, is the misplaced one"},
    {"ya", 8, 1, 1, "correct",
     "the first bar after the vertical, a little low and long but nearer the upper bar's place "
     "than the lower; the writer's next bar lies on the lower one's"},
    {"pp", 9, 0, 0, "correct",
     "a vertical in the first vertical's place, written first; the middle bar it is labelled as "
     "runs across"},
    {"wae", 1, 2, 4, "unclear",
     "the writer's right vertical, judged on a page that holds only the stem, which they drew "
     "last: they wrote the first part's bar and the left vertical as one stroke, and the drawing "
     "phase never has the left vertical due without the bar; with their bar on the page it still "
     "lies nearer the left vertical's place (0.10 in the frame) than the right's (0.16), so at "
     "that moment a teacher takes it for the left vertical, and only the writer's later strokes "
     "show otherwise"},
};

void applyRelabels(std::vector<PersonStroke>& all) {
    for (PersonStroke& r : all)
        for (const Relabel& x : Relabelled)
            if (r.pattern == x.pattern && r.writer == x.writer && r.due == x.strokeIndex) {
                r.stroke = x.stroke;
                r.meant = x.meant;
            }
}

// Every stroke of every letter in the files judged as the drawing phase judges it while its stroke
// is due, with the writer's own strokes before it (those meant as the strokes of the letter, in
// order) accepted on the page: the letter's frame comes from what this writer wrote.
// With `asRecorded`, the figures of the labels as they stand, for `recorded` (nothing printed).
int judgePeople(const Options& opt, const std::vector<Letter>& letters, bool asRecorded = false,
                PeopleTally* recorded = nullptr) {
    std::vector<PersonStroke> all;
    for (const std::string& f : opt.people)
        if (!loadPeople(f, all)) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
    const bool quiet = recorded != nullptr;
    if (!asRecorded)
        applyRelabels(all);
    std::map<std::string, std::unique_ptr<FramedJudge>> judges;
    for (const Letter& l : letters)
        judges[l.name] = std::make_unique<FramedJudge>(l, opt.raw, opt.strict);
    // The writer's strokes of each letter, by the pattern stroke they are.
    std::map<std::pair<std::string, int>, std::map<int, const PersonStroke*>> written;
    // Strokes written out of order count too: the drawing phase would have had them, in order.
    for (const PersonStroke& r : all)
        if (r.meant == "correct" || (r.meant == "other" && r.stroke >= 0))
            if (!written[{r.pattern, r.writer}].count(r.stroke) || r.meant == "correct")
                written[{r.pattern, r.writer}][r.stroke] = &r;
    // So do strokes written backwards: the drawing phase would have had them again, the right way
    // round, about where their writer put them.
    std::deque<PersonStroke> turned;
    for (const PersonStroke& r : all)
        if (r.meant == "reversed" && r.stroke >= 0 &&
            !written[{r.pattern, r.writer}].count(r.stroke)) {
            PersonStroke t = r;
            std::reverse(t.drawn.points.begin(), t.drawn.points.end());
            turned.push_back(std::move(t));
            written[{r.pattern, r.writer}][r.stroke] = &turned.back();
        }

    struct Row {
        std::string letter;
        PeopleTally tuning, held;
    };
    std::map<std::string, Row> rows;
    std::map<std::pair<std::string, int>, bool> standardPassed;
    for (const PersonStroke& r : all) {
        const auto j = judges.find(r.pattern);
        if (j == judges.end() || r.due >= int(j->second->letter.pattern.strokes.size()))
            continue;
        if (r.meant == "unclear")
            continue;
        const auto& mine = written[{r.pattern, r.writer}];
        std::vector<StrokeLine> before;
        for (int k = 0; k < r.due; ++k) {
            const auto it = mine.find(k);
            if (it == mine.end())
                break;
            before.push_back(it->second->drawn);
        }
        float score = 0;
        const std::string verdict = (*j->second)(r.drawn, r.due, before, score, r.boxPixels);
        const std::string due = std::to_string(r.due) + "_OK";
        Row& row = rows[r.pattern];
        row.letter = r.letter;
        PeopleTally& t = opt.heldOut.count(r.writer) ? row.held : row.tuning;
        if (r.meant == "correct" && r.drawing == "standard") {
            ++t.strokes;
            const bool ok = verdict == due;
            t.accepted += ok;
            if (!ok) {
                const auto parsed = verdict.find('_');
                std::string kind = verdict;
                if (parsed != std::string::npos) {
                    const int k = std::atoi(verdict.c_str());
                    kind = (k == r.due ? "self" : "other") + verdict.substr(parsed);
                }
                ++t.refused[kind];
            }
            auto key = std::make_pair(r.pattern, r.writer);
            if (!standardPassed.count(key))
                standardPassed[key] = true;
            standardPassed[key] = standardPassed[key] && ok;
        } else if (r.meant == "reversed") {
            ++t.reversed;
            const bool forwards =
                verdict.size() > 3 && verdict.compare(verdict.size() - 3, 3, "_OK") == 0;
            t.reversedAccepted += verdict == due;
            t.reversedForOther += forwards && verdict != due;
        } else if (r.meant == "other") {
            ++t.other;
            t.otherAccepted += verdict == due;
        }
        if (opt.misses && !quiet &&
            ((r.meant == "other" && verdict == due) ||
             (r.meant == "reversed" && verdict.size() > 3 &&
              verdict.compare(verdict.size() - 3, 3, "_OK") == 0) ||
             (r.meant == "correct" && r.drawing == "standard" && verdict != due)))
            std::printf("miss %-8s %-5s %-4s writer %2d due %d stroke %d before %zu -> %-8s %.3f\n",
                        r.meant.c_str(), r.pattern.c_str(), r.letter.c_str(), r.writer, r.due,
                        r.stroke, before.size(), verdict.c_str(), double(score));
    }
    for (const auto& [key, ok] : standardPassed) {
        PeopleTally& t =
            opt.heldOut.count(key.second) ? rows[key.first].held : rows[key.first].tuning;
        ++t.letters;
        t.passed += ok;
    }
    // The same standard letters drawn whole, as the practice test judges them at its strictest
    // check: in order and direction under the character rule, in the frame the drawing sets
    // (--strict: on the box's own coordinates), with no stroke out of proportion.
    std::map<std::string, std::unique_ptr<Recogniser>> whole;
    for (const auto& [key, ok] : standardPassed) {
        (void)ok;
        const Letter& l = judges.at(key.first)->letter;
        auto& rec = whole[key.first];
        if (!rec) {
            rec = std::make_unique<Recogniser>();
            rec->SetPatterns({l.pattern});
        }
        const auto& mine = written[key];
        std::vector<float> scores;
        for (const StrokeLine& stroke : l.pattern.strokes)
            scores.push_back(PassingScore(stroke));
        std::vector<StrokeLine> drawing;
        for (int k = 0; k < int(l.pattern.strokes.size()) && mine.count(k); ++k)
            drawing.push_back(
                opt.raw ? mine.at(k)->drawn
                        : FilterInk(mine.at(k)->drawn, float(1.0 / mine.at(k)->boxPixels)));
        if (drawing.size() != l.pattern.strokes.size())
            continue;
        std::vector<StrokeLine> placed = drawing;
        if (!opt.strict) {
            const Frame f = LetterFrameOf(l.pattern, drawing, true);
            for (StrokeLine& stroke : placed)
                stroke = ToPattern(stroke, f);
        }
        const MatchResult m = rec->Recognise(placed, false, true);
        bool passed = m.matched() && m.score.score(true) >= PracticeScoreToAccept;
        if (passed && opt.strict) {
            for (std::size_t k = 0; k < drawing.size(); ++k)
                passed = passed && !IsFragmentOf(drawing[k], l.pattern.strokes[k]);
        } else if (passed) {
            passed = judges.at(key.first)->judge.OutOfProportion(drawing, scores) < 0;
        }
        PeopleTally& t =
            opt.heldOut.count(key.second) ? rows[key.first].held : rows[key.first].tuning;
        ++t.practiceLetters;
        t.practicePassed += passed;
        if (opt.misses && !quiet && !passed)
            std::printf("practice miss %-5s writer %2d score %.3f%s\n", key.first.c_str(),
                        key.second, m.matched() ? double(m.score.score(true)) : 0.0,
                        m.matched() && m.score.score(true) >= PracticeScoreToAccept
                            ? " (out of proportion)"
                            : "");
    }

    if (quiet) {
        for (const auto& [name, row] : rows) {
            (void)name;
            recorded[0].add(row.tuning), recorded[0].add(row.held);
            recorded[1].add(row.tuning), recorded[2].add(row.held);
        }
        return 0;
    }
    // The same files as their labels stand, and the relabelled strokes, for the figure without
    // the list.
    PeopleTally asLabelled[3];
    if (!asRecorded) {
        judgePeople(opt, letters, true, asLabelled);
        for (const Relabel& x : Relabelled)
            std::printf("relabelled %-4s writer %2d stroke %d (due %d) as %s %d: %s\n", x.pattern,
                        x.writer, x.strokeIndex, x.strokeIndex, x.meant, x.stroke, x.why);
    }
    std::string held;
    for (int w : opt.heldOut)
        held += (held.empty() ? "" : ",") + std::to_string(w);
    std::printf("people judgement=%s ink_filter=%s held_out_writers=%s labels=%s\n",
                opt.strict ? "strict" : "frame", opt.raw ? "off" : "on", held.c_str(),
                asRecorded ? "as recorded" : "relabelled as listed");
    std::printf("%-6s %-4s %9s %9s %9s %9s  %s\n", "let", "", "firstTry", "strokesOK", "revOK",
                "otherOK", "refused (verdicts)");
    PeopleTally tuning, heldOut, both;
    for (const auto& [name, row] : rows) {
        PeopleTally t = row.tuning;
        t.add(row.held);
        std::string refused;
        for (const auto& [k, n] : t.refused)
            refused += " " + k + "x" + std::to_string(n);
        std::printf("%-6s %-4s %5d/%-3d %5d/%-3d %5d/%-3d %5d/%-3d %s\n", name.c_str(),
                    row.letter.c_str(), t.passed, t.letters, t.accepted, t.strokes,
                    t.reversedAccepted, t.reversed, t.otherAccepted, t.other, refused.c_str());
        tuning.add(row.tuning);
        heldOut.add(row.held);
        both.add(t);
    }
    auto goals = [&](const char* name, const PeopleTally& t, const PeopleTally& labelled) {
        std::printf("%s:\n", name);
        std::printf("  strokes of standard letters accepted   %6.1f%%  (%d of %d)  goal >= 90%%\n",
                    pct(t.accepted, t.strokes), t.accepted, t.strokes);
        std::printf("  standard letters passed on first try   %6.1f%%  (%d of %d)  goal >= 75%%\n",
                    pct(t.passed, t.letters), t.passed, t.letters);
        std::printf("  standard letters the practice test takes %4.1f%%  (%d of %d)  no goal; "
                    "the same letters drawn whole\n",
                    pct(t.practicePassed, t.practiceLetters), t.practicePassed, t.practiceLetters);
        std::printf("  reversed strokes accepted as the one due %4d   (of %d)    goal 0\n",
                    t.reversedAccepted, t.reversed);
        std::printf("  reversed strokes taken for another one %6d   (of %d)    refused, as that "
                    "stroke\n",
                    t.reversedForOther, t.reversed);
        // The goal stands beside both figures: the list is a reading of the strokes, and other
        // readers' labels are taken as recorded.
        const auto goal = [](int accepted, int of) {
            return pct(accepted, of) <= 0.2 ? "met" : "NOT met";
        };
        std::printf(
            "  strokes of another stroke accepted     %6.2f%%  (%d of %d)  goal <= 0.2%%  %s\n",
            pct(t.otherAccepted, t.other), t.otherAccepted, t.other,
            goal(t.otherAccepted, t.other));
        if (!asRecorded)
            std::printf(
                "  the same, labels as recorded           %6.2f%%  (%d of %d)  goal <= 0.2%%  "
                "%s  (without the relabelled strokes' list)\n",
                pct(labelled.otherAccepted, labelled.other), labelled.otherAccepted, labelled.other,
                goal(labelled.otherAccepted, labelled.other));
        std::string refused;
        for (const auto& [k, n] : t.refused)
            refused += " " + k + "x" + std::to_string(n);
        std::printf("  refused standard strokes:%s\n", refused.c_str());
    };
    goals("all writers", both, asLabelled[0]);
    goals("tuning writers", tuning, asLabelled[1]);
    goals("held-out writers", heldOut, asLabelled[2]);
    return 0;
}

// The distinct spoken example words of the Hangul letters' records in dir, in file order.
std::vector<std::u32string> exampleWords(const std::string& dir) {
    std::vector<std::u32string> words;
    std::set<std::u32string> seen;
    const QDir d(QString::fromStdString(dir));
    for (const QString& name : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        for (int k = 1; k <= 4; ++k) {
            const QString w =
                o.value(QStringLiteral("spokenExample%1_Hangul").arg(k)).toString().trimmed();
            const std::u32string word = sseugi::hangul::fromUtf8(w.toStdString());
            if (!word.empty() && seen.insert(word).second)
                words.push_back(word);
        }
    }
    return words;
}

// Every stroke of every block of every example word, drawn as the letters' strokes are at sigma
// 0.005 and judged as the drawing phase judges a stroke of its letter: the block's composed
// pattern is the letter, the strokes before the one due accepted on their spots. Prints the share
// accepted beside the letters' own share at the same noise (goal: no worse), and the strokes of
// blocks accepted least often, by the letter they belong to.
void judgeSyllables(const Options& opt, const std::vector<Letter>& letters, const Tally& alone) {
    using namespace sseugi::hangul;
    PatternsByName plain, variants;
    for (const Letter& l : letters)
        plain[l.name] = l.pattern;
    std::vector<Letter> variantLetters;
    if (LoadPatterns(opt.patterns + "/Variants", variantLetters))
        for (const Letter& l : variantLetters)
            variants["Variants/" + l.name] = l.pattern;
    const PatternSource source = folderSource(plain, variants);
    const std::vector<std::u32string> words =
        exampleWords(opt.patterns + "/../../Characters/Hangul");
    constexpr int SigmaIndex = 2;
    const double sigma = Sigmas[SigmaIndex];
    struct Row {
        std::string where; // "가 ㄱ stroke 0"
        Tally accepted;
        std::map<std::string, int> misses; // the verdicts of the strokes refused
    };
    std::vector<Row> rows;
    Tally all;
    int blocks = 0, fromVariants = 0;
    std::uint64_t wordIndex = 0;
    for (const std::u32string& word : words) {
        ++wordIndex;
        for (std::size_t ci = 0; ci < word.size(); ++ci) {
            const std::optional<BlockPattern> block = composeBlock(word[ci], source);
            if (!block || !block->missing.empty()) {
                std::printf("syllable %s cannot be composed\n", toUtf8(word[ci]).c_str());
                continue;
            }
            ++blocks;
            const Letter asLetter{toUtf8(word[ci]), block->pattern};
            std::vector<int> letterStarts;
            std::vector<LetterSize> letterSizes;
            for (const BlockStrokes& part : block->letters) {
                letterStarts.push_back(part.firstStroke);
                const Region& r = block->block.letters[std::size_t(part.letter)].region;
                letterSizes.push_back({float(r.w), float(r.h)});
            }
            // As the words' area judges a block: its stroke's own letter first.
            FramedJudge framed(asLetter, letterStarts, letterSizes, opt.raw, opt.strict);
            for (const BlockStrokes& part : block->letters) {
                fromVariants += part.fromVariant;
                const PlacedLetter& placed = block->block.letters[std::size_t(part.letter)];
                for (int i = part.firstStroke; i < part.firstStroke + part.strokeCount; ++i) {
                    const std::vector<P> path = ToP(block->pattern.strokes[std::size_t(i)]);
                    const double len = Length(path);
                    const std::vector<StrokeLine> before(block->pattern.strokes.begin(),
                                                         block->pattern.strokes.begin() + i);
                    Rng rng(opt.seed * 7000003ull + wordIndex * 1009ull + ci * 131ull +
                            std::uint64_t(i));
                    Row row{asLetter.name + " " + toUtf8(placed.jamo) + " stroke " +
                                std::to_string(i - part.firstStroke) +
                                (part.fromVariant ? " (variant)" : ""),
                            {},
                            {}};
                    for (int v = 0; v < opt.variants; ++v) {
                        float score = 0;
                        const StrokeLine drawn = Draw(path, 0, len, sigma, rng);
                        const std::string verdict = framed(drawn, i, before, score);
                        const bool good = verdict == std::to_string(i) + "_OK";
                        if (!good)
                            ++row.misses[verdict];
                        row.accepted.add(good);
                        all.add(good);
                    }
                    rows.push_back(std::move(row));
                }
            }
        }
    }
    std::printf("\nsyllables: %zu example words, %d blocks (%d letters from a position variant), "
                "%zu strokes, %d drawings at sigma %.4g\n",
                words.size(), blocks, fromVariants, rows.size(), all.n, sigma);
    // With counts: at these rates two decimals hide a miss in ten thousand.
    std::printf("correct strokes accepted: syllables %.3f%% (%d of %d)  letters alone %.3f%% (%d "
                "of %d)  goal: no worse %s\n",
                all.pct(), all.ok, all.n, alone.pct(), alone.ok, alone.n,
                all.pct() + 1e-9 >= alone.pct() ? "met" : "MISSED");
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.accepted.pct() < b.accepted.pct();
    });
    std::printf("block strokes accepted least often at sigma %.4g\n", sigma);
    for (std::size_t k = 0; k < std::min<std::size_t>(10, rows.size()); ++k) {
        std::string misses;
        for (const auto& [verdict, count] : rows[k].misses)
            misses += " " + verdict + "x" + std::to_string(count);
        std::printf("  %-28s %6.1f%%%s\n", rows[k].where.c_str(), rows[k].accepted.pct(),
                    misses.c_str());
    }
}

} // namespace

// The whole per-stroke judgement of the drawing phase (ink filter included) on the longest stroke
// of the course, drawn by the input model at sigma 0.005 on a 300 px box, with the strokes before
// it accepted; and its parts: the ink filter, the recogniser on the letter's 2n one-stroke
// patterns, the rest of the letter's judgement (frame, length rules, parallel strokes). Each is
// the least mean of several blocks, so that a machine busy with other work shows what a call
// costs; the first stroke of a letter also prepares its patterns, timed on its own.
int timeJudgement(const std::vector<Letter>& letters) {
    const Letter* longest = nullptr;
    int index = 0;
    double most = 0;
    for (const Letter& l : letters)
        for (int i = 0; i < int(l.pattern.strokes.size()); ++i) {
            const double len = Length(ToP(l.pattern.strokes[size_t(i)]));
            if (len > most)
                most = len, longest = &l, index = i;
        }
    if (!longest)
        return 1;
    Rng rng(3);
    const std::vector<P> path = ToP(longest->pattern.strokes[size_t(index)]);
    const StrokeLine drawn = Draw(path, 0, most, 0.005, rng);
    // The app filters the accepted strokes once, when they are accepted.
    const std::vector<StrokeLine> before(longest->pattern.strokes.begin(),
                                         longest->pattern.strokes.begin() + index);
    const float pixel = float(1.0 / BoxPixels);
    const float pass = PassingScore(longest->pattern.strokes[size_t(index)]);
    constexpr double Budget = 600;
    constexpr int Blocks = 40;
    using sseugi::bench::BestTimePerCall;
    const double filterMs = BestTimePerCall(Budget, Blocks, [&] {
        volatile size_t n = FilterInk(drawn, pixel).points.size();
        (void)n;
    });
    LetterJudge judge(longest->pattern);
    std::string verdict;
    const double wholeMs = BestTimePerCall(Budget, Blocks, [&] {
        verdict = judge.Judge(FilterInk(drawn, pixel), index, before, pass, false).id;
    });
    const StrokeLine filtered = FilterInk(drawn, pixel);
    const double judgeMs = BestTimePerCall(Budget, Blocks, [&] {
        volatile bool ok = judge.Judge(filtered, index, before, pass, false).accepted();
        (void)ok;
    });
    Recogniser fixedOnly;
    fixedOnly.SetPatterns(judge.strokePatterns());
    const double recogniseMs = BestTimePerCall(Budget, Blocks, [&] {
        volatile int k = fixedOnly.Recognise({filtered}, false, false).patternIndex;
        (void)k;
    });
    const double firstMs = BestTimePerCall(Budget, Blocks, [&] {
        LetterJudge fresh(longest->pattern);
        volatile bool ok =
            fresh.Judge(FilterInk(drawn, pixel), index, before, pass, false).accepted();
        (void)ok;
    });
    // The app prepares a letter's patterns ahead, on the worker, when the letter is set: the
    // preparation on its own, and the first stroke's judgement after it.
    double aheadMs = 0, preparedFirstMs = 0;
    for (int b = 0; b < Blocks; ++b) {
        constexpr int Judges = 8;
        std::vector<LetterJudge> fresh;
        fresh.reserve(Judges);
        for (int j = 0; j < Judges; ++j)
            fresh.emplace_back(longest->pattern);
        const auto t0 = sseugi::bench::Clock::now();
        for (LetterJudge& j : fresh)
            j.PrepareAhead();
        const auto t1 = sseugi::bench::Clock::now();
        for (LetterJudge& j : fresh) {
            volatile bool ok =
                j.Judge(FilterInk(drawn, pixel), index, before, pass, false).accepted();
            (void)ok;
        }
        const auto t2 = sseugi::bench::Clock::now();
        const double ahead = sseugi::bench::Milliseconds(t1 - t0) / Judges;
        const double first = sseugi::bench::Milliseconds(t2 - t1) / Judges;
        if (b == 0 || ahead < aheadMs)
            aheadMs = ahead;
        if (b == 0 || first < preparedFirstMs)
            preparedFirstMs = first;
    }
    std::printf("longest stroke: %s stroke %d, length %.3f box, %zu points drawn -> %s\n",
                longest->name.c_str(), index, most, drawn.points.size(), verdict.c_str());
    std::printf("  ink filter                                  %6.1f us\n", filterMs * 1000);
    std::printf("  recogniser on the letter's 2n patterns      %6.1f us\n", recogniseMs * 1000);
    std::printf("  the letter's judgement after the filter     %6.1f us\n", judgeMs * 1000);
    std::printf("whole per-stroke judgement, filter included   %6.1f us  goal <= 25 us  %s\n",
                wholeMs * 1000, wholeMs * 1000 <= 25 ? "met" : "NOT met");
    std::printf("first stroke of a letter, patterns prepared   %6.1f us  (once a letter)\n",
                firstMs * 1000);
    std::printf("  its patterns prepared ahead (on the worker) %6.1f us  (as the letter is set)\n",
                aheadMs * 1000);
    std::printf("first stroke after the preparation ahead      %6.1f us  goal <= 25 us  %s\n",
                preparedFirstMs * 1000, preparedFirstMs * 1000 <= 25 ? "met" : "NOT met");
    // A first stroke with no frame is also held against the shapes of its letter's other strokes,
    // which a letter of one stroke (the longest above) has none of: the longest first stroke of a
    // letter of several.
    const Letter* many = nullptr;
    double longestFirst = 0;
    for (const Letter& l : letters) {
        if (l.pattern.strokes.size() < 2)
            continue;
        const double len = Length(ToP(l.pattern.strokes.front()));
        if (len > longestFirst)
            many = &l, longestFirst = len;
    }
    if (many) {
        const StrokeLine first =
            Draw(ToP(many->pattern.strokes.front()), 0, longestFirst, 0.005, rng);
        const float firstPass = PassingScore(many->pattern.strokes.front());
        LetterJudge manyJudge(many->pattern);
        manyJudge.PrepareAhead();
        std::string firstVerdict;
        const double manyMs = BestTimePerCall(Budget, Blocks, [&] {
            firstVerdict = manyJudge.Judge(FilterInk(first, pixel), 0, {}, firstPass, false).id;
        });
        std::printf("first stroke of %s (%zu strokes), filter included %5.1f us  goal <= 25 us  %s"
                    "  -> %s\n",
                    many->name.c_str(), many->pattern.strokes.size(), manyMs * 1000,
                    manyMs * 1000 <= 25 ? "met" : "NOT met", firstVerdict.c_str());
    }
    return 0;
}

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
        else if (a == "--misses")
            opt.misses = true;
        else if (a == "--recorded" && i + 1 < argc)
            opt.recorded = argv[++i];
        else if (a == "--people" && i + 1 < argc)
            opt.people.push_back(argv[++i]);
        else if (a == "--as-recorded")
            opt.asRecorded = true;
        else if (a == "--hold-out" && i + 1 < argc) {
            opt.heldOut.clear();
            for (const char* p = argv[++i]; *p;) {
                opt.heldOut.insert(std::atoi(p));
                while (*p && *p != ',')
                    ++p;
                if (*p == ',')
                    ++p;
            }
        } else if (a == "--strict")
            opt.strict = true;
        else if (a == "--timing")
            opt.timing = true;
        else if (a == "--no-syllables")
            opt.syllables = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--patterns DIR] [--variants N] [--seed S] [--raw] "
                         "[--no-fragment-rule] [--misses] [--recorded FILE] [--people FILE]... "
                         "[--as-recorded] "
                         "[--hold-out W,W,...] [--strict] [--timing] [--no-syllables]\n",
                         argv[0]);
            return 2;
        }
    }
    std::vector<Letter> letters;
    if (!LoadPatterns(opt.patterns, letters)) {
        std::fprintf(stderr, "no patterns in %s\n", opt.patterns.c_str());
        return 1;
    }
    if (!opt.recorded.empty())
        return judgeRecorded(opt, letters);
    if (!opt.people.empty())
        return judgePeople(opt, letters, opt.asRecorded);
    if (opt.timing)
        return timeJudgement(letters);

    Counts byClass[SigmaCount][ClassCount], all[SigmaCount];
    // How much of the expected stroke the drawn one covers (CoveredShare, after the ink filter):
    // the most a fragment covers and the least a correct stroke does, against FragmentLengthShare.
    double fragmentShareMax[SigmaCount] = {}, correctShareMin[SigmaCount];
    std::fill(std::begin(correctShareMin), std::end(correctShareMin), 1e9);
    auto share = [&](const StrokeLine& drawn, const StrokeLine& want) {
        return CoveredShare(opt.raw ? drawn : FilterInk(drawn, float(1.0 / BoxPixels)), want);
    };
    struct StrokeRow {
        std::string letter;
        int index;
        Class cls;
        float pass;
        Tally accepted[SigmaCount];
        std::vector<float> scores;                       // at σ = 0.005
        std::map<std::string, int> misses, missesAtMost; // at 0.005 and at 0.01
    };
    std::vector<StrokeRow> rows;
    std::vector<std::string> missList;
    auto noteMiss = [&](const char* what, const std::string& letter, int stroke, double sigma,
                        const std::string& verdict, float score) {
        if (!opt.misses)
            return;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%-9s %-4s stroke %d sigma %-6.4g -> %-8s score %.3f", what,
                      letter.c_str(), stroke, sigma, verdict.c_str(), double(score));
        missList.emplace_back(buf);
    };

    for (size_t li = 0; li < letters.size(); ++li) {
        const Letter& l = letters[li];
        // The drawing phase's judgement, the strokes before the one due drawn on their spots;
        // --no-fragment-rule judges as before the fragment check, in the fixed area.
        Judge fixedJudge(l, opt.raw, opt.fragmentRule);
        FramedJudge framed(l, opt.raw, opt.strict);
        auto judge = [&](const StrokeLine& drawn, int expected, float& score) {
            if (!opt.fragmentRule)
                return fixedJudge(drawn, expected, score);
            std::vector<StrokeLine> before(l.pattern.strokes.begin(),
                                           l.pattern.strokes.begin() + expected);
            return framed(drawn, expected, before, score);
        };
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
                    const StrokeLine drawn = Draw(path, 0, len, sigma, rng);
                    std::string verdict = judge(drawn, i, score);
                    const bool good = verdict == ok;
                    correctShareMin[si] = std::min(correctShareMin[si], share(drawn, want));
                    c.correct.add(good);
                    all[si].correct.add(good);
                    row.accepted[si].add(good);
                    if (si == 2) {
                        row.scores.push_back(score);
                        if (!good)
                            ++row.misses[verdict];
                    }
                    if (si == SigmaCount - 1 && !good)
                        ++row.missesAtMost[verdict];
                    verdict = judge(Draw(back, 0, len, sigma, rng), i, score);
                    const bool judgedReversed = verdict == std::to_string(i) + "_DirNG";
                    c.reversed.add(judgedReversed);
                    all[si].reversed.add(judgedReversed);
                    if (!judgedReversed)
                        noteMiss("reversed", l.name, i, sigma, verdict, score);
                    if (verdict == ok)
                        ++c.falseOk, ++all[si].falseOk;
                    if (verdict.size() > 3 && verdict.compare(verdict.size() - 3, 3, "_OK") == 0)
                        ++c.reversedForward, ++all[si].reversedForward;
                    // A fragment: a tenth to a fifth of the stroke, somewhere along it, its ends
                    // where they were meant to be (a piece that runs on is no longer a fragment).
                    const double pieceShare = rng.uniform(0.1, 0.2),
                                 start = rng.uniform(0, 1 - pieceShare);
                    const StrokeLine piece =
                        Draw(path, start * len, (start + pieceShare) * len, sigma, rng, false);
                    verdict = judge(piece, i, score);
                    fragmentShareMax[si] = std::max(fragmentShareMax[si], share(piece, want));
                    if (verdict == ok) {
                        ++c.falseOkFragments, ++all[si].falseOkFragments;
                        noteMiss("fragment", l.name, i, sigma, verdict, score);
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
                        if (verdict == ok) {
                            ++c.falseOk, ++all[si].falseOk;
                            noteMiss("wrong", l.name, j, sigma, verdict, score);
                        }
                    }
                }
            }
            rows.push_back(std::move(row));
        }
    }

    // Other letters' strokes: every stroke of every other letter, drawn where that letter has it,
    // while each stroke of each letter is due (its strokes before it on their spots). The measure
    // counts the strokes a teacher would refuse as not the stroke due: plainly another stroke.
    // One is left out as the stroke due written a little off, which the judgement is right to
    // take (the first stroke is forgiven a band of size and place, later ones a narrower one, and
    // it is then answered on its length) when it is all of:
    // - the same shape, the same way round: its points, on average, within ShapeShare of its
    //   length of the stroke due moved and sized onto it (a least squares fit, no turn);
    // - not much shorter or longer: at least a fragment's share (FragmentLengthShare) and at
    //   most twice its length (a stem, StemEndsOf, up to StemStretch, as people write a vowel's
    //   stem long);
    // - not clearly elsewhere: its middle within CrossPlace of the box of the middle of the
    //   stroke due in the letter (ㅑ's lower bar is 0.22 below its upper one), FirstPlace for the
    //   first stroke, which people write up to a quarter of the box off centre; a long stem by
    //   its end at the bar, since a stem runs on away from it.
    // These are the limits within which the people's letters (the shared people files) have
    // strokes a teacher passes: they write strokes a third of their length in the frame of the
    // strokes before them, and first strokes 0.26 off their place. Everything beyond is another
    // shape, another way round, much longer or shorter, or clearly elsewhere. The earlier
    // measure left out only strokes of the same shape sized within the band itself and within
    // 0.2 of their place; it counted a bar 1.5 times as long in the same place, the stroke due
    // drawn long (a size error at most), as another stroke. Both figures are printed.
    const double CrossSigmas[] = {0.005, 0.01};
    constexpr double CrossPlace = 0.2, FirstPlace = 0.3, ShapeShare = 0.1;
    Tally crossAccepted[2], crossAcceptedBand[2];
    int sameStroke = 0, sameStrokeBand = 0;
    const int crossVariants = std::max(1, opt.variants / 10);
    // The mean distance of theirs from want sized by `scale` about the middles, and the middles'
    // distance.
    struct Fit {
        double scale = 1, residual = 0, offset = 0;
    };
    auto fitOnto = [](const StrokeLine& theirs, const StrokeLine& want, bool freeScale) {
        const Polyline rt = Resample(SanitisePoints(theirs.points)),
                       rw = Resample(SanitisePoints(want.points));
        const double n = double(rt.size());
        double tx = 0, ty = 0, wx = 0, wy = 0;
        for (std::size_t k = 0; k < rt.size(); ++k)
            tx += rt[k].x / n, ty += rt[k].y / n, wx += rw[k].x / n, wy += rw[k].y / n;
        Fit f;
        if (freeScale) {
            double cov = 0, var = 0;
            for (std::size_t k = 0; k < rt.size(); ++k) {
                cov += (rw[k].x - wx) * (rt[k].x - tx) + (rw[k].y - wy) * (rt[k].y - ty);
                var += (rw[k].x - wx) * (rw[k].x - wx) + (rw[k].y - wy) * (rw[k].y - wy);
            }
            f.scale = var > 1e-9 ? cov / var : 1.0;
        } else {
            const Frame band = FitFrame({{theirs, want}});
            f.scale = band.scale;
        }
        for (std::size_t k = 0; k < rt.size(); ++k)
            f.residual += std::hypot(rt[k].x - tx - f.scale * (rw[k].x - wx),
                                     rt[k].y - ty - f.scale * (rw[k].y - wy)) /
                          n;
        f.offset = std::hypot(tx - wx, ty - wy);
        return f;
    };
    // The earlier measure: within the band's scale.
    auto sameWithinBand = [&](const StrokeLine& theirs, const StrokeLine& want, const Band& band) {
        if (theirs.closedLine != want.closedLine)
            return false;
        const Fit f = fitOnto(theirs, want, false);
        return f.scale >= band.minScale && f.scale <= band.maxScale && f.offset <= CrossPlace &&
               f.residual < 0.05;
    };
    auto aLittleOff = [&](const StrokeLine& theirs, const StrokeLine& want, StemEnd stem,
                          bool first) {
        if (theirs.closedLine != want.closedLine || theirs.points.size() < 2)
            return false;
        const Fit f = fitOnto(theirs, want, true);
        const double ratio = StrokeLength(theirs) / StrokeLength(want);
        const bool longStem = stem != StemEnd::None && ratio > 1;
        if (f.residual >= ShapeShare * f.scale * StrokeLength(want) ||
            ratio < double(FragmentLengthShare) || ratio > (longStem ? StemStretch : 2.0))
            return false;
        const double place = first ? FirstPlace : CrossPlace;
        if (!longStem)
            return f.offset <= place;
        const Point anchor = stem == StemEnd::Start ? want.points.front() : want.points.back();
        const Point a = theirs.points.front(), b = theirs.points.back();
        return std::min(std::hypot(a.x - anchor.x, a.y - anchor.y),
                        std::hypot(b.x - anchor.x, b.y - anchor.y)) <= place;
    };
    std::vector<std::string> crossMisses;
    for (std::size_t li = 0; li < letters.size(); ++li) {
        const Letter& l = letters[li];
        FramedJudge framed(l, opt.raw, opt.strict);
        const std::vector<StemEnd> stems = StemEndsOf(l.pattern);
        for (int i = 0; i < int(l.pattern.strokes.size()); ++i) {
            const StrokeLine& want = l.pattern.strokes[size_t(i)];
            const std::vector<StrokeLine> before(l.pattern.strokes.begin(),
                                                 l.pattern.strokes.begin() + i);
            const std::string ok = std::to_string(i) + "_OK";
            for (std::size_t mi = 0; mi < letters.size(); ++mi) {
                if (mi == li)
                    continue;
                const Letter& m = letters[mi];
                for (int j = 0; j < int(m.pattern.strokes.size()); ++j) {
                    const StrokeLine& theirs = m.pattern.strokes[size_t(j)];
                    const bool inBand =
                        sameWithinBand(theirs, want, i == 0 ? FirstBand : LaterBand);
                    const bool littleOff = aLittleOff(theirs, want, stems[std::size_t(i)], i == 0);
                    sameStrokeBand += inBand;
                    sameStroke += littleOff;
                    if (inBand && littleOff)
                        continue;
                    const std::vector<P> path = ToP(theirs);
                    for (int si = 0; si < 2; ++si) {
                        Rng rng(opt.seed * 7919ull + li * 104729ull + mi * 1009ull +
                                std::uint64_t(i) * 101ull + std::uint64_t(j) * 11ull +
                                std::uint64_t(si));
                        for (int v = 0; v < crossVariants; ++v) {
                            float score = 0;
                            const std::string verdict =
                                framed(Draw(path, 0, Length(path), CrossSigmas[si], rng), i, before,
                                       score);
                            if (!inBand)
                                crossAcceptedBand[si].add(verdict == ok);
                            if (littleOff)
                                continue;
                            crossAccepted[si].add(verdict == ok);
                            if (verdict == ok && opt.misses) {
                                char buf[160];
                                const Fit f = fitOnto(theirs, want, true);
                                std::snprintf(buf, sizeof buf,
                                              "%-4s stroke %d taken for %-4s stroke %d sigma "
                                              "%.3g score %.3f (length %.2f, off %.2f, shape "
                                              "%.3f)",
                                              m.name.c_str(), j, l.name.c_str(), i, CrossSigmas[si],
                                              double(score),
                                              double(StrokeLength(theirs) / StrokeLength(want)),
                                              f.offset, f.residual);
                                crossMisses.emplace_back(buf);
                            }
                        }
                    }
                }
            }
        }
    }

    std::printf("patterns=%s variants=%d seed=%llu ink_filter=%s fragment_rule=%s strokes=%zu\n",
                opt.patterns.c_str(), opt.variants, (unsigned long long)opt.seed,
                opt.raw ? "off" : "on", opt.fragmentRule ? "on" : "off", rows.size());
    std::printf("%-11s %-7s %8s %9s %8s %8s %9s %7s\n", "class", "sigma", "correct", "reversed",
                "wrong", "falseOK", "fragOK", "revFwd");
    auto line = [](const char* name, double sigma, const Counts& c) {
        std::printf("%-11s %-7.4g %7.2f%% %8.2f%% %7.2f%% %8d %9d %7d\n", name, sigma,
                    c.correct.pct(), c.reversed.pct(), c.wrong.pct(), c.falseOk, c.falseOkFragments,
                    c.reversedForward);
    };
    for (int k = 0; k < ClassCount; ++k)
        for (int si = 0; si < SigmaCount; ++si)
            if (byClass[si][k].correct.n)
                line(ClassNames[k], Sigmas[si], byClass[si][k]);
    for (int si = 0; si < SigmaCount; ++si)
        line("overall", Sigmas[si], all[si]);

    // The goals, each beside its figure.
    {
        double worstClass = 101;
        const char* worstName = "";
        for (int k = 0; k < ClassCount; ++k)
            if (byClass[2][k].correct.n && byClass[2][k].correct.pct() < worstClass)
                worstClass = byClass[2][k].correct.pct(), worstName = ClassNames[k];
        auto met = [](bool ok) { return ok ? "met" : "NOT met"; };
        const double at005 = all[2].correct.pct(), at01 = all[4].correct.pct();
        std::printf("\ngoals on the hand-like variants:\n");
        std::printf("  correct strokes accepted at sigma 0.005   %6.2f%%  goal >= 99.5%%  %s\n",
                    at005, met(at005 >= 99.5));
        std::printf("  every class at sigma 0.005, worst (%s) %6.2f%%  goal >= 98%%    %s\n",
                    worstName, worstClass, met(worstClass >= 98));
        std::printf("  correct strokes accepted at sigma 0.01    %6.2f%%  goal >= 97%%    %s\n",
                    at01, met(at01 >= 97));
        for (int si = 0; si < 2; ++si) {
            const double taken =
                100.0 -
                Tally{crossAccepted[si].n, crossAccepted[si].n - crossAccepted[si].ok}.pct();
            std::printf("  other letters' strokes accepted, sigma %.3g %5.2f%%  (%d of %d) goal "
                        "<= 0.1%%  %s\n",
                        CrossSigmas[si], taken, crossAccepted[si].ok, crossAccepted[si].n,
                        met(taken <= 0.1));
        }
        std::printf("  (left out as the stroke due written a little off: %d pairs of strokes)\n",
                    sameStroke);
        for (int si = 0; si < 2; ++si)
            std::printf("  earlier measure (left out only within the band, %d pairs), sigma %.3g "
                        "%5.2f%%  (%d of %d)  no goal\n",
                        sameStrokeBand, CrossSigmas[si],
                        100.0 * crossAcceptedBand[si].ok / std::max(1, crossAcceptedBand[si].n),
                        crossAcceptedBand[si].ok, crossAcceptedBand[si].n);
        std::printf(
            "  wrong strokes and fragments accepted as the stroke due (falseOK), all "
            "sigmas: %d  goal 0  %s\n",
            [&] {
                int n = 0;
                for (int si = 0; si < SigmaCount; ++si)
                    n += all[si].falseOk + all[si].falseOkFragments;
                return n;
            }(),
            met([&] {
                for (int si = 0; si < SigmaCount; ++si)
                    if (all[si].falseOk + all[si].falseOkFragments)
                        return false;
                return true;
            }()));
    }

    std::printf("\nshare of the expected stroke covered (a fragment is under %.3f): fragments at "
                "most, correct strokes at least\n",
                double(FragmentLengthShare));
    for (int si = 0; si < SigmaCount; ++si)
        std::printf("sigma %-7.4g %6.3f %6.3f\n", Sigmas[si], fragmentShareMax[si],
                    correctShareMin[si]);

    std::stable_sort(rows.begin(), rows.end(), [](const StrokeRow& a, const StrokeRow& b) {
        const double ka = a.accepted[2].pct() + a.accepted[4].pct() / 100;
        const double kb = b.accepted[2].pct() + b.accepted[4].pct() / 100;
        return ka < kb;
    });
    std::printf("\nworst strokes (accepted at sigma 0.005 / 0.01, median score at 0.005, "
                "misses at 0.005 | at 0.01)\n");
    for (size_t k = 0; k < std::min<size_t>(10, rows.size()); ++k) {
        StrokeRow& r = rows[k];
        std::sort(r.scores.begin(), r.scores.end());
        std::string misses;
        for (const auto& [verdict, count] : r.misses)
            misses += " " + verdict + "x" + std::to_string(count);
        if (!r.missesAtMost.empty())
            misses += " | at 0.01:";
        for (const auto& [verdict, count] : r.missesAtMost)
            misses += " " + verdict + "x" + std::to_string(count);
        std::printf("%-4s stroke %d %-10s %6.1f%% %6.1f%% median %.3f pass %.3f%s\n",
                    r.letter.c_str(), r.index, ClassNames[r.cls], r.accepted[2].pct(),
                    r.accepted[4].pct(), r.scores.empty() ? 0.0 : r.scores[r.scores.size() / 2],
                    double(r.pass), misses.c_str());
    }
    if (opt.misses) {
        std::printf("\nother letters' strokes accepted (%zu)\n", crossMisses.size());
        for (const std::string& m : crossMisses)
            std::printf("%s\n", m.c_str());
        std::printf("\nmisses (%zu)\n", missList.size());
        for (const std::string& m : missList)
            std::printf("%s\n", m.c_str());
    }
    if (opt.syllables)
        judgeSyllables(opt, letters, all[2].correct);
    return 0;
}
