#pragma once

#include <QString>

#include <exception>
#include <thread>

namespace pelodar {

// The seven tables the start-up loads; each the whole decoded text with CR LF breaks.
struct LearningTables {
    QString pinyin;        // PinyinTable, data/py/py.txt
    QString soundSyllable; // SoundSyllableTable, data/py/ws.txt
    QString characterInfo; // CharacterInfoTable, data/py/hzjm.txt
    QString hskWords;      // HskWordTable, data/hsk/cs.txt
    QString commonList;    // CommonCharacterList, data/xxnr/3500.txt
    QString polyphone;     // PolyphoneTable, data/py/dyjm.txt
    QString dictionary;    // DictionaryTable, data/zy/dictjm.txt
};

// Loads the tables in start-up order. The first table that cannot be opened raises
// AppError naming its path; the tables before it stay loaded.
void LoadLearningTables(LearningTables &tables);

// LoadLearningTables on a worker thread, started at construction, so that reading and
// decoding the tables overlaps building the window. take() waits for it and hands over
// what LoadLearningTables would have left, raising its error at that point; until then
// nothing of the load is visible. Destroying a loader that was never taken waits for the
// worker and drops its tables.
class TableLoader {
public:
    TableLoader();
    ~TableLoader();
    TableLoader(const TableLoader &) = delete;
    TableLoader &operator=(const TableLoader &) = delete;

    void take(LearningTables &tables);

private:
    LearningTables m_loaded;
    std::exception_ptr m_error;
    std::thread m_worker;
};

} // namespace pelodar
