#pragma once

#include "modules/tools/core/pinyinconverter.h"
#include "ui/modulepage.h"

#include <memory>

class QPlainTextEdit;
class QProgressBar;

namespace pelodar {

class CaptionRadioButton;
class Panel;
class SpeedButton;

// Page pyzh: Chinese text in the upper box becomes pinyin in the lower one, unit by unit on
// the window's own thread, with a progress bar and a Cancel button that works in between.
class PyzhPage : public ModulePage {
    Q_OBJECT
public:
    PyzhPage(QWidget *parent, ModuleContext &context);

    // English captions are shorter: the first mode button moves to the panel's edge.
    void languageApplied(bool english) override;

    bool converting() const { return m_converting; }

public slots:
    void button_pyzh1Click();
    void button_pyzh5Click();
    void button_pyzh2Click();
    void button_pyzh3Click();
    void button_pyzh4Click();
    void TntRadioButton1Click();
    void TntRadioButton2Click();

private:
    const PinyinIndex &index();

    std::unique_ptr<PinyinIndex> m_index;
    bool m_cancelled = false;
    bool m_converting = false;

    QPlainTextEdit *m_source = nullptr; // TntMemo9
    QPlainTextEdit *m_result = nullptr; // TntMemo10
    Panel *m_modes = nullptr;           // TntPanel10
    CaptionRadioButton *m_pinyinOnly = nullptr;
    CaptionRadioButton *m_withCharacters = nullptr;
    QProgressBar *m_progress = nullptr;
    SpeedButton *m_convert = nullptr;
    SpeedButton *m_cancel = nullptr;
};

} // namespace pelodar
