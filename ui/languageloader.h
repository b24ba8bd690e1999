#pragma once

#include <QString>

class QWidget;

namespace pelodar {

// Sets the captions of the window's named speed buttons, labels, check boxes, radio buttons
// and group boxes from "language\<name>.ini": for each, the first occurrence of
// "<component>.Caption =" anywhere in the text, caption up to the next CR LF (empty when
// there is none). Components without an entry keep their caption. A missing file, or one
// without a single entry, raises AppError naming the path, before any caption changes.
// Returns the file's text, for components created later.
QString ApplyLanguageFile(QWidget *window, const QString &name);

// Sets the captions of the named components under root from a language file's text that
// ApplyLanguageFile read earlier.
void ApplyLanguageText(QWidget *root, const QString &text);

// The caption the file text gives a component, or false when it has no entry.
bool CaptionFromLanguageText(QStringView text, const QString &component, QString *caption);

} // namespace pelodar
