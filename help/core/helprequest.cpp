#include "help/core/helprequest.h"

#include "learningdata/programfolder.h"
#include "seams/seams.h"

#include <QFileInfo>

namespace pelodar {

QString HelpFileFor(const QString &languageCode, int systemLanguageId)
{
    const QString chinese = QString::fromUtf16(kChineseHelpFile);
    const QString english = QString::fromUtf16(kEnglishHelpFile);
    if (languageCode == u"0")
        return systemLanguageId == 1028 || systemLanguageId == 2052 ? chinese : english;
    if (languageCode == u"2" || languageCode == u"4")
        return chinese;
    return english;
}

std::optional<QString> HelpRequestFor(const QString &languageCode, int systemLanguageId, const QString &topic)
{
    for (const char16_t *name : {kEnglishHelpFile, kChineseHelpFile}) {
        const QString file = QString::fromUtf16(name);
        if (!QFileInfo(ProgramPath(file)).isFile()) {
            Messages().message(u"Has not found the help file: "_qs + file + u'.');
            return std::nullopt;
        }
    }
    return ProgramFolder() + HelpFileFor(languageCode, systemLanguageId) + topic;
}

HelpAddress SplitHelpRequest(const QString &request)
{
    const qsizetype at = request.indexOf(u"::");
    if (at < 0)
        return {request, QString()};
    return {request.left(at), request.mid(at + 2)};
}

} // namespace pelodar
