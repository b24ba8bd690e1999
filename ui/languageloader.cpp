#include "ui/languageloader.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <limits>

namespace pelodar {
namespace {
constexpr QStringView kCaptionKey = u".Caption =";

// Every named component, in creation order (children in the order they were added,
// depth first), so that the window's component order is kept.
void collect(QObject *parent, QList<QObject *> &out)
{
    for (QObject *child : parent->children()) {
        out.append(child);
        collect(child, out);
    }
}

void setHolder(QWidget *window, const char *name, const QString &text)
{
    if (auto *memo = window->findChild<QPlainTextEdit *>(QLatin1String(name)))
        memo->setPlainText(text);
}
} // namespace

bool CaptionFromLanguageText(QStringView text, const QString &component, QString *caption)
{
    const QString key = QString(component).append(kCaptionKey);
    const qsizetype p = FindFirst(key, text);
    if (p == 0)
        return false;
    const QStringView rest =
        Slice(text, p + component.size() + kCaptionKey.size(), std::numeric_limits<qsizetype>::max());
    const qsizetype end = FindFirst(u"\r\n", rest);
    *caption = Slice(rest, 1, end - 1).toString();
    return true;
}

QString ApplyLanguageFile(QWidget *window, const QString &name)
{
    const QString relative = QStringLiteral("language\\") + name + QStringLiteral(".ini");
    const QString text = LoadPlainText(relative);
    // A file without a single entry is not a language file (a damaged copy, the wrong file):
    // applying it would change nothing and say nothing while the choice is recorded.
    if (FindFirst(kCaptionKey, text) == 0) {
        throw AppError(DamagedInstallationMessage(
            QStringLiteral("The language file \"%1\" holds no captions.").arg(ProgramPath(relative))));
    }
    setHolder(window, "memlang", text);
    ApplyLanguageText(window, text);
    return text;
}

void ApplyLanguageText(QWidget *root, const QString &text)
{
    QList<QObject *> components;
    collect(root, components);
    for (QObject *component : components) {
        const QString componentName = component->objectName();
        if (componentName.isEmpty() || !IsCaptionedKind(component))
            continue;
        QString caption;
        if (CaptionFromLanguageText(text, componentName, &caption))
            SetCaption(component, caption);
    }
}

} // namespace pelodar
