/*
 * Gives each test its own program folder plus byte helpers for fixture files. The constructor
 * points the program at a new temporary directory and the destructor points it back, while write
 * and read resolve names through path. The UTF-16 helpers emit the byte-order mark and then each
 * code unit in the chosen order, and the scrambled form adds key bytes on top of the little-endian
 * form.
 */
#include "tests/support/tempfolder.h"

#include "learningdata/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pelodar::test {

// The previous folder is read before switching, so a folder created inside another's lifetime
// restores in reverse order; an invalid directory throws instead of switching.
TempProgramFolder::TempProgramFolder() : m_previous(ProgramFolder())
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    SetProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() { SetProgramFolder(m_previous); }

// Plain concatenation: an empty relative gives the folder with a trailing "/".
QString TempProgramFolder::path(const QString &relative) const { return m_dir.path() + u'/' + relative; }

void TempProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    // Creates any missing parent folders first, e.g. data/mp3 for "data/mp3/pin2.mp3"; a failed
    // open or short write is recorded as a non-fatal test failure.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write fixture " << p.toStdString();
}

QByteArray TempProgramFolder::read(const QString &relative) const
{
    QFile f(path(relative));
    // A missing file reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static QByteArray utf16(const QString &text, bool little)
{
    QByteArray b;
    b.append(little ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (QChar c : text) {
        const quint16 u = c.unicode();
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        if (little) {
            b.append(lo);
            b.append(hi);
        } else {
            b.append(hi);
            b.append(lo);
        }
    }
    return b;
}

QByteArray Utf16Le(const QString &text) { return utf16(text, true); }
QByteArray Utf16Be(const QString &text) { return utf16(text, false); }

QByteArray ScrambledUtf16(const QString &text, std::string_view key)
{
    QByteArray b = Utf16Le(text);
    // The mark takes key[0] and key[1]; the key starts again at the first byte after it.
    for (qsizetype j = 0; j < b.size(); ++j)
        b[j] = char(quint8(b[j]) + quint8(key[size_t(j < 2 ? j : j - 2) % key.size()]));
    return b;
}

} // namespace pelodar::test
