// Start-up loading of the seven generated learning tables (decoding and line-break
// normalisation), from the built program folder.
//   build/bench/tables_bench [PROGRAM_FOLDER]
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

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

std::vector<Table> g_present;
qint64 g_bytes = 0;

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

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    pelodar::SetProgramFolder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : QStringLiteral(PELODAR_PROGRAM_DIR));
    for (const Table &table : kTables) {
        const QFileInfo file(pelodar::ProgramPath(QString::fromLatin1(table.path)));
        if (file.exists()) {
            g_present.push_back(table);
            g_bytes += file.size();
        } else {
            std::printf("not generated, left out: %s\n", table.path);
        }
    }
    if (g_present.empty()) {
        std::printf("no generated tables under %s: build the data target first\n",
                    qPrintable(pelodar::ProgramFolder()));
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
