// The stroke-order movies against the player: a generated movie played back draws what its
// outlines draw, and the parser refuses every file outside the subset it plays.
#include "datatools/strokes/strokeanimation.h"
#include "datatools/strokes/swfwriter.h"
#include "modules/characters/core/swfplayer.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace pelodar {
namespace {

using strokes::BitWriter;
using strokes::CharacterStrokes;

// The page's player is 281 by 277 pixels, so the stage it shows is square but the view is not; the
// tests render at this size and at 600 by 300.
constexpr QSize kView{281, 277}; // the page's player

// Reads the character's JSON from the hanzi-writer-data package under the source folder and parses
// it. A missing package throws, which fails the test instead of letting it compare against
// nothing.
CharacterStrokes strokeData(const char *character)
{
    QFile file(QStringLiteral(PELODAR_SOURCE_DIR "/datatools/node_modules/hanzi-writer-data/") +
               QString::fromUtf8(character) + u".json"_qs);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("stroke data missing: run scripts/setup");
    return strokes::ParseStrokeData(file.readAll());
}

// From the data's units to a view of `size`, as the player shows the stage.
QTransform unitsToView(QSize size)
{
    // The square stage measured in twips; SwfShowAll maps this rectangle onto the view as the
    // player does.
    const double side = strokes::kStageUnits * strokes::kTwipsPerUnit;
    QTransform units;
    units.scale(strokes::kTwipsPerUnit, strokes::kTwipsPerUnit);
    // The data's units are scaled into twips first, then mapped onto the view. Both images
    // therefore share the player's geometry, and any difference comes from the movie, not from the
    // fit.
    return units * SwfShowAll(QRectF(0, 0, side, side), size);
}

// The outlines as the data draws them (cubic curves and all), filled straight onto the view.
QImage filledOutlines(const CharacterStrokes &s, const QColor &color, QSize size)
{
    // The image starts white because the player's renders are compared against it pixel by pixel,
    // and the movie's stage shows on white.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(unitsToView(size));
    for (const QPainterPath &outline : s.outlines)
        painter.fillPath(outline, color);
    return image;
}

// Results of comparing two images: `largest` is the biggest single-channel difference found
// anywhere.
struct Difference {
    int largest = 0;
    int over = 0; // pixels off by more than the edge allowance
};

// Takes each pixel's largest red, green or blue difference and ignores alpha; `b` must be at least
// as large as `a`. For example, ink 0x11 against white 0xff differs by 238, which exceeds any
// allowance used here.
Difference compare(const QImage &a, const QImage &b, int allowance)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, off);
            // The comparison adds 1 when true and 0 when false, so this counts the pixels over the
            // allowance.
            d.over += off > allowance;
        }
    }
    return d;
}

class RoundTrip : public testing::TestWithParam<const char *> {};

TEST_P(RoundTrip, LastFrameIsTheCharacterInInkAndFirstInGrey)
{
    const CharacterStrokes s = strokeData(GetParam());
    const auto movie = ParseSwf(strokes::MakeStrokeMovie(s));
    ASSERT_TRUE(movie);
    SwfPlayer player;
    player.setMovie(movie);
    // The movie plays its strokes up to HoldStartFrame, then holds the finished character for
    // kHoldFrames, so this is the exact frame count.
    ASSERT_EQ(player.frameCount(), strokes::HoldStartFrame(s) + strokes::kHoldFrames);

    for (QSize size : {kView, QSize(600, 300)}) {
        player.goToFrame(player.frameCount() - 1);
        // Twips rounding and the quadratic pieces move an edge by well under a pixel: only
        // edge pixels may differ, and none by much.
        const Difference ink =
            compare(player.render(size), filledOutlines(s, QColor(0x11, 0x11, 0x11), size), 16);
        EXPECT_LE(ink.largest, 96) << GetParam();
        // At most half a percent of the pixels may be edge misses. That is integer division: 281 ×
        // 277 / 200 = 389 pixels, and 600 × 300 / 200 = 900.
        EXPECT_LT(ink.over, size.width() * size.height() / 200) << GetParam();

        // Frame 0 shows the whole character in light grey 0xdd. Grey against white differs by only
        // 34, so the allowance is tighter.
        player.goToFrame(0);
        const Difference grey =
            compare(player.render(size), filledOutlines(s, QColor(0xdd, 0xdd, 0xdd), size), 8);
        EXPECT_LE(grey.largest, 40) << GetParam();
        EXPECT_LT(grey.over, size.width() * size.height() / 200) << GetParam();
    }
}

TEST_P(RoundTrip, InkStaysInsideTheOutlinesAndGrowsFrameByFrame)
{
    const CharacterStrokes s = strokeData(GetParam());
    SwfPlayer player;
    player.setMovie(ParseSwf(strokes::MakeStrokeMovie(s)));
    ASSERT_NE(player.movie(), nullptr);
    // The union of the outlines, one pixel wider, is where ink may be.
    QImage allowed = filledOutlines(s, Qt::black, kView);
    {
        QPainter painter(&allowed);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(unitsToView(kView));
        for (const QPainterPath &outline : s.outlines)
            painter.strokePath(outline, QPen(Qt::black, 2.0 / (kView.height() / 1024.0)));
    }
    int previousInk = -1;
    for (int frame = 0; frame < player.frameCount(); ++frame) {
        player.goToFrame(frame);
        const QImage image = player.render(kView);
        int ink = 0;
        for (int y = 0; y < kView.height(); ++y) {
            for (int x = 0; x < kView.width(); ++x) {
                // Only dark pixels count as ink. The grey 0xdd (221) of the unwritten character is
                // above 0x80 and is skipped.
                if (qGray(image.pixel(x, y)) >= 0x80)
                    continue;
                ++ink;
                // Ink may fall only where the widened outlines made the allowed image dark.
                ASSERT_LT(qGray(allowed.pixel(x, y)), 0xc0)
                    << GetParam() << " frame " << frame << " at " << x << "," << y;
            }
        }
        // `previousInk` starts at -1, so frame 0 always passes. Each later frame must keep every
        // earlier stroke and add to it.
        EXPECT_GE(ink, previousInk) << "frame " << frame;
        previousInk = ink;
    }
    // After the last frame the movie starts again from the grey character.
    player.advance();
    EXPECT_EQ(player.frame(), 0);
    // The display list's highest depth stays within the number of outlines.
    EXPECT_TRUE(player.displayList().lastKey() <= int(s.outlines.size()));
}

// The characters range from one stroke (一) to many (猫).
INSTANTIATE_TEST_SUITE_P(Characters, RoundTrip, testing::Values("中", "永", "猫", "一"));

TEST(StrokeMovie, IsTheSameByteForByteAndSmall)
{
    const CharacterStrokes s = strokeData("中");
    const QByteArray first = strokes::MakeStrokeMovie(s);
    // Generating again from freshly parsed data must give the same bytes, so the output depends on
    // the data alone.
    EXPECT_EQ(first, strokes::MakeStrokeMovie(strokeData("中")));
    // The CWS signature marks a zlib-compressed body, followed by version byte 6.
    EXPECT_TRUE(first.startsWith("CWS\x06"));
    EXPECT_LT(first.size(), 8 * 1024);
}

TEST(StrokeData, OutsideTheKnownCommandsIsRefused)
{
    // The cases are an arc command, medians missing for a stroke, an L with one coordinate, and a
    // top-level array in place of an object.
    const char *cases[] = {
        R"({"strokes": ["M 0 0 A 1 1 0 0 0 5 5 Z"], "medians": [[[0,0],[1,1]]]})",
        R"({"strokes": ["M 0 0 L 10 10 Z"], "medians": []})",
        R"({"strokes": ["M 0 0 L 10"], "medians": [[[0,0]]]})",
        R"([1, 2])",
    };
    for (const char *json : cases)
        EXPECT_THROW(strokes::ParseStrokeData(json), std::runtime_error) << json;
}

// Hand-made files for the parser: a 100 × 100 pixel stage at 12 frames per second.
QByteArray tag(int code, const QByteArray &body)
{
    BitWriter w;
    // The low six bits hold the length; 0x3F means a 32-bit length follows. For code 2 the header
    // is 0x00BF, then four length bytes.
    w.u16(quint32(code << 6) | 0x3F); // the long form is valid for every length
    w.u32(quint32(body.size()));
    return w.bytes() + body;
}

// A 2000-twip square is 100 pixels. The frame rate is 8.8 fixed point, so 12 << 8 reads as 12.0.
QByteArray movieFile(const QByteArray &tags, int frames, int version = 6, const char *signature = "FWS")
{
    BitWriter head;
    head.rect(QRect(0, 0, 2000, 2000));
    head.u16(12 << 8);
    head.u16(quint32(frames));
    const QByteArray body = head.bytes() + tags;
    BitWriter w;
    for (const char *c = signature; *c; ++c)
        w.u8(quint8(*c));
    w.u8(quint32(version));
    // The declared length counts the whole file: three signature bytes, one version byte and four
    // length bytes precede the body.
    w.u32(quint32(body.size() + 8));
    return w.bytes() + body;
}

// A square of the given fill style bytes (count, type, colour ...), edges from (0,0).
QByteArray squareShape(int id, const QByteArray &styles, int fillBits = 1, int fillIndex = 1)
{
    // This builds a DefineShape record: the id, 1000-twip (50-pixel) bounds, the style bytes as
    // given, then `fillBits` fill-index bits and no line bits.
    BitWriter w;
    w.u16(quint32(id));
    w.rect(QRect(0, 0, 1000, 1000));
    for (char c : styles)
        w.u8(quint8(c));
    w.ub(quint32(fillBits), 4);
    w.ub(0, 4);
    // A leading 0 bit makes this a style-change record rather than an edge.
    w.ub(0, 1);
    w.ub(0b00011, 5); // fill0, move
    // The move uses 2-bit signed coordinates, both 0, so the outline starts at the origin.
    w.ub(2, 5);
    w.sb(0, 2);
    w.sb(0, 2);
    // `fillIndex` is written in `fillBits` bits; 1 selects the first fill style.
    w.ub(quint32(fillIndex), fillBits);
    for (QPoint d : {QPoint(1000, 0), QPoint(0, 1000), QPoint(-1000, 0), QPoint(0, -1000)}) {
        // Each edge is marked as an edge and straight, uses 10 + 2 = 12 bits per coordinate, and
        // is flagged as a general line carrying both dx and dy.
        w.ub(0b11, 2);
        w.ub(10, 4); // 12 bits
        w.ub(1, 1);
        w.sb(d.x(), 12);
        w.sb(d.y(), 12);
    }
    // A zero edge bit and five zero flags end the shape.
    w.ub(0, 6);
    return tag(2, w.bytes());
}

// The bytes are one fill style, type 0 (solid), colour ff 00 00, then a line-style count of 0.
const QByteArray kSolidFill("\x01\x00\xff\x00\x00\x00", 6); // one red fill, no lines

// This builds PlaceObject2. Flag 0x02 carries a character id and 0x04 a matrix; the refusal cases
// add 0x01 (move), 0x08 (colour transform), 0x20 (name) and 0x40 (clip depth).
QByteArray place(int depth, int character, int flags = 0x06, const QByteArray &extra = {})
{
    BitWriter w;
    w.u8(quint32(flags));
    w.u16(quint32(depth));
    if (flags & 0x02)
        w.u16(quint32(character));
    if (flags & 0x04)
        w.u8(0); // identity matrix
    return tag(26, w.bytes() + extra);
}

QByteArray remove(int depth)
{
    BitWriter w;
    w.u16(quint32(depth));
    return tag(28, w.bytes());
}

// ShowFrame and End have empty bodies but still use the long header.
const QByteArray kShowFrame = tag(1, {});
const QByteArray kEnd = tag(0, {});

QByteArray validTags()
{
    // A white background, a red 50-pixel square placed at depth 1, and exactly one frame.
    return tag(9, "\xff\xff\xff") + squareShape(1, kSolidFill) + place(1, 1) + kShowFrame + kEnd;
}

QByteArray compressed(const QByteArray &fws)
{
    // "CWS": the same header, then the body after the first eight bytes as a zlib stream.
    QByteArray packed = qCompress(fws.mid(8), 9).mid(4); // without Qt's length prefix
    // Signature bytes are swapped, but the version byte and length (bytes 3 to 7) stay
    // uncompressed. The length still counts the uncompressed file.
    return "CWS" + fws.mid(3, 5) + packed;
}

TEST(SwfParser, PlaysTheHandMadeMovie)
{
    for (const QByteArray &file : {movieFile(validTags(), 1), compressed(movieFile(validTags(), 1))}) {
        const auto movie = ParseSwf(file);
        ASSERT_TRUE(movie);
        SwfPlayer player;
        player.setMovie(movie);
        const QImage image = player.render(QSize(100, 100));
        // At 100 pixels for a 100-pixel stage, (25,25) lies inside the square and (75,75) lies on
        // the white background.
        EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(75, 75), qRgb(255, 255, 255));
        EXPECT_DOUBLE_EQ(movie->frameRate, 12.0);
    }
}

TEST(SwfParser, RefusesEveryTruncatedFile)
{
    const QByteArray plain = movieFile(validTags(), 1);
    const QByteArray packed = compressed(plain);
    for (const QByteArray *file : {&plain, &packed}) {
        // Every proper prefix is refused, down to the empty file, in both the plain and the
        // compressed form.
        for (qsizetype n = 0; n < file->size(); ++n)
            EXPECT_FALSE(ParseSwf(file->left(n))) << n << " bytes";
    }
}

TEST(SwfParser, RefusesWhatLiesOutsideTheSubset)
{
    const QByteArray shape = squareShape(1, kSolidFill);
    const QByteArray background = tag(9, "\xff\xff\xff");
    // Overwrites the little-endian declared length at bytes 4 to 7.
    auto withLength = [](QByteArray file, quint32 length) {
        for (int i = 0; i < 4; ++i)
            file[4 + i] = char((length >> (8 * i)) & 0xFF);
        return file;
    };
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"version 7", movieFile(validTags(), 1, 7)},
        {"LZMA signature", movieFile(validTags(), 1, 6, "ZWS")},
        {"declared length past the end", withLength(movieFile(validTags(), 1), 4000)},
        {"declared length beyond the limit", withLength(movieFile(validTags(), 1), kSwfMaxMovieBytes + 1)},
        {"file beyond the limit", movieFile(validTags() + QByteArray(kSwfMaxFileBytes, '\0'), 1)},
        {"more frames than declared", movieFile(validTags(), 0)},
        {"fewer frames than declared", movieFile(validTags(), 2)},
        {"bytes after End", movieFile(validTags() + QByteArray(2, '\0'), 1)},
        {"no End", movieFile(background + shape + place(1, 1) + kShowFrame, 1)},
        {"a script (DoAction)", movieFile(background + tag(12, "\0") + kShowFrame + kEnd, 1)},
        {"DefineShape3", movieFile(tag(32, shape.mid(6)) + kShowFrame + kEnd, 1)},
        {"two fill styles",
         movieFile(squareShape(1, QByteArray("\x02\x00\xff\x00\x00\x00\x00\xff\x00\x00", 10), 2) +
                       kShowFrame + kEnd,
                   1)},
        {"a gradient fill",
         movieFile(squareShape(1, QByteArray("\x01\x10\x00\x00\x00\x00", 6)) + kShowFrame + kEnd, 1)},
        {"no style at all", movieFile(squareShape(1, QByteArray("\x00\x00", 2)) + kShowFrame + kEnd, 1)},
        {"a fill index past the styles", movieFile(squareShape(1, kSolidFill, 2, 2) + kShowFrame + kEnd, 1)},
        {"shape id 0", movieFile(squareShape(0, kSolidFill) + kShowFrame + kEnd, 1)},
        {"one id twice", movieFile(shape + shape + kShowFrame + kEnd, 1)},
        {"a shape tag with bytes left over",
         movieFile(tag(2, shape.mid(6) + QByteArray(1, '\0')) + kShowFrame + kEnd, 1)},
        {"an undefined character", movieFile(shape + place(1, 2) + kShowFrame + kEnd, 1)},
        {"a named placement",
         movieFile(shape + place(1, 1, 0x26, QByteArray("a\0", 2)) + kShowFrame + kEnd, 1)},
        {"a colour transform",
         movieFile(shape + place(1, 1, 0x0E, QByteArray("\0", 1)) + kShowFrame + kEnd, 1)},
        {"a new object on a taken depth",
         movieFile(shape + place(1, 1) + place(1, 1) + kShowFrame + kEnd, 1)},
        {"a move of nothing", movieFile(shape + place(1, 1, 0x07) + kShowFrame + kEnd, 1)},
        {"depth 0", movieFile(shape + place(0, 1) + kShowFrame + kEnd, 1)},
        {"a clip below its own depth",
         movieFile(shape + place(2, 1, 0x46, QByteArray("\x01\x00", 2)) + kShowFrame + kEnd, 1)},
        {"a removal of nothing", movieFile(shape + remove(3) + kShowFrame + kEnd, 1)},
        {"a placement after the last frame", movieFile(shape + kShowFrame + place(1, 1) + kEnd, 1)},
        {"a tag longer than the file",
         movieFile(background + tag(1, {}).left(2) + QByteArray("\x10\x00\x00\x00", 4), 1)},
        {"a corrupt zlib stream",
         [] {
             QByteArray file = compressed(movieFile(validTags(), 1));
             // Flips bits in the byte after the zlib stream's two-byte header, which starts at
             // offset 8.
             file[10] = char(file[10] ^ 0x55);
             return file;
         }()},
        {"a zlib stream longer than declared", withLength(compressed(movieFile(validTags(), 1)), 20)},
    };
    // Each case differs from a playable file in one respect, so its refusal is due to that respect
    // alone.
    for (const auto &c : cases)
        EXPECT_FALSE(ParseSwf(c.file)) << c.what;
}

} // namespace
} // namespace pelodar
