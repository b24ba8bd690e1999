// Loading and searching the tables, against the plainest way of doing the same work.
//   build/bench/learningdata_bench
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr qsizetype kTableBytes = 10 * 1024 * 1024;

// A 10 MB UTF-16 table of dictionary-like lines, scrambled with the first key.
struct Fixture {
    QTemporaryDir dir;
    QString text;
    QByteArray plain;
    Fixture()
    {
        const QString line = QStringLiteral("中文 [zhōng wén] Chinese language; written Chinese\r\n");
        while (text.size() * 2 < kTableBytes)
            text += line;
        text += QStringLiteral("終點 [zhōng diǎn] the end\r\n");
        plain = QByteArray("\xFF\xFE", 2) +
                QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QByteArray stored = plain;
        for (qsizetype j = 0; j < stored.size(); ++j) {
            const size_t k = j < 2 ? size_t(j) : size_t(j - 2);
            stored[j] = char(uchar(stored[j]) + uchar(pelodar::kFirstKey[k % pelodar::kFirstKey.size()]));
        }
        QFile f(dir.path() + QStringLiteral("/table.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(stored);
        pelodar::SetProgramFolder(dir.path());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void LoadScrambledTable10MB(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        QString t = pelodar::LoadScrambledTable(QStringLiteral("table.txt"), pelodar::kFirstKey);
        benchmark::DoNotOptimize(t.constData());
    }
    state.SetBytesProcessed(state.iterations() * kTableBytes);
}
BENCHMARK(LoadScrambledTable10MB)->Unit(benchmark::kMillisecond);

// The floor: read the same bytes and copy them into a string, nothing else.
void PlainReadAndCopy10MB(benchmark::State &state)
{
    const QString path = fixture().dir.path() + QStringLiteral("/table.txt");
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        QString t(bytes.size() / 2, Qt::Uninitialized);
        std::memcpy(t.data(), bytes.constData(), size_t(bytes.size() / 2) * 2);
        benchmark::DoNotOptimize(t.constData());
    }
    state.SetBytesProcessed(state.iterations() * kTableBytes);
}
BENCHMARK(PlainReadAndCopy10MB)->Unit(benchmark::kMillisecond);

void FindFirstNearEnd10MB(benchmark::State &state)
{
    const QString &text = fixture().text;
    for (auto _ : state)
        benchmark::DoNotOptimize(pelodar::FindFirst(u"終點", text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(FindFirstNearEnd10MB)->Unit(benchmark::kMillisecond);

// memmem over the same bytes: the speed of a plain byte scan.
void MemmemNearEnd10MB(benchmark::State &state)
{
    const QString &text = fixture().text;
    const QString needle = QStringLiteral("終點");
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(text.utf16(), size_t(text.size()) * 2, needle.utf16(), 4));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(MemmemNearEnd10MB)->Unit(benchmark::kMillisecond);

// Prints the results as usual, then how far each piece of work is from its floor: the ratio of
// the medians over every repetition, as one repetition alone swings with the machine's load.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_ms[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char *what, const std::string &work, const std::string &floor)
    {
        if (!m_ms.count(work) || !m_ms.count(floor))
            return;
        const double w = median(m_ms[work]), f = median(m_ms[floor]);
        if (f > 0)
            std::printf("%s: %.1fx (medians of %zu and %zu repetitions)\n", what, w / f, m_ms[work].size(),
                        m_ms[floor].size());
    }

private:
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    // Nine repetitions unless asked otherwise, so that the ratios rest on medians.
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    if (std::none_of(args.begin(), args.end(), [](const char *a) {
            return std::string_view(a).starts_with("--benchmark_repetitions");
        }))
        args.insert(args.begin() + 1, repetitions.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("LoadScrambledTable / plain read+copy", "LoadScrambledTable10MB",
                        "PlainReadAndCopy10MB");
    reporter.printRatio("FindFirst / memmem", "FindFirstNearEnd10MB", "MemmemNearEnd10MB");
    benchmark::Shutdown();
}
