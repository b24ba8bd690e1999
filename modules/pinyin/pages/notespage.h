#pragma once

#include "ui/modulepage.h"

#include <QPixmap>

class QListWidget;
class QPlainTextEdit;

namespace pelodar {

// Page yyzs: the phonetics notes.
class YyzsPage : public ModulePage {
    Q_OBJECT
public:
    YyzsPage(QWidget *parent, ModuleContext &context);

    // The notes show the initials page's picture, which every page is given, and take it when
    // they open.
    void setBackground(const QPixmap &picture) override { m_picture = picture; }
    void opened() override;

    void TntListBox1Click();

private:
    QListWidget *m_topics;
    QPlainTextEdit *m_text;
    QPixmap m_picture;
};

} // namespace pelodar
