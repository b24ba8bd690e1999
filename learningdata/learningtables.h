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

// False when the text holds what no decoded table holds: the replacement character of an
// undecodable byte, a control character other than tab and the line breaks, a lone surrogate
// or a non-character. A table of random bytes, or one scrambled with another key, decodes to
// such text, and every lookup in it would give empty fields without a word.
bool LooksLikeText(QStringView text);

// The message naming every loaded table that is not text, or an empty string.
QString DamagedTablesMessage(const LearningTables &tables);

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
    // After a take() that raised nothing: DamagedTablesMessage of the tables handed over, worked
    // out on the worker so that the 16 MB scan stays off the window's thread.
    const QString &damagedMessage() const { return m_damaged; }

private:
    LearningTables m_loaded;
    QString m_damaged;
    std::exception_ptr m_error;
    std::thread m_worker;
};

} // namespace pelodar
