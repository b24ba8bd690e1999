#pragma once

#include "ui/modulepage.h"

class QListWidget;
class QPlainTextEdit;

namespace pelodar {

// Page yyzs: the phonetics notes.
class YyzsPage : public ModulePage {
    Q_OBJECT
public:
    YyzsPage(QWidget *parent, const QString &backgroundName, ModuleContext &context);

    void TntListBox1Click();

private:
    QListWidget *m_topics;
    QPlainTextEdit *m_text;
};

} // namespace pelodar
