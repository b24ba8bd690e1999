#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace pelodar;

// Readable failure messages: gtest finds this through the argument's namespace.
static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kCaptionKey = u".Caption ="_qs;

struct LanguageFile {
    const char *source;     // under content/language/
    const char *output;     // under language/ in the program folder
    QStringList askedNames; // the names the windows give the loader
};

const LanguageFile kFiles[] = {
    {"simplified-chinese.txt", "Simplified Chinese", {u"Simplified Chinese"_qs}},
    {"traditional-chinese.txt", "Traditional Chinese", {u"Traditional Chinese"_qs}},
    // The main window asks for "english", the options dialog and the updater for "English".
    {"english.txt", "english", {u"english"_qs, u"English"_qs}},
};

struct KeyList {
    QMap<QString, QStringList> windows;
    QSet<QString> noEntry;
    QSet<QString> empty;
    QSet<QString> same;
};

QString ReadUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

KeyList ReadKeys()
{
    KeyList keys;
    const QMap<QString, QSet<QString> *> modifiers = {{u"no entry"_qs, &keys.noEntry},
                                                      {u"empty"_qs, &keys.empty},
                                                      {u"same in every language"_qs, &keys.same}};
    QString section;
    const QString text = ReadUtf8(PELODAR_SOURCE_DIR "/datatools/language/keys.txt");
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (modifiers.contains(section))
            modifiers[section]->insert(line);
        else
            keys.windows[section].append(line);
    }
    return keys;
}

// The hand-written entries of one source: name -> caption.
QMap<QString, QString> ReadSource(const char *source)
{
    QMap<QString, QString> entries;
    const QString text = ReadUtf8(QStringLiteral(PELODAR_SOURCE_DIR "/content/language/") + source);
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype at = line.indexOf(kCaptionKey);
        if (at > 0)
            entries.insert(line.left(at), line.mid(at + kCaptionKey.size()));
        else
            ADD_FAILURE() << source << ": not an entry: " << line.toStdString();
    }
    return entries;
}

// The loader's search: the first occurrence of the key anywhere in the text, the caption
// up to the first CR LF after the "=" (empty without one).
std::optional<QString> LoaderCaption(QStringView text, const QString &name)
{
    const qsizetype p = FindFirst(name + kCaptionKey, text);
    if (p == 0)
        return std::nullopt;
    const QStringView rest = Slice(text, p + name.size() + 10, text.size());
    const qsizetype end = FindFirst(u"\r\n", rest);
    return end == 0 ? QString() : rest.left(end - 1).toString();
}

QSet<QString> KeysIn(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression entry(u"(?:^|\r\n)(\\w+)\\.Caption ="_qs);
    for (auto it = entry.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR)); }
    const KeyList m_keys = ReadKeys();
};

} // namespace

TEST_F(LanguageFiles, KeyListCoversTheThreeWindows)
{
    EXPECT_EQ(QSet<QString>(m_keys.windows.keyBegin(), m_keys.windows.keyEnd()),
              (QSet<QString>{u"main window"_qs, u"options dialog"_qs, u"updater window"_qs}));
}

TEST_F(LanguageFiles, EveryKeyOfEveryWindowGivesItsCaption)
{
    for (const LanguageFile &file : kFiles) {
        const QMap<QString, QString> source = ReadSource(file.source);
        for (const QString &asked : file.askedNames) {
            const QString text = LoadPlainText(u"language\\"_qs + asked + u".ini"_qs);
            for (auto window = m_keys.windows.cbegin(); window != m_keys.windows.cend(); ++window) {
                for (const QString &name : window.value()) {
                    SCOPED_TRACE(asked.toStdString() + ", " + window.key().toStdString() + ": " +
                                 name.toStdString());
                    const std::optional<QString> caption = LoaderCaption(text, name);
                    if (m_keys.noEntry.contains(name)) {
                        EXPECT_EQ(caption, std::nullopt);
                        continue;
                    }
                    ASSERT_TRUE(caption.has_value());
                    ASSERT_TRUE(source.contains(name));
                    EXPECT_EQ(*caption, source.value(name));
                    EXPECT_EQ(caption->isEmpty(), m_keys.empty.contains(name));
                }
            }
        }
    }
}

TEST_F(LanguageFiles, AllFilesHoldTheSameKeys)
{
    QList<QSet<QString>> keySets;
    for (const LanguageFile &file : kFiles) {
        const QMap<QString, QString> source = ReadSource(file.source);
        const QSet<QString> generated = KeysIn(LoadPlainText(u"language/"_qs + file.output + u".ini"_qs));
        EXPECT_EQ(generated, QSet<QString>(source.keyBegin(), source.keyEnd())) << file.source;
        keySets.append(generated);
    }
    EXPECT_EQ(keySets[1], keySets[0]);
    EXPECT_EQ(keySets[2], keySets[0]);
}

TEST_F(LanguageFiles, DataCaptionsAreNotTranslated)
{
    QList<QString> texts;
    for (const LanguageFile &file : kFiles)
        texts.append(LoadPlainText(u"language/"_qs + file.output + u".ini"_qs));
    for (const QString &name : m_keys.same) {
        for (const QString &text : texts)
            EXPECT_EQ(LoaderCaption(text, name), LoaderCaption(texts[0], name)) << name.toStdString();
    }
    // The finals grid builds its ü cells from this caption.
    for (const QString &text : texts)
        EXPECT_EQ(LoaderCaption(text, u"pinyinv"_qs), QString(QChar(0x00FC)));
}

TEST_F(LanguageFiles, StoredAsUtf16LittleEndianWithMarkAndCrLf)
{
    for (const LanguageFile &file : kFiles) {
        SCOPED_TRACE(file.output);
        QFile ini(ProgramPath(u"language/"_qs + file.output + u".ini"_qs));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray bytes = ini.readAll();
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        ASSERT_EQ(bytes.size() % 2, 0);
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        // Every break is CR LF, and the last entry has one too, or its caption would be empty.
        EXPECT_TRUE(text.endsWith(u"\r\n"_qs));
        EXPECT_EQ(text.count(u'\r'), text.count(u"\r\n"_qs));
        EXPECT_EQ(text.count(u'\n'), text.count(u"\r\n"_qs));
    }
}
