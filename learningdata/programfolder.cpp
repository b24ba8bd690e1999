#include "learningdata/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <mutex>
#include <unistd.h>

namespace pelodar {
namespace {

std::mutex g_mutex;
QString g_programFolder;
std::optional<bool> g_writable;

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString executableFolder()
{
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return withSlash(QDir::currentPath());
    return withSlash(QFileInfo(target).absolutePath());
}

// Listings of folders in which a name had to be matched without regard to case:
// folded name -> names on disk, sorted. A name missing from a cached listing re-reads the
// folder once, so files created after the first look-up are still found.
class ListingCache {
public:
    QStringList match(const QString &folder, const QString &name)
    {
        const QString folded = name.toCaseFolded();
        auto it = m_listings.find(folder);
        if (it != m_listings.end()) {
            auto hit = it->find(folded);
            if (hit != it->end())
                return *hit;
        }
        auto &listing = m_listings[folder];
        listing = read(folder);
        return listing.value(folded);
    }

private:
    static QHash<QString, QStringList> read(const QString &folder)
    {
        QHash<QString, QStringList> listing;
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &n : names)
            listing[n.toCaseFolded()].append(n);
        return listing;
    }

    QHash<QString, QHash<QString, QStringList>> m_listings;
};

ListingCache &cache()
{
    static ListingCache c;
    return c;
}

} // namespace

QString ProgramFolder()
{
    std::lock_guard lock(g_mutex);
    if (g_programFolder.isEmpty())
        g_programFolder = executableFolder();
    return g_programFolder;
}

void SetProgramFolder(const QString &folder)
{
    std::lock_guard lock(g_mutex);
    g_programFolder = withSlash(QDir::cleanPath(QDir(folder).absolutePath()));
}

QString ResolvePath(const QString &base, const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    const QString folder = withSlash(base);
    const QString exact = folder + rel;
    if (QFileInfo::exists(exact))
        return exact;

    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    QString current = folder;
    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        const bool last = i + 1 == parts.size();
        // A folder on the way must be a folder: a file of the same name in other letter
        // case (the updater program beside its "Update" folder) does not stand in for it.
        const QFileInfo exactInfo(current + part);
        const bool exactFits = last ? exactInfo.exists() : exactInfo.isDir();
        if (matching && part != u"." && part != u".." && !exactFits) {
            QStringList candidates;
            {
                std::lock_guard lock(g_mutex);
                candidates = cache().match(current, part);
            }
            QString chosen;
            for (const QString &c : candidates) {
                if (last || QFileInfo(current + c).isDir()) {
                    chosen = c;
                    break;
                }
            }
            if (chosen.isEmpty() && exactInfo.exists())
                chosen = part;
            if (chosen.isEmpty())
                matching = false;
            else
                part = chosen;
        }
        current += part;
        if (!last)
            current += u'/';
    }
    if (rel.endsWith(u'/') && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

QString ProgramPath(const QString &relative) { return ResolvePath(ProgramFolder(), relative); }

bool ProgramFolderWritable()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_writable)
            return *g_writable;
    }
    // Creating and renaming files needs write and search rights on the folder itself.
    return ::access(QFile::encodeName(ProgramFolder()).constData(), W_OK | X_OK) == 0;
}

void SetProgramFolderWritable(std::optional<bool> writable)
{
    std::lock_guard lock(g_mutex);
    g_writable = writable;
}

namespace {
QString userFolder(QStandardPaths::StandardLocation base)
{
    if (ProgramFolderWritable())
        return ProgramFolder();
    const QString folder = withSlash(QStandardPaths::writableLocation(base)) + QStringLiteral("pelodar/");
    QDir().mkpath(folder);
    return folder;
}
} // namespace

QString UserConfigFolder() { return userFolder(QStandardPaths::GenericConfigLocation); }
QString UserDataFolder() { return userFolder(QStandardPaths::GenericDataLocation); }
QString UserConfigPath(const QString &relative) { return ResolvePath(UserConfigFolder(), relative); }
QString UserDataPath(const QString &relative) { return ResolvePath(UserDataFolder(), relative); }

QString WorkingDirPath(const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (rel.startsWith(u"./"))
        rel = rel.mid(2);
    return ResolvePath(QDir::currentPath(), rel);
}

} // namespace pelodar
