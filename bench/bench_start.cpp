// Times the app's start as a learner meets it: from the launch of the process to its first frame
// swapped on screen (offscreen), and to the course loaded, over several runs; prints them beside
// the goal, with the sizes of the app's binary and of its package.
// Two learners: one at the course intro and one coming back to a Hangul lesson.
// Prints, for each: learner=NAME, then
//         case=first_frame runs=N median_ms=X min_ms=Y max_ms=Z goal_ms=100 met|missed
//         case=course_loaded ...   case=size built_binary_kib=... package_kib=...
//         case=first_frame_cpu median_ms=X ...   (the main thread's processor time to it)
// and where the time to the first frame goes, each step's median from the moment before it, in
// wall time and in the main thread's processor time (what the step costs, whatever else the
// machine runs meanwhile):
//         case=step name=main|gui_made|qml_loading|flow_start|course_taken|texts_read|
//                        record_read|course_loaded|first_frame median_ms=X cpu_ms=Y
//
//   sseugi-bench-start [runs] [path of sseugi]   (default 10, the sseugi beside this program)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double FirstFrameGoalMs = 100.0;
constexpr qint64 PackageGoalKib = 5 * 1024;

qint64 monotonicMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The milliseconds from the launch to a reported moment, and of the main thread's processor time.
struct Moment {
    double ms = 0;
    double cpuMs = 0;
};

// One start: each reported moment; empty when the run failed.
// record: the learner's record the app finds, written afresh before each start.
std::map<std::string, Moment> oneStart(const QString& app, const QByteArray& record) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SSEUGI_REPORT_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The learner's record of a benchmark run stays out of the real one.
    const QString home = QDir::tempPath() + QStringLiteral("/sseugi-bench-start");
    QDir().mkpath(home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    QDir(home).removeRecursively();
    if (!record.isEmpty()) {
        QDir().mkpath(home + QStringLiteral("/Sseugi"));
        QFile f(home + QStringLiteral("/Sseugi/user.dat"));
        if (!f.open(QIODevice::WriteOnly) || f.write(record) != record.size())
            return {};
    }
    p.setProcessEnvironment(env);
    p.setProgram(app);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const qint64 launched = monotonicMicroseconds();
    p.start();
    std::map<std::string, Moment> at;
    QByteArray err;
    while (!at.count("first-frame") && p.waitForReadyRead(5000)) {
        err += p.readAll();
        for (const QByteArray& line : err.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() >= 3 && f[0] == "start:")
                at[f[1].toStdString()] = {double(f[2].toLongLong() - launched) / 1000.0,
                                          f.size() > 3 ? double(f[3].toLongLong()) / 1000.0 : 0};
        }
    }
    p.kill();
    p.waitForFinished(5000);
    if (!at.count("first-frame") || !at.count("course-loaded"))
        return {};
    return at;
}

void print(const char* name, std::vector<double> ms, double goal) {
    std::sort(ms.begin(), ms.end());
    std::printf("case=%s runs=%zu median_ms=%.1f min_ms=%.1f max_ms=%.1f", name, ms.size(),
                ms[ms.size() / 2], ms.front(), ms.back());
    if (goal > 0)
        std::printf(" goal_ms=%.0f %s", goal, ms[ms.size() / 2] <= goal ? "met" : "missed");
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QString sseugi = argc > 2
                               ? QString::fromLocal8Bit(argv[2])
                               : QCoreApplication::applicationDirPath() + QStringLiteral("/sseugi");
    if (!QFileInfo(sseugi).isExecutable()) {
        std::printf("no app to start at %s\n", qPrintable(sseugi));
        return 1;
    }
    // A learner at the course intro, and one coming back to a lesson (the Hangul lesson scene,
    // the heavier first screen).
    const auto recordAt = [](const char* place) {
        return QByteArrayLiteral(R"({"$type": "Userdata", "version": ")") + SSEUGI_VERSION +
               QByteArrayLiteral(R"(", )") + place +
               QByteArrayLiteral(R"(, "locIndex": 0, "progress": []})");
    };
    const std::pair<const char*, QByteArray> learners[] = {
        {"course_intro", recordAt(R"("lessonIndex": 0, "characterIndex": 0, "appPhase": 0,
             "kanaSet": 2)")},
        {"lesson", recordAt(R"("lessonIndex": 0, "characterIndex": 1, "appPhase": 2,
             "kanaSet": 2)")}};
    for (const auto& [learner, record] : learners) {
        oneStart(sseugi,
                 record); // a first run fills the disk cache, as for a learner's second start
        std::vector<double> frame, frameCpu, loaded;
        // The moments the app reports, in the order they come.
        const char* const steps[] = {"main",        "gui-made",      "qml-loading",
                                     "flow-start",  "course-taken",  "texts-read",
                                     "record-read", "course-loaded", "first-frame"};
        std::map<std::string, std::vector<double>> stepMs, stepCpuMs;
        for (int i = 0; i < runs; ++i) {
            const auto at = oneStart(sseugi, record);
            if (at.empty()) {
                std::printf("the app did not report its start (%s, run %d)\n", learner, i + 1);
                return 1;
            }
            frame.push_back(at.at("first-frame").ms);
            frameCpu.push_back(at.at("first-frame").cpuMs);
            loaded.push_back(at.at("course-loaded").ms);
            Moment before;
            for (const char* step : steps)
                if (const auto it = at.find(step); it != at.end()) {
                    stepMs[step].push_back(it->second.ms - before.ms);
                    stepCpuMs[step].push_back(it->second.cpuMs - before.cpuMs);
                    before = it->second;
                }
        }
        std::printf("learner=%s\n", learner);
        print("first_frame", frame, FirstFrameGoalMs);
        print("first_frame_cpu", frameCpu, 0);
        print("course_loaded", loaded, 0);
        // From the launch to the app's main (loading its libraries), to the GUI application
        // made, to the window's QML asked for, to the flow controller started (the window's QML
        // made), to the course taken from its workers, the interface texts read, the learner's
        // record read, the first scene made, and the first frame swapped.
        for (const char* step : steps) {
            std::vector<double>& ms = stepMs[step];
            std::vector<double>& cpu = stepCpuMs[step];
            if (ms.empty())
                continue;
            std::sort(ms.begin(), ms.end());
            std::sort(cpu.begin(), cpu.end());
            std::string name(step);
            std::replace(name.begin(), name.end(), '-', '_');
            std::printf("case=step name=%s median_ms=%.1f cpu_ms=%.1f\n", name.c_str(),
                        ms[ms.size() / 2], cpu[cpu.size() / 2]);
        }
    }

    // The package is made by `make package` in the build folder above the binary's.
    const QFileInfo bin(sseugi);
    const QStringList debs =
        QDir(bin.absolutePath() + QStringLiteral("/.."))
            .entryList({QStringLiteral("sseugi_*.deb")}, QDir::Files, QDir::Time);
    // The build keeps its debugging symbols; the package holds the binary stripped.
    std::printf("case=size built_binary_kib=%lld", bin.size() / 1024);
    if (debs.isEmpty()) {
        std::printf(" package: none built (make package)\n");
    } else {
        const qint64 kib =
            QFileInfo(bin.absolutePath() + QStringLiteral("/../") + debs.first()).size() / 1024;
        std::printf(" package_kib=%lld goal_kib=%lld %s\n", kib, PackageGoalKib,
                    kib <= PackageGoalKib ? "met" : "missed");
    }
    return 0;
}
