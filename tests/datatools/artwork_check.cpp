// The pictures the windows load from ":/art": the pictures drawn, present, at the sizes the layout places
// them at, seamless where they sit on the background, and light or dark enough for the captions on them.
#include "ui/art.h"
#include "ui/layout.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QResource>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelodar {
namespace {

namespace L = layout;

QImage picture(const QString &name)
{
    InitArtwork();
    return ArtImage(name);
}

double luminance(QColor c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast between the text colour and any pixel of the area.
double worstContrast(const QImage &image, const QRect &area, QColor text)
{
    double worst = 21;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            worst = std::min(worst, contrast(image.pixelColor(x, y), text));
    return worst;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Expected {
    const char *name;
    QSize size;
};

TEST(Artwork, EveryPictureExistsAtItsLayoutSize)
{
    const QSize header(L::kColumnWidth, L::kHeaderHeight);
    const std::vector<Expected> expected{
        {"background", L::kMainWindow},
        {"bj", L::kNotebook.size()},
        {"level1", header},
        {"level2", header},
        {"level3", header},
        {"bar", L::kVersionBar.size()},
        {"arrow", L::kArrow},
        {"minimize", L::kMinimise.size()},
        {"close", L::kClose.size()},
        {"splash", L::kSplash},
        {"option_bg", L::kOptionDialog},
        {"speaker", L::kSpeaker},
        {"play", L::kPlaySymbol},
        {"module_smxx", L::kModuleIcon},
        {"module_ymxx", L::kModuleIcon},
        {"module_pd", L::kModuleIcon},
        {"module_yyzs", L::kModuleIcon},
        {"module_ktsz", L::kModuleIcon},
        {"module_dzxx", L::kModuleIcon},
        {"module_xxhz", L::kModuleIcon},
        {"module_hsk", L::kModuleIcon},
        {"module_kecheng", L::kModuleIconSmall},
        {"module_pylx", L::kModuleIconSmall},
        {"module_pyzh", L::kModuleIconSmall},
        {"module_zd", L::kModuleIconSmall},
        {"module_kyyd", L::kModuleIconSmall},
        {"sz1", L::kToolSz.size()},
        {"sz2", L::kToolSz.size()},
        {"sj1", L::kToolSj.size()},
        {"sj2", L::kToolSj.size()},
        {"zy1", L::kToolZy.size()},
        {"zy2", L::kToolZy.size()},
        {"email1", L::kToolEmail.size()},
        {"email2", L::kToolEmail.size()},
        {"about1", L::kToolAbout.size()},
        {"about2", L::kToolAbout.size()},
        {"help1", L::kToolHelp.size()},
        {"help2", L::kToolHelp.size()},
        {"icon16", {16, 16}},
        {"icon24", {24, 24}},
        {"icon32", {32, 32}},
        {"icon48", {48, 48}},
        {"icon64", {64, 64}},
        {"icon128", {128, 128}},
        {"icon256", {256, 256}},
    };
    for (const Expected &e : expected) {
        const QImage image = picture(e.name);
        EXPECT_FALSE(image.isNull()) << e.name;
        EXPECT_EQ(image.size(), e.size) << e.name;
    }
}

// The packed pictures the program reads are the drawn PNGs, pixel for pixel, in the format a
// pixmap made from the PNG would have.
TEST(Artwork, EveryPackedPictureIsItsDrawing)
{
    const QStringList pngs = QDir(QStringLiteral(PELODAR_ART_DIR)).entryList({u"*.png"_qs}, QDir::Files);
    ASSERT_GE(pngs.size(), 40);
    for (const QString &file : pngs) {
        QImage drawn(QStringLiteral(PELODAR_ART_DIR "/") + file);
        drawn.convertTo(drawn.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        EXPECT_EQ(picture(QFileInfo(file).completeBaseName()), drawn) << qPrintable(file);
    }
}

TEST(Artwork, DamagedPackedPicturesGiveNoPicture)
{
    InitArtwork();
    const QByteArray good = QResource(u":/art/arrow.pxl"_qs).uncompressedData();
    ASSERT_FALSE(UnpackPicture(good).isNull());
    const auto withNumber = [&](int offset, quint32 value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };
    const std::vector<std::pair<const char *, QByteArray>> damaged{
        {"empty", {}},
        {"header only", good.left(16)},
        {"other magic", QByteArray("PXL2") + good.mid(4)},
        {"no width", withNumber(4, 0)},
        {"wider than its rows", withNumber(4, 1000)},
        {"absurd height", withNumber(8, 0x7fffffff)},
        {"other format", withNumber(12, QImage::Format_RGB888)},
        {"cut short", good.left(good.size() - 5)},
    };
    for (const auto &[what, bytes] : damaged)
        EXPECT_TRUE(UnpackPicture(bytes).isNull()) << what;
    EXPECT_TRUE(ArtImage(u"nothing"_qs).isNull());
}

TEST(Artwork, PicturesOnMovingOrVaryingGroundAreTransparentAroundTheSymbol)
{
    for (const char *name : {"module_smxx", "module_hsk", "module_kecheng", "module_kyyd", "arrow", "speaker",
                             "level1", "level3", "bar"}) {
        const QImage image = picture(name);
        ASSERT_TRUE(image.hasAlphaChannel()) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 0)), 0) << name;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 200;
        EXPECT_GT(opaque, image.width() * image.height() / 8) << name;
    }
}

// The toolbar and window buttons are opaque bitmaps; their edges must match the background they
// are placed on, or a visible patch would surround each button.
TEST(Artwork, ButtonsBlendIntoTheBackgroundWhereTheyArePlaced)
{
    const QImage background = picture("background").convertToFormat(QImage::Format_RGB32);
    const struct {
        const char *name;
        QRect where;
    } buttons[] = {
        {"sz1", L::kToolSz},        {"sz2", L::kToolSz},       {"sj1", L::kToolSj},
        {"sj2", L::kToolSj},        {"zy1", L::kToolZy},       {"zy2", L::kToolZy},
        {"email1", L::kToolEmail},  {"email2", L::kToolEmail}, {"about1", L::kToolAbout},
        {"about2", L::kToolAbout},  {"help1", L::kToolHelp},   {"help2", L::kToolHelp},
        {"minimize", L::kMinimise}, {"close", L::kClose},
    };
    for (const auto &b : buttons) {
        const QImage image = picture(b.name).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                if (!edge)
                    continue;
                const QRgb under = background.pixel(b.where.topLeft() + QPoint(x, y));
                EXPECT_LE(channelDistance(image.pixel(x, y), under), 2) << b.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Artwork, HighlightedToolbarPictureIsClearlyDifferent)
{
    for (const char *tool : {"sz", "sj", "zy", "email", "about", "help"}) {
        const QImage normal = picture(QString::fromLatin1(tool) + "1");
        const QImage lit = picture(QString::fromLatin1(tool) + "2");
        ASSERT_EQ(normal.size(), lit.size()) << tool;
        int changed = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                changed += contrast(normal.pixelColor(x, y), lit.pixelColor(x, y)) > 1.3;
        EXPECT_GT(changed, normal.width() * normal.height() / 3) << tool;
    }
}

// Captions laid over pictures: white on the dark bars, black (and the hover blue) on the light areas.
TEST(Artwork, CaptionAreasKeepTextReadable)
{
    const QColor white(Qt::white), black(Qt::black), blue(Qt::blue);
    const int labelLeft = L::kHeaderLabelLeft - L::kColumnLeft;
    for (const char *level : {"level1", "level2", "level3"})
        EXPECT_GE(worstContrast(picture(level), QRect(labelLeft, 6, 110, 16), white), 4.5) << level;

    const QImage bar = picture("bar");
    EXPECT_GE(worstContrast(bar, QRect(4, 4, bar.width() - 8, bar.height() - 8), black), 7);

    const QImage bj = picture("bj");
    EXPECT_GE(worstContrast(bj, bj.rect(), black), 7);
    EXPECT_GE(worstContrast(bj, bj.rect(), blue), 4.5);

    const QImage background = picture("background");
    EXPECT_GE(worstContrast(background, L::kHintLine, black), 7);
    for (const QRect &panel : {L::kPanel1, L::kPanel2, L::kPanel3}) {
        EXPECT_GE(worstContrast(background, panel, black), 7);
        EXPECT_GE(worstContrast(background, panel, blue), 4.5);
    }

    const QImage option = picture("option_bg");
    EXPECT_GE(worstContrast(option, QRect(8, 6, 200, 22), white), 4.5);
    EXPECT_GE(worstContrast(option, L::kOptionPanel.adjusted(2, 2, -2, -2), black), 7);
}

} // namespace
} // namespace pelodar
