// sseugi-content: checks a content folder or prints the course as the app loads it.
#include "core/ContentChecker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>

using namespace sseugi;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The checker reports problems itself; the loader's log lines would only repeat them.
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.warning=false"));
    QStringList args = app.arguments().mid(1);
    const char* usage = "usage: sseugi-content check [--no-course-rules] DIR\n"
                        "       sseugi-content dump DIR\n"
                        "       sseugi-content --help | --version\n"
                        "check prints every problem of the content in DIR as "
                        "'file: field: what is wrong' and exits 1 if there is any;\n"
                        "dump prints the course as the app loads it, as JSON.\n";
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.contains(QStringLiteral("--version")) || args.contains(QStringLiteral("-v"))) {
        std::printf("sseugi-content %s\n", SSEUGI_VERSION);
        return 0;
    }
    ContentChecker::Options options;
    if (args.removeAll(QStringLiteral("--no-course-rules")) > 0)
        options.courseRules = false;
    const bool unknownOption = std::any_of(
        args.begin(), args.end(), [](const QString& a) { return a.startsWith(QLatin1Char('-')); });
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
    const auto problems = ContentChecker::check(args[1], options);
    for (const ContentProblem& p : problems)
        std::printf("%s\n", qPrintable(p.toString()));
    if (problems.empty())
        std::printf("content ok\n");
    else
        std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}
