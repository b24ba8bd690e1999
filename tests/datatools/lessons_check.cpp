// The dialogue lessons of the generated program folder, read with the page's own parser: every
// lesson of content/lessons is there in the program's text format with a recording for its
// title, every sentence and every new-word line, spoken at the common loudness, and the three
// tab strips are pictures of the strip's size.
#include "learningdata/programfolder.h"
#include "modules/lessons/core/lesson.h"
#include "sound/decodedsound.h"
#include "ui/layout.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pelodar {
namespace {

QList<int> ContentLessons()
{
    QList<int> lessons;
    const QDir content(QStringLiteral(PELODAR_SOURCE_DIR "/content/lessons"));
    for (const QString &entry : content.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int n = entry.toInt(&ok);
        if (ok && n >= 1)
            lessons << n;
    }
    std::sort(lessons.begin(), lessons.end());
    return lessons;
}

// dB of the mean power of the 20 ms frames within 20 dB of the loudest, as the generator measures.
double VoicedLoudness(const DecodedSound &sound)
{
    const auto *samples = reinterpret_cast<const qint16 *>(sound.pcm.constData());
    const qint64 count = sound.frames();
    const qint64 frame = sound.sampleRate / 50, hop = sound.sampleRate / 100;
    std::vector<double> power;
    for (qint64 at = 0; at + frame <= count; at += hop) {
        double sum = 0;
        for (qint64 i = at; i < at + frame; ++i) {
            const double x = samples[i * sound.channels] / 32768.0;
            sum += x * x;
        }
        power.push_back(sum / double(frame));
    }
    if (power.empty())
        return -120;
    const double gate = *std::max_element(power.begin(), power.end()) * 0.01;
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= gate) {
            sum += p;
            ++n;
        }
    return 10.0 * std::log10(std::max(sum / n, 1e-12));
}

class LessonsCheck : public testing::Test {
protected:
    static void SetUpTestSuite() { SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR)); }
};

TEST_F(LessonsCheck, EveryLessonIsThereInTheProgramsTextFormat)
{
    for (int n : ContentLessons()) {
        SCOPED_TRACE(n);
        for (const QString &file : {LessonTextFile(n), LessonNotesFile(n), LessonWordsFile(n)}) {
            QFile f(ProgramPath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray bytes = f.readAll();
            EXPECT_TRUE(bytes.startsWith("\xff\xfe")) << file.toStdString();
            // Every line ends in CR LF: no LF without its CR.
            const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                    (bytes.size() - 2) / 2);
            EXPECT_TRUE(text.endsWith(u"\r\n"_qs));
            EXPECT_EQ(text.count(u'\n'), text.count(u"\r\n"_qs)) << file.toStdString();
        }
        const LessonBuild build = ReadLesson(n);
        ASSERT_FALSE(build.missing);
        ASSERT_GE(build.text->size(), 3);
        EXPECT_EQ(u"第"_qs + QString::number(n) + u"课 "_qs + build.text->at(1).caption,
                  LessonTitles().value(n - 1));
        EXPECT_EQ(build.text->size() % 3, 0);
    }
}

TEST_F(LessonsCheck, TitleSentencesAndNewWordsHaveRecordingsAtTheCommonLoudness)
{
    int checked = 0;
    for (int n : ContentLessons()) {
        const LessonBuild build = ReadLesson(n);
        ASSERT_TRUE(build.text && build.words);
        QStringList recordings;
        for (const LessonIcon &icon : TextIcons(*build.text))
            recordings << LineRecording(n, icon.sound);
        for (const WordLine &line : *build.words)
            recordings << WordRecording(n, line.index);
        for (const QString &recording : recordings) {
            SCOPED_TRACE(recording.toStdString());
            const DecodedSound sound = DecodeSoundFile(ProgramPath(recording));
            EXPECT_GE(sound.lengthMs(), 300);
            EXPECT_NEAR(VoicedLoudness(sound), -18.0, 1.5);
            ++checked;
        }
    }
    std::printf("%d lesson recordings checked\n", checked);
}

TEST_F(LessonsCheck, TheTabStripsArePicturesOfTheStripsSize)
{
    for (int view = 1; view <= 3; ++view) {
        const QImage picture(ProgramPath(TabPicture(view)));
        ASSERT_FALSE(picture.isNull()) << view;
        EXPECT_EQ(picture.size(), layout::kLessonTabStrip);
    }
    // Each strip shows its own tab in front.
    EXPECT_NE(QImage(ProgramPath(TabPicture(1))), QImage(ProgramPath(TabPicture(2))));
}

} // namespace
} // namespace pelodar
