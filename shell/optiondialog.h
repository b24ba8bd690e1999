#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPlainTextEdit;

namespace pelodar {

class CaptionCheckBox;
class CaptionLabel;
class CaptionRadioButton;

// What the options dialog changes in the main window.
class LanguageHost {
public:
    virtual ~LanguageHost() = default;
    // Runs the language action of a code at once (0 follows the system, 1 does nothing).
    virtual void applyLanguageCode(int code) = 0;
    // The code the hints and help follow.
    virtual void setLanguageCode(const QString &code) = 0;
};

// The options dialog: interface language and the start-up version check. A new instance
// per opening, shown modally.
class Ttntoption : public QDialog {
    Q_OBJECT
public:
    explicit Ttntoption(LanguageHost &host, QWidget *parent = nullptr);

    void TntFormCreate();
    void button_option1Click();
    void button_reg2Click();

    // The language code of the selected option ("0" … "4").
    QString selectedCode() const;

private:
    LanguageHost &m_host;
    CaptionLabel *m_title;
    CaptionCheckBox *m_update;
    QList<CaptionRadioButton *> m_radios; // codes 0 … 4
    QListWidget *m_titles;
    QPlainTextEdit *m_languageText = nullptr; // memlang
};

} // namespace pelodar
