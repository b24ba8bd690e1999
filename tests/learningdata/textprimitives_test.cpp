#include "learningdata/textprimitives.h"

#include <QString>

#include <gtest/gtest.h>

using namespace pelodar;

TEST(TextPrimitives, FindFirst)
{
    const struct {
        QString sub, text;
        qsizetype expected;
    } cases[] = {
        {u"b"_qs, u"abcb"_qs, 2},
        {u"ab"_qs, u"ab"_qs, 1},
        {u"x"_qs, u"abc"_qs, 0},
        {QString(), u"abc"_qs, 0},
        {u"a"_qs, QString(), 0},
        {u"abcd"_qs, u"abc"_qs, 0},
        {u"\r\n一"_qs, u"一\r\n一"_qs, 2},
        // Byte patterns that match across a unit boundary are no match (00 61|00 62|61 00).
        {QString(QChar(0x0061)), QString(QChar(0x6100)) + QChar(0x6200) + u'a', 3},
        {u"bc"_qs, QString(QChar(0x6200)) + QChar(0x6300) + QChar(0x6400) + u"bc"_qs, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindFirst(c.sub, c.text), c.expected)
            << c.sub.toStdString() << " in " << c.text.toStdString();
}

TEST(TextPrimitives, SliceClamps)
{
    const QString text = u"abcdef"_qs;
    const struct {
        qsizetype start, count;
        QString expected;
    } cases[] = {
        {1, 3, u"abc"_qs}, {4, 100, u"def"_qs}, // stops at the end
        {0, 2, u"ab"_qs},                       // start below 1 counts as 1, count not reduced
        {-5, 2, u"ab"_qs}, {6, 1, u"f"_qs},     {7, 1, QString()}, // past the end
        {2, 0, QString()}, {2, -3, QString()},  {1, std::numeric_limits<qsizetype>::max(), u"abcdef"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Slice(text, c.start, c.count).toString(), c.expected) << c.start << "," << c.count;
    EXPECT_TRUE(Slice(QString(), 1, 1).isEmpty());
}
