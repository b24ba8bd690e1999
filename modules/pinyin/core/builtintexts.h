#pragma once

#include <QString>
#include <QStringView>

namespace pelodar {

// The texts built into the program (TntMemo3, TntMemo12, TntEdit2, TntMemo6's introduction),
// with CR LF line breaks.
const QString &ExplanationTable();
const QString &ChartRows();
const QString &SyllableTable();
const QString &PhoneticsIntroduction();

// The entry of sound in an explanation table: from its key line (without the "|") up to the
// "|" of the next key; empty when no key line is exactly sound.
QString ExplanationOf(QStringView table, QStringView sound);
inline QString ExplanationOf(QStringView sound) { return ExplanationOf(ExplanationTable(), sound); }

} // namespace pelodar
