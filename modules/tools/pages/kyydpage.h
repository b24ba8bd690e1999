#pragma once

#include "modules/tools/core/readingcorner.h"
#include "ui/modulepage.h"

#include <array>
#include <optional>

class QListWidget;
class QPlainTextEdit;

namespace pelodar {

class SpeedButton;

// Page kyyd, the reading corner: idiom stories, poems and jokes chosen from title lists and
// shown in the reading box, and the tongue twisters over the whole page.
class KyydPage : public ModulePage {
    Q_OBJECT
public:
    KyydPage(QWidget *parent, ModuleContext &context);

    void tablesLoaded() override;

public slots:
    void button_kwyd1Click();
    void button_kwyd2Click();
    void button_kwyd3Click();
    void button_kwyd4Click();
    void TntListBox3Click();
    void TntListBox6Click();
    void TntListBox5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeReadingControls();
    void fillLists();
    void pressButton(int index);
    void showList(QListWidget *list);

    ReadingCorner m_reading;
    std::optional<ReadingLists> m_lists; // read at start-up, until the lists are made
    std::array<SpeedButton *, 4> m_buttons{};
    // Made when the page first shows.
    QListWidget *m_idioms = nullptr;      // TntListBox3
    QListWidget *m_poems = nullptr;       // TntListBox6
    QListWidget *m_jokes = nullptr;       // TntListBox5
    QPlainTextEdit *m_text = nullptr;     // kwyd
    QPlainTextEdit *m_twisters = nullptr; // mem_rkl
};

} // namespace pelodar
