#pragma once

#include <QString>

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

} // namespace pelodar
