#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "learningdata/scramblekeys.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

using namespace pelodar;
using pelodar::test::TempProgramFolder;
using pelodar::test::Utf16Le;

namespace {

struct TableFile {
    const char *path;
    std::string_view key;
    QString LearningTables::*table;
};

// In start-up order.
const std::array<TableFile, 7> kFiles = {{
    {"data/py/py.txt", kFirstKey, &LearningTables::pinyin},
    {"data/py/ws.txt", kFirstKey, &LearningTables::soundSyllable},
    {"data/py/hzjm.txt", kFirstKey, &LearningTables::characterInfo},
    {"data/hsk/cs.txt", kSecondKey, &LearningTables::hskWords},
    {"data/xxnr/3500.txt", {}, &LearningTables::commonList},
    {"data/py/dyjm.txt", kFirstKey, &LearningTables::polyphone},
    {"data/zy/dictjm.txt", kFirstKey, &LearningTables::dictionary},
}};

// Each table's own text, stored as the program stores it: the key restarts after the mark.
QString TextOf(size_t i) { return QStringLiteral("表%1\r\n行 %1\r\n").arg(i); }

void WriteTables(const TempProgramFolder &folder, size_t missing)
{
    for (size_t i = 0; i < kFiles.size(); ++i) {
        if (i == missing)
            continue;
        QByteArray bytes = Utf16Le(TextOf(i));
        const std::string_view key = kFiles[i].key;
        for (qsizetype j = 0; !key.empty() && j < bytes.size(); ++j)
            bytes[j] = char(uchar(bytes[j]) + uchar(key[size_t(j >= 2 ? j - 2 : j) % key.size()]));
        folder.write(QLatin1String(kFiles[i].path), bytes);
    }
}

} // namespace

// The threaded load hands over what the sequential one leaves: every table before the missing
// one, none after it, and the error naming the missing file's path.
TEST(TableLoader, MissingTableStopsWhereTheSequentialLoadStops)
{
    for (size_t missing = 0; missing <= kFiles.size(); ++missing) {
        SCOPED_TRACE(missing);
        TempProgramFolder folder;
        WriteTables(folder, missing);

        LearningTables sequential;
        QString sequentialError;
        try {
            LoadLearningTables(sequential);
        } catch (const AppError &e) {
            sequentialError = e.text();
        }

        LearningTables threaded;
        threaded.dictionary = QStringLiteral("left from before");
        TableLoader loader;
        QString threadedError;
        try {
            loader.take(threaded);
        } catch (const AppError &e) {
            threadedError = e.text();
        }

        EXPECT_EQ(threadedError, sequentialError);
        if (missing < kFiles.size())
            EXPECT_TRUE(threadedError.contains(folder.path(QLatin1String(kFiles[missing].path))))
                << threadedError.toStdString();
        else
            EXPECT_TRUE(threadedError.isEmpty());
        EXPECT_EQ(loader.damagedMessage(),
                  threadedError.isEmpty() ? DamagedTablesMessage(threaded) : QString());
        for (size_t i = 0; i < kFiles.size(); ++i) {
            SCOPED_TRACE(kFiles[i].path);
            EXPECT_EQ(threaded.*kFiles[i].table, i < missing ? TextOf(i) : QString());
            EXPECT_EQ(threaded.*kFiles[i].table, sequential.*kFiles[i].table);
        }
    }
}
