#include "modules/pinyin/core/builtintexts.h"

#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>

namespace pelodar {
namespace {

QString builtIn(const char *name, bool keepFinalBreak)
{
    QFile file(QStringLiteral(":/pinyin/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = NormaliseLineBreaks(QString::fromUtf8(file.readAll()));
    if (!keepFinalBreak && text.endsWith(u"\r\n"))
        text.chop(2);
    return text;
}

} // namespace

const QString &ExplanationTable()
{
    static const QString text = builtIn("explanations.txt", false);
    return text;
}

const QString &ChartRows()
{
    static const QString text = builtIn("chartrows.txt", true);
    return text;
}

const QString &SyllableTable()
{
    static const QString text = builtIn("syllabletable.txt", false);
    return text;
}

const QString &PhoneticsIntroduction()
{
    static const QString text = builtIn("introduction.txt", true);
    return text;
}

QString ExplanationOf(QStringView table, QStringView sound)
{
    if (sound.isEmpty())
        return {};
    // Keys are whole lines, so zh does not find z's entry nor uen ueng's.
    const QString key = QStringLiteral("|") + sound.toString() + QStringLiteral("\r\n");
    qsizetype at = table.startsWith(key) ? 1 : 0;
    if (at == 0) {
        const qsizetype found = FindFirst(QStringLiteral("\r\n") + key, table);
        if (found == 0)
            return {};
        at = found + 2;
    }
    const QStringView rest = Slice(table, at + 1, table.size());
    const qsizetype next = FindFirst(u"\r\n|", rest);
    return (next == 0 ? rest : Slice(rest, 1, next + 1)).toString();
}

} // namespace pelodar
