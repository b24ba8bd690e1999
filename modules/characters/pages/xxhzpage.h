#pragma once

#include "modules/characters/core/drawingpad.h"
#include "ui/modulepage.h"

class QComboBox;
class QListWidget;
class QSpinBox;

namespace pelodar {

class SwfView;
class WritingPad;

// Page xxhz: on the left a lesson's characters and the stroke-order animation of the one
// chosen; on the right a pad to write on with the mouse, which can be cleared and saved.
class XxhzPage : public ModulePage {
    Q_OBJECT
public:
    XxhzPage(QWidget *parent, ModuleContext &context);

    void opened() override;

    SwfView *flash() const { return m_flash; }
    const DrawingPad &pad() const { return m_pad; }

public slots:
    void TntComboBox1Change();
    void TntListBox4Click();
    void image_sxMouseDown(QPoint at);
    void image_sxMouseMove(QPoint at);
    void image_sxMouseUp();
    void SpinEdit1Change();
    void ColorBox1Change();
    void button_xxhz1Click();
    void button_xxhz2Click();

private:
    DrawingPad m_pad;
    QComboBox *m_lessons = nullptr;      // TntComboBox1
    QListWidget *m_characters = nullptr; // TntListBox4
    QListWidget *m_lines = nullptr;      // TntListBox11
    SwfView *m_flash = nullptr;          // ShockwaveFlash1
    WritingPad *m_padView = nullptr;     // image_sx
    QSpinBox *m_width = nullptr;         // SpinEdit1
    QComboBox *m_colors = nullptr;       // ColorBox1
};

} // namespace pelodar
