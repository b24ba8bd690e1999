// Start-up loading of the seven generated learning tables (decoding and line-break
// normalisation), from the built program folder: warm (the benchmark loop reloads into memory
// the process has already touched) and first load in a fresh process, which is what a start-up
// pays (new memory to fault in; the files themselves are in the page cache). Both sequential
// and through the start-up's TableLoader.
//   build/bench/tables_bench [PROGRAM_FOLDER] [--fresh-processes=N]
#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// Each path is written with backslashes and relative to the program folder; main resolves it
// through ProgramPath to check that the file exists and to get its size.
struct Table {
    const char *path;
    std::string_view key; // empty: plain
};

// In start-up order.
const std::vector<Table> kTables = {
    {"data\\py\\py.txt", pelodar::kFirstKey},
    {"data\\py\\ws.txt", pelodar::kFirstKey},
    {"data\\py\\hzjm.txt", pelodar::kFirstKey},
    {"data\\hsk\\cs.txt", pelodar::kSecondKey},
    {"data\\xxnr\\3500.txt", {}},
    {"data\\py\\dyjm.txt", pelodar::kFirstKey},
    {"data\\zy\\dictjm.txt", pelodar::kFirstKey},
};

// Filled once in main, before any benchmark or child load: the tables from kTables whose files
// exist, in start-up order, and the sum of their file sizes.
std::vector<Table> g_present;
qint64 g_bytes = 0;

// Each iteration loads every present table in turn, using the plain loader when the key is empty.
// The throughput is counted in stored file bytes, so the MB counter is the on-disk size of one
// full pass.
void LoadGeneratedTables(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Table &table : g_present) {
            const QString path = QString::fromLatin1(table.path);
            QString text = table.key.empty() ? pelodar::LoadPlainText(path)
                                             : pelodar::LoadScrambledTable(path, table.key);
            benchmark::DoNotOptimize(text.constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["MB"] = double(g_bytes) / 1e6;
}
BENCHMARK(LoadGeneratedTables)->Unit(benchmark::kMillisecond);

// Sorts a copy and averages the two middle values when the count is even. For example, {4, 1, 3,
// 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every thread's CPU time: on a busy machine the wall clock mostly measures the others.
double ProcessCpuMs()
{
    // Converts seconds and nanoseconds to milliseconds. For example, 1 s and 500,000 ns gives
    // 1000.5 ms.
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The child's part: one load in this fresh process, its milliseconds on stdout.
int LoadOnce(const char *how)
{
    // The wall clock and the CPU clock both start before any loading, so each printed pair covers
    // the same work.
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = ProcessCpuMs();
    // Any value other than "loader" takes the sequential path over g_present.
    if (std::strcmp(how, "loader") == 0) {
        pelodar::TableLoader loader;
        pelodar::LearningTables tables;
        try {
            loader.take(tables);
        } catch (const pelodar::AppError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text()));
            // A nonzero exit makes the parent stop its fresh-process measurements.
            return 1;
        }
        benchmark::DoNotOptimize(tables.dictionary.constData());
    } else {
        for (const Table &table : g_present) {
            const QString path = QString::fromLatin1(table.path);
            QString text = table.key.empty() ? pelodar::LoadPlainText(path)
                                             : pelodar::LoadScrambledTable(path, table.key);
            benchmark::DoNotOptimize(text.constData());
        }
    }
    // Prints one line, "wall cpu", which FreshProcesses splits on the space.
    std::printf("%.3f %.3f\n", double(timer.nsecsElapsed()) / 1e6, ProcessCpuMs() - cpu0);
    return 0;
}

// Starts this program afresh for every sample and reports the median first load.
void FreshProcesses(const char *self, const QString &folder, int count, double warmMs)
{
    // Each child receives the folder and a --load-once flag. Its main finds the present tables
    // again before calling LoadOnce, so every sample pays for a fresh process. A failure or a 60 s
    // timeout returns at once and also skips the remaining mode.
    for (const char *how : {"sequential", "loader"}) {
        std::vector<double> ms, cpu;
        for (int i = 0; i < count; ++i) {
            QProcess child;
            child.start(QString::fromLocal8Bit(self),
                        {folder, QStringLiteral("--load-once=") + QLatin1String(how)});
            if (!child.waitForFinished(60000) || child.exitCode() != 0) {
                std::printf("fresh process failed: %s\n", child.readAllStandardError().constData());
                return;
            }
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            ms.push_back(figures.value(0).toDouble());
            cpu.push_back(figures.value(1).toDouble());
        }
        const double median = Median(ms);
        std::printf(
            "first load in a fresh process (%s): median %.1f ms, min %.1f, max %.1f over %d processes", how,
            median, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), count);
        std::printf("; CPU median %.1f ms", Median(cpu));
        if (warmMs > 0)
            std::printf("; %.1fx the warm median", median / warmMs);
        std::printf("\n");
    }
}

// Keeps the warm benchmark's repetitions for the ratio to the fresh-process figure.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only the individual repetitions, not the mean, median and other aggregate rows, nor
    // runs that failed. The ms and cpu vectors are pushed together, so they always have the same
    // length.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                ms.push_back(run.GetAdjustedRealTime());
                cpu.push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<double> ms, cpu;
};

} // namespace

int main(int argc, char **argv)
{
    int fresh = 15;
    const char *loadOnce = nullptr;
    // Rebuilds the argument list without this program's own flags, so benchmark::Initialize never
    // sees them. All other arguments pass through in order.
    std::vector<char *> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=9";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a.starts_with("--fresh-processes="))
            fresh = std::atoi(argv[i] + std::strlen("--fresh-processes="));
        else if (a.starts_with("--load-once="))
            loadOnce = argv[i] + std::strlen("--load-once=");
        else {
            repetitionsGiven = repetitionsGiven || a.starts_with("--benchmark_repetitions");
            args.push_back(argv[i]);
        }
    }
    // Nine repetitions are added by default so that the warm figure is a median.
    if (!repetitionsGiven)
        args.push_back(repetitions.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize removes the flags it recognises and lowers count, so args[1] is left as the first
    // other argument and is taken as the folder. For example, "tables_bench /x
    // --benchmark_filter=Load" leaves count 2 and args[1] "/x".
    const QString folder = count > 1 ? QString::fromLocal8Bit(args[1]) : QStringLiteral(PELODAR_PROGRAM_DIR);
    pelodar::SetProgramFolder(folder);
    for (const Table &table : kTables) {
        const QFileInfo file(pelodar::ProgramPath(QString::fromLatin1(table.path)));
        if (file.exists()) {
            g_present.push_back(table);
            g_bytes += file.size();
        } else {
            std::printf("not generated, left out: %s\n", table.path);
        }
    }
    // Exits with 0, which also covers a child started on a folder with no tables.
    if (g_present.empty()) {
        std::printf("no generated tables under %s: build the data target first\n",
                    qPrintable(pelodar::ProgramFolder()));
        return 0;
    }
    // The child load runs only after g_present is built from the same folder, so it loads the same
    // tables the parent measured.
    if (loadOnce)
        return LoadOnce(loadOnce);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Warm stays 0 when no run was kept, for example when a filter excludes the benchmark; then no
    // ratio is printed.
    const double warm = reporter.ms.empty() ? 0 : Median(reporter.ms);
    if (warm > 0)
        std::printf("warm reload: median %.1f ms, CPU median %.1f ms over %zu repetitions\n", warm,
                    Median(reporter.cpu), reporter.ms.size());
    if (fresh > 0) {
        QCoreApplication app(argc, argv);
        FreshProcesses(argv[0], folder, fresh, warm);
    }
    benchmark::Shutdown();
}
