#pragma once

#include "modules/characters/core/characterstudy.h"
#include "ui/modulepage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pelodar {

class CaptionCheckBox;
class CaptionRadioButton;
class ImageBox;
class Panel;
class SpeedButton;

// The single-character study page: the character large with its pinyin, its explanation on
// the right, and the options on a panel that slides in from the right edge.
class DzxxPage : public ModulePage {
    Q_OBJECT
public:
    DzxxPage(QWidget *parent, ModuleContext &context);

    CharacterStudy &study() { return m_study; }

public slots:
    void dzxx_nextClick();
    void dzxx_preClick();
    void radio_dzxx3Click();
    void radio_dzxx4Click();
    void check_dzxx1Click();
    void button_dzxx1Click();
    void button_dzxx2Click();
    void TntImage17MouseMove();
    void TntImage17Click();
    void img4MouseMove();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildCharacterArea();
    void buildExplanation();
    void buildPanel();
    void refresh();

    QtTimer m_timer4;
    QtTimer m_timer1;
    QtTimer m_timer2;
    CharacterStudy m_study;

    QLabel *m_hz = nullptr;
    QLabel *m_py = nullptr;
    QLineEdit *m_readings = nullptr;
    QLineEdit *m_radical = nullptr;
    QLineEdit *m_strokes = nullptr;
    QLineEdit *m_structure = nullptr;
    QLineEdit *m_english = nullptr;
    QPlainTextEdit *m_words = nullptr;
    SpeedButton *m_pre = nullptr;
    SpeedButton *m_next = nullptr;
    Panel *m_panel = nullptr;
    ImageBox *m_handle = nullptr;
    CaptionRadioButton *m_manual = nullptr;
    CaptionCheckBox *m_showPinyin = nullptr;
};

} // namespace pelodar
