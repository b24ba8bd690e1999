/*
 * Builds one page of the page book: it takes its code as object name and is covered by a
 * background picture the notebook's size.
 */
#include "ui/modulepage.h"

#include "ui/layout.h"
#include "ui/widgets.h"

namespace pelodar {

ModulePage::ModulePage(QWidget *parent, const QString &code, const QString &backgroundName,
                       ModuleContext &context)
    : QWidget(parent), m_code(code), m_context(context), m_background(new ImageBox(this, backgroundName))
{
    setObjectName(code);
    m_background->setGeometry(0, 0, layout::kNotebook.width(), layout::kNotebook.height());
}

void ModulePage::setBackground(const QPixmap &picture) { m_background->setPicture(picture); }

// The base page has nowhere to place another module's panel.
void ModulePage::hostPanel(const QString &, QWidget *panel) { panel->hide(); }

} // namespace pelodar
