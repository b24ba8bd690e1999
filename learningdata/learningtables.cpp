#include "learningdata/learningtables.h"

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

TableLoader::TableLoader()
    : m_worker([this] {
          try {
              LoadLearningTables(m_loaded);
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
