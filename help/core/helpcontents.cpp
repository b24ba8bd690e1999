#include "help/core/helpcontents.h"

#include <QRegularExpression>

namespace pelodar {

namespace {

QString Attribute(const QString &tag, QStringView name)
{
    static const QRegularExpression attribute(uR"re(([A-Za-z]+)\s*=\s*("([^"]*)"|'([^']*)'|([^\s>]+)))re"_qs);
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedView(1).compare(name, Qt::CaseInsensitive) == 0) {
            for (int group : {3, 4, 5})
                if (m.capturedStart(group) >= 0)
                    return m.captured(group);
        }
    }
    return {};
}

QString Unescape(QString text)
{
    text.replace(u"&quot;"_qs, u"\""_qs).replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs);
    return text.replace(u"&amp;"_qs, u"&"_qs);
}

} // namespace

QList<ContentsEntry> ParseContents(const QString &hhc)
{
    static const QRegularExpression tagPattern(uR"re(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)re"_qs);
    QList<ContentsEntry> entries;
    int depth = -1;
    bool inSitemap = false;
    ContentsEntry current;
    for (auto it = tagPattern.globalMatch(hhc); it.hasNext();) {
        const auto m = it.next();
        const bool closing = !m.capturedView(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (tag == u"ul") {
            depth += closing ? -1 : 1;
        } else if (tag == u"object") {
            if (!closing) {
                inSitemap = Attribute(attributes, u"type").compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
                current = ContentsEntry{{}, {}, qMax(depth, 0)};
            } else if (inSitemap) {
                inSitemap = false;
                if (!current.name.isEmpty())
                    entries << current;
            }
        } else if (tag == u"param" && inSitemap) {
            const QString name = Attribute(attributes, u"name");
            if (name.compare(u"Name", Qt::CaseInsensitive) == 0)
                current.name = Unescape(Attribute(attributes, u"value"));
            else if (name.compare(u"Local", Qt::CaseInsensitive) == 0)
                current.local = Unescape(Attribute(attributes, u"value"));
        }
    }
    return entries;
}

} // namespace pelodar
