#pragma once

#include "modules/tools/core/dictionarysearch.h"
#include "ui/modulepage.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace pelodar {

// Page zd: the Chinese-English dictionary. The boxes at the top show the first entry that
// begins with the input; the list holds every entry that begins with its first character.
class ZdPage : public ModulePage {
    Q_OBJECT
public:
    ZdPage(QWidget *parent, ModuleContext &context);

public slots:
    void searchClick();
    void chinesewordKeyPress();
    void TntListView1Click();
    void TntListView1CustomDrawItem(int row);

private:
    DictionarySearch &search();

    std::unique_ptr<DictionarySearch> m_search;
    QLineEdit *m_word = nullptr;         // chineseword
    QLineEdit *m_pinyin = nullptr;       // TntEdit3
    QPlainTextEdit *m_meaning = nullptr; // TntMemo5
    QTableWidget *m_list = nullptr;      // TntListView1
};

} // namespace pelodar
