#pragma once

#include "modules/pinyin/core/spellingchart.h"
#include "ui/modulepage.h"

#include <memory>

class QLabel;
class QListWidget;
class QTableWidget;

namespace pelodar {

// Page pd: the spelling chart.
class PdPage : public ModulePage {
    Q_OBJECT
public:
    PdPage(QWidget *parent, ModuleContext &context);

    void fillBeforeTables(const StartupTexts &texts) override;
    void tablesLoaded() override;

    void TntStringGrid3Click();
    void TntListBox2Click();

private:
    QTableWidget *m_grid;
    QListWidget *m_syllables;
    QLabel *m_letters;
    QLabel *m_example;
    std::unique_ptr<SpellingChart> m_chart;
};

} // namespace pelodar
