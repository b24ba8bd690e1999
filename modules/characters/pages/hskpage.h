#pragma once

#include "modules/characters/core/hskstudy.h"
#include "ui/modulepage.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;

namespace pelodar {

class CaptionCheckBox;
class CaptionLabel;
class SpeedButton;

// The HSK vocabulary page: the word large, its number, pinyin, part of speech and English on
// the left, the options on the right.
class HskPage : public ModulePage {
    Q_OBJECT
public:
    HskPage(QWidget *parent, ModuleContext &context);

    HskStudy &study() { return m_study; }

    // English captions are longer: the value boxes move right and narrow.
    void languageApplied(bool english) override;

public slots:
    void hsk_nextClick();
    void hsk_preClick();
    void radio_hsk1Click();
    void radio_hsk3Click();
    void radio_hsk4Click();
    void check_hsk2Click();
    void check_hsk3Click();
    void check_hsk4Click();
    void check_hsk5Click();

private:
    void buildWord();
    void buildOptions();
    void refresh();
    void applyShown(int field);

    QtTimer m_timer5;
    HskStudy m_study;

    QTextEdit *m_word = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_pinyin = nullptr;
    QLineEdit *m_partOfSpeech = nullptr;
    QPlainTextEdit *m_english = nullptr;
    SpeedButton *m_pre = nullptr;
    SpeedButton *m_next = nullptr;
    QRadioButton *m_manual = nullptr;
    QRadioButton *m_automatic = nullptr;
    // The four "show" boxes, each with the caption and the value box it shows.
    struct Shown {
        CaptionCheckBox *box;
        CaptionLabel *caption;
        QWidget *value;
    };
    Shown m_shows[4] = {};
};

} // namespace pelodar
