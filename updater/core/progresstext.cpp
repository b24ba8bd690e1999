/*
 * Formats download progress in whole kilobytes with a chosen thousands separator.
 */
#include "updater/core/progresstext.h"

#include <cmath>

namespace pelodar {

QString FormatThousands(double value, const QString &separator)
{
    const long long whole = std::llround(value);
    if (whole == 0)
        return {};
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Inserting from the right keeps the earlier positions valid: 1234567 with "," gives
    // 1,234,567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separator);
    return whole < 0 ? u'-' + digits : digits;
}

QString ProgressText(qint64 partLength, qint64 received, const QString &separator)
{
    // Example: a part of 2097152 bytes is 2048 K, which is shown as "2,048".
    return QStringLiteral("total ") + FormatThousands(partLength / 1024.0, separator) +
           QStringLiteral(" K,downloaded ") + FormatThousands(received / 1024.0, separator) + QStringLiteral(" K");
}

} // namespace pelodar
