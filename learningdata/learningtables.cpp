#include "learningdata/learningtables.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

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
    for (qsizetype i = 0; i < n; ++i) {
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
