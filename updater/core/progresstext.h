#pragma once

#include <QString>

namespace pelodar {

// A number with the pattern "#,##": rounded to a whole number, grouped by thousands with
// separator, empty when it rounds to 0.
QString FormatThousands(double value, const QString &separator);

// "total " + F(part ÷ 1024) + " K,downloaded " + F(received ÷ 1024) + " K"
QString ProgressText(qint64 partLength, qint64 received, const QString &separator);

} // namespace pelodar
