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

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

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

// Prints the results as usual, then how far each piece of work is from its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char *what, const std::string &work, const std::string &floor)
    {
        if (m_ms.count(work) && m_ms.count(floor) && m_ms[floor] > 0)
            std::printf("%s: %.1fx\n", what, m_ms[work] / m_ms[floor]);
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("LoadScrambledTable / plain read+copy", "LoadScrambledTable10MB",
                        "PlainReadAndCopy10MB");
    reporter.printRatio("FindFirst / memmem", "FindFirstNearEnd10MB", "MemmemNearEnd10MB");
    benchmark::Shutdown();
}
