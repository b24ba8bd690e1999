// The converter and the dictionary on the generated tables of the built program folder.
//   build/bench/tools_bench [benchmark flags]
// PELODAR_BENCH_TEXT names a UTF-8 text file to convert (bench/converter_vs_pinyinpro writes
// one); without it a mixed text of a million units is made from the common characters.
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "modules/tools/core/dictionarysearch.h"
#include "modules/tools/core/pinyinconverter.h"
#include "modules/tools/pages/pyzhpage.h"
#include "modules/tools/pages/zdpage.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace pelodar;

namespace {

LearningTables g_tables;
QString g_text;

// Characters with punctuation, spaces, Latin words and line breaks between them.
QString MixedText(qsizetype units)
{
    const QString &common = g_tables.commonList;
    const QString extras[] = {u"，"_qs, u"。"_qs, u" "_qs, u"ABC "_qs, u"\r\n"_qs, u"2024"_qs};
    QString text;
    text.reserve(units);
    for (qsizetype i = 0; text.size() < units; ++i) {
        text += common[(i * 7919 * 2) % (common.size() - 1)];
        if (i % 9 == 8)
            text += extras[(i / 9) % 6];
    }
    text.truncate(units);
    return text;
}

void ConvertIndexed(benchmark::State &state)
{
    const PinyinIndex index(g_tables.pinyin);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertToPinyin(g_text, ConversionMode::PinyinOnly, index));
    state.SetItemsProcessed(state.iterations() * g_text.size());
}
BENCHMARK(ConvertIndexed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The literal search of the whole table per unit, on a thousand units only.
void ConvertScanning(benchmark::State &state)
{
    const QString text = g_text.left(1000);
    for (auto _ : state) {
        QString result;
        for (QChar c : text) {
            if (c == u'\r' || c == u' ')
                result += c;
            else if (const auto reading = SpacedPinyinOf(g_tables.pinyin, QString(c)))
                result += *reading;
            else
                result += c;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(ConvertScanning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BuildConverterIndex(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PinyinIndex(g_tables.pinyin));
}
BENCHMARK(BuildConverterIndex)->Unit(benchmark::kMillisecond);

// A search for 不 as the page makes it: the top boxes, then the list.
void DictionarySearchBu(benchmark::State &state)
{
    DictionarySearch search(g_tables.dictionary);
    search.topEntry(u"不"_qs);
    qsizetype rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.topEntry(u"不"_qs));
        rows = search.entries(u"不"_qs).size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(DictionarySearchBu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first search of a run pays for the index of line starts.
void DictionaryFirstSearch(benchmark::State &state)
{
    for (auto _ : state) {
        DictionarySearch search(g_tables.dictionary);
        benchmark::DoNotOptimize(search.topEntry(u"不"_qs));
    }
}
BENCHMARK(DictionaryFirstSearch)->Unit(benchmark::kMillisecond);

// The page converting 10,000 characters with one round of window events per unit.
void PageConverts10000(benchmark::State &state)
{
    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    ModuleContext context{g_tables, player, speaker, {}};
    PyzhPage page(nullptr, context);
    page.tablesLoaded();
    page.resize(583, 470);
    page.show();
    page.findChild<QPlainTextEdit *>(u"TntMemo9"_qs)->setPlainText(g_text.left(10000));
    auto *convert = page.findChild<QAbstractButton *>(u"button_pyzh1"_qs);
    for (auto _ : state)
        convert->click();
}
BENCHMARK(PageConverts10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The page's search for 不, filling the boxes and the list of some 800 rows.
void PageSearchesBu(benchmark::State &state)
{
    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    ModuleContext context{g_tables, player, speaker, {}};
    ZdPage page(nullptr, context);
    page.resize(583, 470);
    page.show();
    page.findChild<QLineEdit *>(u"chineseword"_qs)->setText(u"不"_qs);
    page.searchClick();
    for (auto _ : state)
        page.searchClick();
}
BENCHMARK(PageSearchesBu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
    LoadLearningTables(g_tables);
    if (const QByteArray path = qgetenv("PELODAR_BENCH_TEXT"); !path.isEmpty()) {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        g_text = QString::fromUtf8(file.readAll());
    } else {
        g_text = MixedText(1'000'000);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
