#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// An INI text in memory with the rules of the settings file: section and key names match
// without regard to case, spaces around a value are dropped, the first matching section
// and key count, and a write changes only the line it must.
class ProfileText {
public:
    explicit ProfileText(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}

    const QByteArray &bytes() const { return m_bytes; }

    // False when the section or key is absent.
    bool find(const QString &section, const QString &key, QString *value) const;
    void write(const QString &section, const QString &key, const QString &value);
    // Removes the section line and every line up to the next section. True if found.
    bool eraseSection(const QString &section);

private:
    QByteArray m_bytes;
};

// The settings file on disk ("option.ini", "update/update.ini"). Every call reads the
// file afresh; a missing file or key gives the caller's default. Writes replace the file
// atomically (a new file renamed over the old one), so a failed or interrupted write never
// leaves it half written; the file is never rewritten in place.
class ProfileFile {
public:
    // While path does not exist, reads take seed instead: the first write starts from the
    // seed's text, and from then on the seed is never read again.
    explicit ProfileFile(QString path, QString seed = {}) : m_path(std::move(path)), m_seed(std::move(seed))
    {
    }

    const QString &path() const { return m_path; }
    // The file reads come from now: path, or the seed while path does not exist.
    QString readPath() const;

    QString ReadString(const QString &section, const QString &key, const QString &fallback) const;
    // Raises AppError "'<value>' is not a valid integer value" for a non-integer value.
    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    // Raises AppError naming the file when it cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void EraseSection(const QString &section);

private:
    QByteArray load() const;
    void save(const QByteArray &bytes) const;

    QString m_path;
    QString m_seed;
};

// "option.ini": the program folder's when the program folder is writable; otherwise the
// user's own copy in UserConfigFolder(), which starts as a copy of the program folder's.
ProfileFile OptionFile();

// Removes the temporary files a write killed half way left beside the settings file
// ("option.ini.XXXXXX"). Run at start, before anything writes the settings.
void RemoveStaleProfileTemps(const QString &profilePath);

// The message for a value of the user's settings file that is not a whole number, naming the
// file, section, key and value and the default taken instead.
QString InvalidSettingMessage(const ProfileFile &file, const QString &section, const QString &key,
                              const QString &value, const QString &fallback);

// A decimal integer (optional sign, digits, within int range); raises AppError
// "'<text>' is not a valid integer value" otherwise.
int ParseInteger(const QString &text);

} // namespace pelodar
