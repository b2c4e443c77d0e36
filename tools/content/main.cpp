// sseugi-content: checks a content folder or prints the course as the app loads it.
#include "core/ContentChecker.h"
#include "core/PatternFolder.h"
#include "hangul/Syllable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace sseugi;

namespace {

// Runs a command-line tool with the subcommands check, dump and blocks. main sorts out the
// arguments in a fixed order: help and version, then blocks, then the options and folder that
// check and dump share. ContentChecker does the work for check and dump, while printBlocks reads
// the pattern folders, composes a block for each character and prints JSON, with coordinates
// rounded here to four decimals. Results go to stdout and usage errors to stderr, so the output
// can be piped. The exit status is 0 for success, 1 for problems in the content or text, and 2 for
// a wrong call.
QJsonArray pointsJson(const recogniser::StrokeLine& line) {
    QJsonArray points;
    for (const recogniser::Point& p : line.points)
        points.append(QJsonArray{std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4});
    return points;
}

// Each syllable of text as its block: shape, letters with their regions, and the block's strokes
// in writing order. Anything but a modern syllable is named, and makes the exit status 1.
int printBlocks(const QString& text, const QString& dir) {
    // Both folders are read once, before the loop, and the two results stay in scope as long as
    // source, which composeBlock consults for every character.
    const auto patterns = readPatternFolder(dir + QStringLiteral("/Patterns/Hangul"));
    const auto variants =
        readPatternFolder(dir + QStringLiteral("/Patterns/Hangul/Variants"), "Variants/");
    const hangul::PatternSource source = hangul::folderSource(patterns, variants);
    QJsonArray blocks;
    bool ok = true;
    // toUcs4 yields one value per code point, so a character stored as a surrogate pair reaches
    // composeBlock whole and gets one entry, not two.
    for (char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        const std::optional<hangul::BlockPattern> block = hangul::composeBlock(c, source);
        // A character without a block still gets an entry in its place, so the list stays in text
        // order and the characters after it are printed too.
        if (!block) {
            blocks.append(QJsonObject{
                {QStringLiteral("character"), character},
                {QStringLiteral("error"), QStringLiteral("not a modern Hangul syllable")}});
            ok = false;
            continue;
        }
        QJsonArray letters;
        // An item here ties a letter, by its index in block.letters, to a run of strokes in the
        // block's pattern. A firstStroke of 2 with a strokeCount of 3 takes strokes 2, 3 and 4.
        for (const hangul::BlockStrokes& s : block->letters) {
            const hangul::PlacedLetter& l = block->block.letters[std::size_t(s.letter)];
            QJsonArray strokes;
            for (int i = s.firstStroke; i < s.firstStroke + s.strokeCount; ++i)
                strokes.append(pointsJson(block->pattern.strokes[std::size_t(i)]));
            // fromUcs4 reads through a pointer, so the letter is first put in a char32_t of its
            // own, passed with length 1.
            const char32_t jamo = l.jamo;
            QJsonObject letter{
                {QStringLiteral("letter"), QString::fromUcs4(&jamo, 1)},
                {QStringLiteral("name"), QString::fromStdString(l.name)},
                {QStringLiteral("role"), QString::fromUtf8(hangul::roleName(l.role).data())},
                {QStringLiteral("place"), QString::fromUtf8(hangul::placeName(l.place).data())},
                {QStringLiteral("region"),
                 QJsonArray{l.region.x, l.region.y, l.region.w, l.region.h}},
                {QStringLiteral("variant"), s.fromVariant},
                {QStringLiteral("strokes"), strokes}};
            letters.append(letter);
        }
        QJsonObject entry{{QStringLiteral("syllable"), character},
                          {QStringLiteral("shape"),
                           QString::fromUtf8(hangul::shapeClassName(block->block.shape).data())},
                          {QStringLiteral("letters"), letters}};
        // The key is present only when something is missing. The entry is still printed with the
        // strokes that were found, but the exit status becomes 1.
        if (!block->missing.empty()) {
            QJsonArray missing;
            for (const std::string& name : block->missing)
                missing.append(QString::fromStdString(name));
            entry.insert(QStringLiteral("missing"), missing);
            ok = false;
        }
        // The block is still whole without a variant, so this is said, not failed.
        if (!block->missingVariants.empty()) {
            QJsonArray missing;
            for (const std::string& name : block->missingVariants)
                missing.append(QString::fromStdString(name));
            entry.insert(QStringLiteral("missingVariants"), missing);
            // These notes go to stderr so that stdout stays one valid JSON document.
            for (const std::string& name : block->missingVariants)
                std::fprintf(stderr,
                             "%s: no pattern variant Patterns/Hangul/%s.json, the letter "
                             "scaled\n",
                             qPrintable(character), name.c_str());
        }
        blocks.append(entry);
    }
    // Nothing reaches stdout before this point, because the blocks form a single object. Text made
    // up of spaces alone prints an empty list and counts as success.
    std::fputs(QJsonDocument(QJsonObject{{QStringLiteral("blocks"), blocks}})
                   .toJson(QJsonDocument::Indented)
                   .constData(),
               stdout);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The checker reports problems itself; the loader's log lines would only repeat them.
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.warning=false"));
    // The first argument is the program's own name, so after mid(1) the subcommand is args[0].
    QStringList args = app.arguments().mid(1);
    const char* usage = "usage: sseugi-content check [--no-course-rules] DIR\n"
                        "       sseugi-content dump DIR\n"
                        "       sseugi-content blocks TEXT [DIR]\n"
                        "       sseugi-content --help | --version\n"
                        "check prints the example words that become writable in each Hangul "
                        "lesson, then every problem of the content in DIR as "
                        "'file: field: what is wrong', and exits 1 if there is any;\n"
                        "dump prints the course as the app loads it, as JSON;\n"
                        "blocks prints each syllable of TEXT as its block (shape, letters, their "
                        "regions and strokes in writing order, in the unit square with y up), from "
                        "the patterns in DIR (default: content).\n";
    // Help and version are looked for in the whole list before any subcommand is read, so "blocks
    // --help" prints the usage and does not treat the option as TEXT.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.contains(QStringLiteral("--version")) || args.contains(QStringLiteral("-v"))) {
        std::printf("sseugi-content %s\n", SSEUGI_VERSION);
        return 0;
    }
    // blocks is handled before the check for unknown options, so its TEXT may begin with a dash.
    // value(0) also copes with an empty list, where args[0] would be out of range.
    if (args.value(0) == QLatin1String("blocks")) {
        if (args.size() < 2 || args.size() > 3) {
            std::fputs(usage, stderr);
            return 2;
        }
        const QString dir = args.value(2, QStringLiteral("content"));
        // A wrong folder ends here with status 2 and no output on stdout, which keeps it apart
        // from status 1, given for text whose blocks are incomplete.
        if (!QFileInfo(dir + QStringLiteral("/Patterns/Hangul")).isDir()) {
            std::fprintf(stderr, "%s: no Patterns/Hangul folder\n", qPrintable(dir));
            return 2;
        }
        return printBlocks(args[1], dir);
    }
    ContentChecker::Options options;
    // removeAll drops every occurrence and returns how many there were, so the option may stand
    // anywhere. It has to go before the tests below, which expect exactly a subcommand and a
    // folder. dump accepts the option too, but it has no effect there.
    if (args.removeAll(QStringLiteral("--no-course-rules")) > 0)
        options.courseRules = false;
    // The one known option is gone by now, so whatever still starts with a dash is unknown. A
    // folder whose name starts with a dash has to be given as "./-name".
    const bool unknownOption = std::any_of(
        args.begin(), args.end(), [](const QString& a) { return a.startsWith(QLatin1Char('-')); });
    // The size is tested before args[0] is read, so a call without arguments prints the usage and
    // does not index an empty list.
    if (unknownOption || args.size() != 2 ||
        (args[0] != QLatin1String("check") && args[0] != QLatin1String("dump"))) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!QFileInfo(args[1]).isDir()) {
        std::fprintf(stderr, "%s: not a folder\n", qPrintable(args[1]));
        return 2;
    }
    if (args[0] == QLatin1String("dump")) {
        std::fputs(ContentChecker::dump(args[1]).toJson(QJsonDocument::Indented).constData(),
                   stdout);
        return 0;
    }
    // The problems are collected here but printed last, after the word lists, so that they end up
    // next to the final count.
    const auto problems = ContentChecker::check(args[1], options);
    // What each Hangul lesson's Words stage has to choose from, before any problem.
    const auto words = ContentChecker::writableWords(args[1]);
    if (!words.empty())
        std::printf("words that become writable, by Hangul lesson:\n");
    // section with -1 keeps what follows the last slash, so "a/b/c" is shown as "c". The strings
    // behind qPrintable are temporaries that live until the printf call ends, so they must stay
    // inside its argument list.
    for (const ContentChecker::LessonWords& l : words)
        std::printf("  %s: %s\n", qPrintable(l.lesson.section(QLatin1Char('/'), -1)),
                    l.words.isEmpty() ? "none"
                                      : qPrintable(QStringLiteral("%1 (%2)")
                                                       .arg(l.words.join(QLatin1Char(' ')))
                                                       .arg(l.words.size())));
    for (const ContentProblem& p : problems)
        std::printf("%s\n", qPrintable(p.toString()));
    if (problems.empty())
        std::printf("content ok\n");
    else
        std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}
