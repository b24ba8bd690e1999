#include "learningdata/learningtables.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <algorithm>
#include <utility>

namespace pelodar {

void LoadLearningTables(LearningTables &t)
{
    t.pinyin = LoadScrambledTable(QStringLiteral("data\\py\\py.txt"), kFirstKey);
    t.soundSyllable = LoadScrambledTable(QStringLiteral("data\\py\\ws.txt"), kFirstKey);
    t.characterInfo = LoadScrambledTable(QStringLiteral("data\\py\\hzjm.txt"), kFirstKey);
    t.hskWords = LoadScrambledTable(QStringLiteral("data\\hsk\\cs.txt"), kSecondKey);
    t.commonList = LoadPlainText(QStringLiteral("data\\xxnr\\3500.txt"));
    t.polyphone = LoadScrambledTable(QStringLiteral("data\\py\\dyjm.txt"), kFirstKey);
    t.dictionary = LoadScrambledTable(QStringLiteral("data\\zy\\dictjm.txt"), kFirstKey);
}

bool LooksLikeText(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *d = text.utf16();
    // Most of a table lies between U+0020 and U+D7FF, or is a tab, CR or LF: whole blocks of
    // that pass at once, checked without branches so that the compiler makes vector code.
    constexpr qsizetype kBlock = 32;
    qsizetype i = 0;
    while (i < n) {
        if (n - i >= kBlock) {
            bool look = false;
            for (qsizetype k = i; k < i + kBlock; ++k) {
                const char16_t c = d[k];
                look |= ((c < 0x20) & (c != u'\t') & (c != u'\r') & (c != u'\n')) | (c >= 0xD800);
            }
            if (!look) {
                i += kBlock;
                continue;
            }
        }
        // A surrogate pair may reach one unit past the block; the next block starts after it.
        const qsizetype end = std::min(n, i + kBlock);
        for (; i < end; ++i) {
            const char16_t c = d[i];
            if (c < 0x20) {
                if (c != u'\t' && c != u'\r' && c != u'\n')
                    return false;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                if (c >= 0xDC00 || i + 1 == n || d[i + 1] < 0xDC00 || d[i + 1] > 0xDFFF)
                    return false;
                ++i;
            } else if (c == 0xFFFD || c == 0xFFFE || c == 0xFFFF) {
                return false;
            }
        }
    }
    return true;
}

QString DamagedTablesMessage(const LearningTables &t)
{
    const std::pair<const QString *, const char *> tables[] = {
        {&t.pinyin, "data\\py\\py.txt"},          {&t.soundSyllable, "data\\py\\ws.txt"},
        {&t.characterInfo, "data\\py\\hzjm.txt"}, {&t.hskWords, "data\\hsk\\cs.txt"},
        {&t.commonList, "data\\xxnr\\3500.txt"},  {&t.polyphone, "data\\py\\dyjm.txt"},
        {&t.dictionary, "data\\zy\\dictjm.txt"},
    };
    QStringList damaged;
    for (const auto &[text, relative] : tables) {
        if (!LooksLikeText(*text))
            damaged << u"\""_qs + ProgramPath(QLatin1String(relative)) + u'"';
    }
    if (damaged.isEmpty())
        return {};
    return DamagedInstallationMessage(
        QStringLiteral("These tables do not read as text: %1.").arg(damaged.join(u", ")));
}

TableLoader::TableLoader()
    : m_worker([this] {
          try {
              LoadLearningTables(m_loaded);
              m_damaged = DamagedTablesMessage(m_loaded);
          } catch (...) {
              m_error = std::current_exception();
          }
      })
{
}

TableLoader::~TableLoader()
{
    if (m_worker.joinable())
        m_worker.join();
}

void TableLoader::take(LearningTables &tables)
{
    if (m_worker.joinable())
        m_worker.join();
    tables = std::move(m_loaded);
    m_loaded = {};
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

} // namespace pelodar
