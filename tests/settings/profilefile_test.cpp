/*
 * Tests for ProfileFile, the reader and writer of INI-style settings files such as option.ini.
 * They check how sections and keys are looked up and how integers are parsed. They check that a
 * write changes only its own line and replaces the file as a whole through a rename, and that an
 * unwritable path or an embedded line break raises AppError. Other tests feed corrupt input, check
 * where settings land when the program folder is or is not writable, and check how the start
 * cleans up temporary files. TempProgramFolder points the program folder at a temporary directory,
 * and UserFolders points the XDG user folders at another one.
 */
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "settings/profilefile.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pelodar;
using pelodar::test::TempProgramFolder;

// The default is returned when the file is missing, when the key is missing from its section, and
// when the key sits under a different section.
TEST(ProfileFile, MissingFileOrKeyGivesDefault)
{
    TempProgramFolder folder;
    ProfileFile file = OptionFile();
    EXPECT_EQ(file.ReadString(u"language"_qs, u"language"_qs, u"0"_qs), u"0"_qs);
    EXPECT_EQ(file.ReadInteger(u"dzxx"_qs, u"wz"_qs, 0), 0);
    folder.write(u"option.ini"_qs, "[Version]\r\nVersion=3.1\r\n");
    EXPECT_EQ(file.ReadString(u"Version"_qs, u"Other"_qs, u"d"_qs), u"d"_qs);
    EXPECT_EQ(file.ReadString(u"start"_qs, u"Version"_qs, u"d"_qs), u"d"_qs);
}

TEST(ProfileFile, NamesIgnoreCaseAndValuesAreTrimmed)
{
    // The file is written as OPTION.INI and still read, so OptionFile is expected to find it
    // whatever its case. Section and key names match without regard to case or surrounding spaces.
    // A line before any section is not found even under an empty section name.
    TempProgramFolder folder;
    folder.write(u"OPTION.INI"_qs, "junk=before any section\n"
                                   "[Language]\n"
                                   "  Language =  3  \n"
                                   "[ start ]\n"
                                   "update=1\n"
                                   "[language]\n"
                                   "language=4\n"
                                   "[Version]\n"
                                   "latest version = 3.1\n");
    ProfileFile file = OptionFile();
    EXPECT_EQ(file.ReadString(u"LANGUAGE"_qs, u"language"_qs, u"0"_qs), u"3"_qs); // first section counts
    EXPECT_EQ(file.ReadString(u"Start"_qs, u"UPDATE"_qs, u"0"_qs), u"1"_qs);
    EXPECT_EQ(file.ReadString(u"version"_qs, u"Latest Version"_qs, QString()), u"3.1"_qs);
    EXPECT_EQ(file.ReadString(QString(), u"junk"_qs, u"d"_qs), u"d"_qs);
}

TEST(ProfileFile, IntegerReads)
{
    TempProgramFolder folder;
    // Accepted: a sign and surrounding spaces. Rejected: letters, fractions, values beyond int
    // range such as 99999999999, an empty value, hex and an embedded space. The error quotes the
    // trimmed value.
    const std::pair<const char *, int> good[] = {{"12", 12}, {"-3", -3}, {"+5", 5}, {" 7 ", 7}};
    for (const auto &[text, value] : good) {
        folder.write(u"option.ini"_qs, QByteArray("[dzxx]\nwz=") + text + "\n");
        EXPECT_EQ(OptionFile().ReadInteger(u"dzxx"_qs, u"wz"_qs, 0), value) << text;
    }
    for (const char *text : {"abc", "1.5", "99999999999", "", "0x10", "1 2"}) {
        folder.write(u"option.ini"_qs, QByteArray("[dzxx]\nwz=") + text + "\n");
        try {
            OptionFile().ReadInteger(u"dzxx"_qs, u"wz"_qs, 0);
            ADD_FAILURE() << "accepted " << text;
        } catch (const AppError &e) {
            EXPECT_EQ(
                e.text(),
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text).trimmed()));
        }
    }
}

// An existing key is changed in place. A new key in an existing section goes after that section's
// last line and before the blank line. A new section is added at the end. In this LF file, the
// added lines also use LF.
TEST(ProfileFile, WritesChangeOnlyTheirLine)
{
    TempProgramFolder folder;
    const QByteArray before = "; kept comment\n"
                              "[language]\n"
                              "language=2\n"
                              "\n"
                              "[Unknown]\n"
                              "x = y\n"
                              "[start]\n"
                              "other=1\n"
                              "\n";
    folder.write(u"option.ini"_qs, before);
    ProfileFile file = OptionFile();
    file.WriteString(u"Language"_qs, u"LANGUAGE"_qs, u"3"_qs);
    file.WriteString(u"start"_qs, u"update"_qs, u"1"_qs);
    file.WriteString(u"dzxx"_qs, u"wz"_qs, u"9"_qs);
    EXPECT_EQ(folder.read(u"option.ini"_qs), QByteArray("; kept comment\n"
                                                        "[language]\n"
                                                        "language=3\n"
                                                        "\n"
                                                        "[Unknown]\n"
                                                        "x = y\n"
                                                        "[start]\n"
                                                        "other=1\n"
                                                        "update=1\n"
                                                        "\n"
                                                        "[dzxx]\n"
                                                        "wz=9\n"));
}

// A file created from nothing uses CR LF line breaks.
TEST(ProfileFile, WriteCreatesFileSectionAndKey)
{
    TempProgramFolder folder;
    ProfileFile file = OptionFile();
    file.WriteString(u"start"_qs, u"update"_qs, u"0"_qs);
    file.WriteString(u"language"_qs, u"language"_qs, u"0"_qs);
    EXPECT_EQ(folder.read(u"option.ini"_qs),
              QByteArray("[start]\r\nupdate=0\r\n[language]\r\nlanguage=0\r\n"));
    // A file without a final line break still gets its new key on a line of its own.
    folder.write(u"option.ini"_qs, "[start]\r\nupdate=0");
    file.WriteString(u"start"_qs, u"x"_qs, u"1"_qs);
    EXPECT_EQ(folder.read(u"option.ini"_qs), QByteArray("[start]\r\nupdate=0\r\nx=1\r\n"));
}

// The section name matches without regard to case. Its header and keys are removed up to the next
// header or the end of the file. Erasing a missing section leaves the file as it was.
TEST(ProfileFile, EraseSection)
{
    TempProgramFolder folder;
    folder.write(u"update/update.ini"_qs, "[a]\r\nk=1\r\n[Version]\r\nlatest version=3.1\r\n[b]\r\nk=2\r\n");
    ProfileFile file(folder.path(u"update/update.ini"_qs));
    file.EraseSection(u"version"_qs);
    EXPECT_EQ(folder.read(u"update/update.ini"_qs), QByteArray("[a]\r\nk=1\r\n[b]\r\nk=2\r\n"));
    file.EraseSection(u"b"_qs);
    EXPECT_EQ(folder.read(u"update/update.ini"_qs), QByteArray("[a]\r\nk=1\r\n"));
    file.EraseSection(u"missing"_qs);
    EXPECT_EQ(folder.read(u"update/update.ini"_qs), QByteArray("[a]\r\nk=1\r\n"));
}

TEST(ProfileFile, WriteReplacesTheFileWhole)
{
    TempProgramFolder folder;
    folder.write(u"option.ini"_qs, "[start]\r\nupdate=0\r\n");
    // A second name for the old file keeps the old bytes: the new file was renamed over it
    // rather than rewritten in place, so a crash mid-write cannot truncate it.
    ASSERT_EQ(::link(folder.path(u"option.ini"_qs).toLocal8Bit().constData(),
                     folder.path(u"old.ini"_qs).toLocal8Bit().constData()),
              0);
    OptionFile().WriteString(u"start"_qs, u"update"_qs, u"1"_qs);
    EXPECT_EQ(folder.read(u"old.ini"_qs), QByteArray("[start]\r\nupdate=0\r\n"));
    EXPECT_EQ(folder.read(u"option.ini"_qs), QByteArray("[start]\r\nupdate=1\r\n"));
    // Only option.ini and its old second name remain in the folder.
    EXPECT_EQ(QDir(folder.path(QString())).entryList(QDir::Files).size(), 2) << "temporary file left behind";
}

// A regular file stands where the folder should be, so the path cannot be created. The error text
// names the full path.
TEST(ProfileFile, UnwritableFileRaisesErrorNamingIt)
{
    TempProgramFolder folder;
    folder.write(u"blocker"_qs, "a file, not a folder");
    ProfileFile file(folder.path(u"blocker/option.ini"_qs));
    try {
        file.WriteString(u"start"_qs, u"update"_qs, u"1"_qs);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.text().contains(folder.path(u"blocker/option.ini"_qs))) << e.what();
    }
}

// A line break in a value, a section name with "]" and a line break, and a key holding "=" each
// throw before anything is written, so no file appears.
TEST(ProfileFile, LineBreaksCannotBeSmuggledIntoTheFile)
{
    TempProgramFolder folder;
    ProfileFile file = OptionFile();
    EXPECT_THROW(file.WriteString(u"Ver"_qs, u"now"_qs, u"3.0\r\n[start]\r\nupdate=1"_qs), AppError);
    EXPECT_THROW(file.WriteString(u"Ver]\n"_qs, u"now"_qs, u"3"_qs), AppError);
    EXPECT_THROW(file.WriteString(u"Ver"_qs, u"a=b"_qs, u"3"_qs), AppError);
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"option.ini"_qs)));
}

// The junk holds a NUL, lone CRs, unbalanced brackets, FF FE bytes and a 1 MiB run of '[' (1 <<
// 20). The expected "1" shows that the unclosed "[start" header still opens its section. A write
// followed by a read must still work after all this.
TEST(ProfileFile, CorruptFileNeverBreaksAReader)
{
    TempProgramFolder folder;
    const char raw[] = "[\0]\r=\n[[[\r\r]=]==\xFF\xFE\0\0\n[start\nupdate = 1\n";
    QByteArray junk(raw, sizeof raw - 1);
    junk += QByteArray(1 << 20, '[');
    folder.write(u"option.ini"_qs, junk);
    ProfileFile file = OptionFile();
    EXPECT_EQ(file.ReadString(u"start"_qs, u"update"_qs, u"0"_qs), u"1"_qs);
    EXPECT_EQ(file.ReadString(u"language"_qs, u"language"_qs, u"0"_qs), u"0"_qs);
    file.WriteString(u"language"_qs, u"language"_qs, u"2"_qs);
    EXPECT_EQ(file.ReadString(u"language"_qs, u"language"_qs, u"0"_qs), u"2"_qs);
}

namespace {

// The user's folders in a temporary place, and the program folder as writable as a case says.
class UserFolders {
public:
    // Saves the current XDG_CONFIG_HOME and XDG_DATA_HOME, points them into m_home, and fixes
    // whether the program folder counts as writable. The destructor restores all three. m_home is
    // declared first, so it already exists when the constructor body reads its path.
    explicit UserFolders(bool programFolderWritable)
        : m_config(qgetenv("XDG_CONFIG_HOME")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + u"/config"_qs));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + u"/data"_qs));
        SetProgramFolderWritable(programFolderWritable);
    }
    ~UserFolders()
    {
        SetProgramFolderWritable(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_config);
        qputenv("XDG_DATA_HOME", m_data);
    }
    // The user's copy of the settings is expected at XDG_CONFIG_HOME/pelodar/option.ini.
    QString configFile() const { return m_home.path() + u"/config/pelodar/option.ini"_qs; }
    QString dataPath(const QString &relative) const
    {
        return m_home.path() + u"/data/pelodar/"_qs + relative;
    }

private:
    QTemporaryDir m_home;
    QByteArray m_config, m_data;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Returns "(none)" when the file cannot be opened, which matches the cases that expect no
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first, because the temporary config folder starts empty.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Writable program folder: its own file is read and replaced, and the user file is left untouched.
// Read-only folder: reads come from the user copy when it exists, otherwise from the program's
// file. Writes go to the user copy, which starts from what was read. With no file anywhere, the
// read gives the default and the write creates only the user copy.
TEST(ProfileFile, WhereSettingsGo)
{
    const struct {
        const char *name;
        bool writable;
        const char *programFile; // nullptr: none
        const char *userFile;
        const char *readBefore;       // start.update before the write
        const char *programFileAfter; // after writing language=3
        const char *userFileAfter;
    } cases[] = {
        {"writable folder: its own file, replaced", true, "[start]\r\nupdate=1\r\n",
         "[start]\r\nupdate=2\r\n", "1", "[start]\r\nupdate=1\r\n[language]\r\nlanguage=3\r\n",
         "[start]\r\nupdate=2\r\n"},
        {"read-only folder: the program's file is the starting point", false, "[start]\r\nupdate=1\r\n",
         nullptr, "1", "[start]\r\nupdate=1\r\n", "[start]\r\nupdate=1\r\n[language]\r\nlanguage=3\r\n"},
        {"read-only folder: the user's copy wins once it exists", false, "[start]\r\nupdate=1\r\n",
         "[start]\r\nupdate=2\r\n", "2", "[start]\r\nupdate=1\r\n",
         "[start]\r\nupdate=2\r\n[language]\r\nlanguage=3\r\n"},
        {"read-only folder without any file", false, nullptr, nullptr, "0", "(none)",
         "[language]\r\nlanguage=3\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        UserFolders user(c.writable);
        if (c.programFile)
            folder.write(u"option.ini"_qs, c.programFile);
        if (c.userFile)
            writeAll(user.configFile(), c.userFile);
        EXPECT_EQ(OptionFile().ReadString(u"start"_qs, u"update"_qs, u"0"_qs), QLatin1String(c.readBefore));
        OptionFile().WriteString(u"language"_qs, u"language"_qs, u"3"_qs);
        EXPECT_EQ(readAll(folder.path(u"option.ini"_qs)), QByteArray(c.programFileAfter));
        EXPECT_EQ(readAll(user.configFile()), QByteArray(c.userFileAfter));
        EXPECT_EQ(OptionFile().ReadString(u"language"_qs, u"language"_qs, u"0"_qs), u"3"_qs);
    }
}

// Backslashes in the relative path become slashes. When the program folder is writable, the path
// lies in the program folder. When it is not, the path lies under XDG data/pelodar, and the
// pelodar folder is created while its update subfolder is not.
TEST(ProfileFile, UserDataGoesWhereTheProgramMayWrite)
{
    TempProgramFolder folder;
    {
        UserFolders user(true);
        EXPECT_EQ(UserDataPath(u"update\\update.ini"_qs), folder.path(u"update/update.ini"_qs));
        EXPECT_EQ(UserConfigFolder(), folder.path(QString()));
    }
    UserFolders user(false);
    EXPECT_EQ(UserDataPath(u"update\\update.ini"_qs), user.dataPath(u"update/update.ini"_qs));
    EXPECT_TRUE(QFileInfo(user.dataPath(QString())).isDir());
    EXPECT_FALSE(QFileInfo::exists(user.dataPath(u"update"_qs)));
}

// Only "option.ini." followed by exactly six letters or digits is removed. Five or seven units, a
// hyphen, another base name or an extra prefix each keep the file.
TEST(ProfileFile, TheStartRemovesTemporaryFilesOfKilledWrites)
{
    TempProgramFolder folder;
    const char *removed[] = {"option.ini.Ab12Cd", "option.ini.zzzzzz"};
    const char *kept[] = {"option.ini",       "option.ini.Ab12C",  "option.ini.Ab12Cde",
                          "other.ini.Ab12Cd", "option.ini.Ab-2Cd", "xoption.ini.Ab12Cd"};
    for (const char *name : removed)
        folder.write(QLatin1String(name), "[dzxx]\r\n");
    for (const char *name : kept)
        folder.write(QLatin1String(name), "[dzxx]\r\nwz=1\r\n");
    RemoveStaleProfileTemps(OptionFile().path());
    for (const char *name : removed)
        EXPECT_FALSE(QFileInfo::exists(folder.path(QLatin1String(name)))) << name;
    for (const char *name : kept)
        EXPECT_EQ(folder.read(QLatin1String(name)), QByteArray("[dzxx]\r\nwz=1\r\n")) << name;
}

// The message must name the file's path, the section, key and value as "[language] language=abc",
// and "default 0".
TEST(ProfileFile, InvalidSettingMessageNamesTheFileSectionKeyAndValue)
{
    TempProgramFolder folder;
    folder.write(u"option.ini"_qs, "[language]\r\nlanguage=abc\r\n");
    const QString text =
        InvalidSettingMessage(OptionFile(), u"language"_qs, u"language"_qs, u"abc"_qs, u"0"_qs);
    for (const QString &part :
         {folder.path(u"option.ini"_qs), u"[language] language=abc"_qs, u"default 0"_qs})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();
}
