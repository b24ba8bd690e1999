#include "help/core/chmfile.h"
#include "help/core/helpcontents.h"
#include "tests/help/chmfixture.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace pelodar;
using namespace pelodar::test;

namespace {

TEST(ChmFile, ReadsFilesByPathWithoutRegardToCaseOrLeadingSlash)
{
    TempProgramFolder folder;
    const QByteArray page = HtmlPage(u"Start"_qs, u"<p>你好</p>"_qs);
    const QByteArray picture("\x89PNG fixture bytes", 17);
    const QString path = CompileChm(folder.path(u""_qs), u"a.chm"_qs,
                                    {{u"Start.htm"_qs, page}, {u"images/Dot.png"_qs, picture}});
    ASSERT_FALSE(path.isEmpty());
    const auto chm = ChmFile::open(path);
    ASSERT_TRUE(chm);

    const struct {
        const char *path;
        QByteArray expected;
    } found[] = {
        {"/Start.htm", page},         {"Start.htm", page},          {"/start.HTM", page},
        {"/images/Dot.png", picture}, {"/IMAGES/dot.png", picture}, {"images\\Dot.png", picture},
    };
    for (const auto &c : found) {
        EXPECT_TRUE(chm->contains(QLatin1String(c.path))) << c.path;
        EXPECT_EQ(chm->read(QLatin1String(c.path)), c.expected) << c.path;
    }
    for (const char *missing : {"/Stop.htm", "/images/", "/images/Dot.png.bak", ""})
        EXPECT_FALSE(chm->read(QLatin1String(missing)).has_value()) << missing;
}

TEST(ChmFile, OpensNothingThatIsNoHelpFile)
{
    TempProgramFolder folder;
    folder.write(u"plain.chm"_qs, "just text, no CHM header");
    EXPECT_FALSE(ChmFile::open(folder.path(u"plain.chm"_qs)));
    EXPECT_FALSE(ChmFile::open(folder.path(u"absent.chm"_qs)));
}

// chmlib divides by these without a check, writes through the decoder it failed to make for a
// window it cannot decode, and decodes a unit of an unknown section before it can; a help file
// damaged there used to end the program, on opening it or at its first compressed page.
TEST(ChmFile, OpensNoFileWhoseCompressedSectionWouldCrashTheDecoder)
{
    TempProgramFolder folder;
    const QString path = CompileChm(folder.path(u""_qs), u"a.chm"_qs,
                                    {{u"Start.htm"_qs, HtmlPage(u"Start"_qs, u"<p>x</p>"_qs)}});
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    const auto u32 = [&good](qsizetype at) { return qFromLittleEndian<quint32>(good.constData() + at); };
    // The LZX control data follows its size; the reset table (version 2, its entries after its
    // 40-byte header) holds the block length at offset 32.
    const qsizetype control = good.indexOf("LZXC") - 4;
    qsizetype reset = -1;
    for (qsizetype i = 0; i + 40 <= good.size() && reset < 0; ++i) {
        if (u32(i) == 2 && u32(i + 12) == 0x28 && u32(i + 32) == 0x8000 && u32(i + 36) == 0)
            reset = i;
    }
    // The directory entry's section number follows its name.
    const QByteArray controlName = "MSCompressed/ControlData";
    const qsizetype controlSection = good.indexOf(controlName) + controlName.size();
    ASSERT_GE(control, 0);
    ASSERT_GE(reset, 0);
    ASSERT_GE(controlSection, controlName.size());

    const struct {
        const char *what;
        qsizetype at;
        QByteArray bytes;
    } damage[] = {{"windows per reset", control + 20, QByteArray(4, '\0')},
                  {"window size", control + 16, QByteArray(4, '\0')},
                  {"block length", reset + 32, QByteArray(4, '\0')},
                  // Any version but 2 gives the window in bytes: 2 bytes, too small to decode.
                  {"version", control + 8, QByteArray("\x01\0\0\0", 4)},
                  // Neither stored nor compressed: decoded before the block cache exists.
                  {"control data's section", controlSection, QByteArray("\x02", 1)},
                  // A number that never ends, which chmlib reads on into the next fields.
                  {"control data's section, endless", controlSection, QByteArray(4, '\x87')}};
    for (const auto &d : damage) {
        QByteArray bad = good;
        bad.replace(d.at, 4, d.bytes);
        folder.write(u"bad.chm"_qs, bad);
        const auto chm = ChmFile::open(folder.path(u"bad.chm"_qs));
        EXPECT_FALSE(chm) << d.what;
        if (chm)
            chm->read(u"/Start.htm"_qs);
    }
    EXPECT_TRUE(ChmFile::open(path));
}

TEST(Contents, ListsNamedEntriesWithTheirDepth)
{
    const QString hhc = uR"(<HTML><BODY><UL>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Welcome"><param name="Local" value="welcome.htm"></OBJECT>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Level &amp; more"></OBJECT>
<UL>
  <LI> <object type='text/sitemap'><PARAM NAME=Local VALUE=Initials.htm><param name="Name" value="声母"></object>
  <LI> <object type="text/sitemap"><param name="Local" value="nameless.htm"></object>
</UL>
<LI> <object type="text/site properties"><param name="Name" value="not an entry"></object>
<LI> <object type="text/sitemap"><param name="Name" value="Last"><param name="Local" value="read.htm"></object>
</UL></BODY></HTML>)"_qs;
    const QList<ContentsEntry> entries = ParseContents(hhc);
    ASSERT_EQ(entries.size(), 4);
    const struct {
        const char16_t *name, *local;
        int depth;
    } expected[] = {
        {u"Welcome", u"welcome.htm", 0},
        {u"Level & more", u"", 0},
        {u"声母", u"Initials.htm", 1},
        {u"Last", u"read.htm", 0},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].name, QString::fromUtf16(expected[i].name)) << i;
        EXPECT_EQ(entries[i].local, QString::fromUtf16(expected[i].local)) << i;
        EXPECT_EQ(entries[i].depth, expected[i].depth) << i;
    }
}

} // namespace
