/*
 * Reads and edits INI settings files as raw bytes in the local 8-bit encoding, so that a write
 * touches only the line it must and keeps the rest of the text, line breaks included, as it was.
 * Lines walks the text; headerName and keyLine classify each line; ProfileText's find, write and
 * eraseSection build on them. ProfileFile loads the whole file for every read or write, lets
 * ProfileText change the bytes, and saves through QSaveFile. While its own file is missing, a
 * ProfileFile reads a seed path instead, which is how OptionFile gives each user a copy of the
 * program folder's option.ini.
 */
#include "settings/profilefile.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace pelodar {
namespace {

// Byte offsets into the text: begin..end is the line without its break, and next is where the
// following line starts (equal to end on a last line with no break).
struct Line {
    qsizetype begin; // first byte of the line
    qsizetype end;   // one past its last byte before the line break
    qsizetype next;  // one past the line break
};

// Walks the lines of an INI text; CR LF, lone LF and lone CR end a line.
class Lines {
public:
    explicit Lines(const QByteArray &b) : m_b(b) {}
    // Returns false once the whole array has been walked, so an empty array yields no lines and a
    // text ending in a break yields no empty last line.
    bool next(Line &line)
    {
        const qsizetype n = m_b.size();
        if (m_pos >= n)
            return false;
        qsizetype i = m_pos;
        const char *d = m_b.constData();
        while (i < n && d[i] != '\n' && d[i] != '\r')
            ++i;
        line.begin = m_pos;
        line.end = i;
        // A CR directly followed by LF is one two-byte break; any other CR or LF is one break on
        // its own, so "a\r\r\nb" gives the lines "a", "" and "b".
        if (i < n && d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            i += 2;
        else if (i < n)
            ++i;
        line.next = i;
        m_pos = i;
        return true;
    }

private:
    // Held by reference: the array must outlive the walker and must not change while it is still
    // being walked.
    const QByteArray &m_b;
    qsizetype m_pos = 0;
};

QByteArrayView trimmed(QByteArrayView v) { return v.trimmed(); }

bool sameName(QByteArrayView a, QByteArrayView b)
{
    // Lengths are compared first, so "Option" never matches "Options"; then the bytes match
    // without regard to case.
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

// A section header's name, or false when the line is not a header.
bool headerName(QByteArrayView content, QByteArrayView *name)
{
    const QByteArrayView t = trimmed(content);
    // Only the first non-blank character decides, so " [x]" is a header too.
    if (!t.startsWith('['))
        return false;
    // A missing ']' makes the rest of the line the name ("[abc" names abc); anything after ']' is
    // ignored ("[a]x" names a).
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    *name = trimmed(t.sliced(1, close - 1));
    return true;
}

// Key and value of a key line, or false when the line holds no "=".
bool keyLine(QByteArrayView content, QByteArrayView *key, QByteArrayView *value)
{
    // The first '=' splits, so "a=b=c" has key a and value "b=c"; blank lines and other text
    // without '=' are not key lines.
    const qsizetype eq = content.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimmed(content.first(eq));
    *value = trimmed(content.sliced(eq + 1));
    return true;
}

// The first break in the text decides the break new lines get: a CR before any LF gives CR LF when
// an LF follows it, otherwise a lone CR; an LF first gives LF; a text with no break gets CR LF.
QByteArray lineBreakOf(const QByteArray &b)
{
    const qsizetype i = b.indexOf('\n');
    const qsizetype j = b.indexOf('\r');
    if (i < 0 && j < 0)
        return "\r\n";
    if (j >= 0 && (i < 0 || j < i))
        return (j + 1 < b.size() && b[j + 1] == '\n') ? QByteArray("\r\n") : QByteArray("\r");
    return "\n";
}

// An empty text counts as ending in a break, so a new section starts it without a break before it.
bool endsWithBreak(const QByteArray &b) { return b.isEmpty() || b.endsWith('\n') || b.endsWith('\r'); }

void checkName(const QByteArray &text, const char *forbidden, const QString &what)
{
    // Throws on the first byte of the null-terminated forbidden list found anywhere in text; the
    // message quotes the whole name.
    for (const char *c = forbidden; *c; ++c) {
        if (text.contains(*c))
            throw AppError(
                QStringLiteral("Invalid settings %1: \"%2\"").arg(what, QString::fromLocal8Bit(text)));
    }
}

} // namespace

bool ProfileText::find(const QString &section, const QString &key, QString *value) const
{
    const QByteArray s = section.toLocal8Bit();
    const QByteArray k = key.toLocal8Bit();
    Lines lines(m_bytes);
    Line line;
    bool inSection = false;
    while (lines.next(line)) {
        const QByteArrayView content(m_bytes.constData() + line.begin, line.end - line.begin);
        QByteArrayView name;
        if (headerName(content, &name)) {
            // The next header ends the first matching section, so a key in a later section of the
            // same name is never seen.
            if (inSection)
                return false;
            inSection = sameName(name, s);
            continue;
        }
        QByteArrayView lineKey, lineValue;
        if (inSection && keyLine(content, &lineKey, &lineValue) && sameName(lineKey, k)) {
            *value = QString::fromLocal8Bit(lineValue);
            return true;
        }
    }
    return false;
}

void ProfileText::write(const QString &section, const QString &key, const QString &value)
{
    // Trimming here makes the written value exactly what find later returns.
    const QByteArray s = section.toLocal8Bit().trimmed();
    const QByteArray k = key.toLocal8Bit().trimmed();
    const QByteArray v = value.toLocal8Bit().trimmed();
    // A break in any part would split the entry over lines; ']' would end a header early, and '='
    // or '[' in a key would be read back as another key or as a header.
    checkName(s, "]\r\n", QStringLiteral("section"));
    checkName(k, "=[\r\n", QStringLiteral("key"));
    checkName(v, "\r\n", QStringLiteral("value"));
    // The emptiness check follows trimming, so a name of only spaces is refused too.
    if (s.isEmpty() || k.isEmpty())
        throw AppError(QStringLiteral("Invalid settings key: empty name"));

    const QByteArray eol = lineBreakOf(m_bytes);
    Lines lines(m_bytes);
    Line line;
    bool inSection = false;
    qsizetype insertAt = -1; // after the section's last non-blank line
    // Set when the line at insertAt has no break of its own (the text's last line), so the new
    // entry must be preceded by one.
    bool insertNeedsBreak = false;
    while (lines.next(line)) {
        const QByteArrayView content(m_bytes.constData() + line.begin, line.end - line.begin);
        QByteArrayView name;
        if (headerName(content, &name)) {
            // Only the first matching section is written to; later sections of the same name are
            // left alone.
            if (inSection)
                break;
            inSection = sameName(name, s);
            if (inSection) {
                // A section with no keys yet takes the new entry right after its header.
                insertAt = line.next;
                insertNeedsBreak = line.next == line.end;
            }
            continue;
        }
        if (!inSection)
            continue;
        QByteArrayView lineKey, lineValue;
        if (keyLine(content, &lineKey, &lineValue) && sameName(lineKey, k)) {
            // Keep the key as the file spells it; only the value changes.
            const QByteArray replacement = lineKey.toByteArray() + '=' + v;
            // Only the bytes before the break are replaced, so the line's own break and every
            // other line stay as they were; "  Level = 3 \r\n" becomes "Level=5\r\n".
            m_bytes.replace(line.begin, line.end - line.begin, replacement);
            return;
        }
        // Blank lines do not move insertAt, so a new entry lands before the blank lines that
        // separate the section from the next one.
        if (!trimmed(content).isEmpty()) {
            insertAt = line.next;
            insertNeedsBreak = line.next == line.end;
        }
    }

    const QByteArray entry = k + '=' + v + eol;
    if (insertAt >= 0) {
        // With "[a]\nx=1" and no final break, writing y=2 finds insertAt 7 with no break there,
        // giving "[a]\nx=1\ny=2\n".
        m_bytes.insert(insertAt, insertNeedsBreak ? eol + entry : entry);
        return;
    }
    QByteArray tail;
    // A missing section is appended at the end, after a break when the last line lacks one; an
    // empty text becomes "[s]\r\nk=v\r\n".
    if (!endsWithBreak(m_bytes))
        tail += eol;
    tail += '[' + s + ']' + eol + entry;
    m_bytes += tail;
}

bool ProfileText::eraseSection(const QString &section)
{
    const QByteArray s = section.toLocal8Bit().trimmed();
    Lines lines(m_bytes);
    Line line;
    qsizetype from = -1;
    while (lines.next(line)) {
        const QByteArrayView content(m_bytes.constData() + line.begin, line.end - line.begin);
        QByteArrayView name;
        if (!headerName(content, &name))
            continue;
        // The header after the matching section ends it: everything from the matching header up to
        // this header's first byte goes, and later sections of the same name stay.
        if (from >= 0) {
            m_bytes.remove(from, line.begin - from);
            return true;
        }
        if (sameName(name, s))
            from = line.begin;
    }
    if (from < 0)
        return false;
    // The matching section is the last one, so the text is cut at its header:
    // "[a]\nx=1\n[b]\ny=2\n" without b leaves "[a]\nx=1\n".
    m_bytes.truncate(from);
    return true;
}

QString ProfileFile::readPath() const
{
    // The seed is read only when one was given and nothing exists at m_path; once a save creates
    // m_path, the seed is never read again.
    return !m_seed.isEmpty() && !QFileInfo::exists(m_path) ? m_seed : m_path;
}

QByteArray ProfileFile::load() const
{
    QFile file(readPath());
    // A file that cannot be opened reads as empty text, so every lookup gives its fallback and a
    // write starts from nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ProfileFile::save(const QByteArray &bytes) const
{
    // The folder is made first because QSaveFile writes its temporary file beside the target.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // No direct-write fallback: a write in place that is killed half way leaves an empty
    // file, every setting lost. A folder we cannot write to is never chosen (OptionFile).
    QSaveFile file(m_path);
    // Failure to open, a short write or a failed commit throws; an uncommitted QSaveFile discards
    // its temporary file, leaving the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_path, file.errorString()));
    }
}

QString ProfileFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    QString value;
    // A key present with an empty value returns empty, not fallback.
    return ProfileText(load()).find(section, key, &value) ? value : fallback;
}

int ProfileFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    QString value;
    if (!ProfileText(load()).find(section, key, &value))
        return fallback;
    // A present but malformed value throws instead of falling back; only an absent section or key
    // gives fallback.
    return ParseInteger(value);
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Each write loads afresh, so objects on the same path see each other's writes, and a text
    // read from the seed is saved to m_path.
    ProfileText text(load());
    text.write(section, key, value);
    save(text.bytes());
}

void ProfileFile::EraseSection(const QString &section)
{
    ProfileText text(load());
    // Nothing is saved when the section was absent, so erasing never creates the file.
    if (text.eraseSection(section))
        save(text.bytes());
}

ProfileFile OptionFile()
{
    const QString name = QStringLiteral("option.ini");
    // A writable program folder needs no seed; otherwise the user's copy reads the program
    // folder's file until its first write creates it.
    if (ProgramFolderWritable())
        return ProfileFile(ProgramPath(name));
    return ProfileFile(UserConfigPath(name), ProgramPath(name));
}

void RemoveStaleProfileTemps(const QString &profilePath)
{
    const QFileInfo profile(profilePath);
    // The names QSaveFile gives its temporary file: the file's own name and six characters.
    const QRegularExpression temp(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(profile.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = profile.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (temp.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

QString InvalidSettingMessage(const ProfileFile &file, const QString &section, const QString &key,
                              const QString &value, const QString &fallback)
{
    // The path shown is readPath, so for a user copy not yet written the message names the program
    // folder's file the value came from.
    return QStringLiteral("The settings file \"%1\" holds a value that is not a whole number: "
                          "[%2] %3=%4\nThe default %5 is used instead.")
        .arg(QDir::toNativeSeparators(file.readPath()), section, key, value, fallback);
}

int ParseInteger(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    // Surrounding spaces are dropped first; inside, only one optional leading sign and ASCII
    // digits pass, so "12a", "1 2" and "" are refused, and a lone "-" passes here but fails in
    // toInt.
    const bool plain = !t.isEmpty() && std::all_of(t.begin() + ((t[0] == u'-' || t[0] == u'+') ? 1 : 0),
                                                   t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // toInt leaves ok false when the digits overflow int, such as "2147483648", which then throws
    // like any other malformed text.
    const int v = plain ? t.toInt(&ok, 10) : 0;
    if (!ok)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

} // namespace pelodar
