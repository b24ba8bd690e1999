#include "modules/lessons/core/lesson.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "seams/seams.h"

namespace pelodar {

const QStringList &LessonTitles()
{
    static const QStringList titles = [] {
        const char16_t *const names[kLessonCount] = {
            u"换钱",     u"吃烤鸭",     u"问路",         u"在自由市场", u"到朋友家做客", u"看病",
            u"谈天气",   u"坐出租汽车", u"理发",         u"谈家庭",     u"看京剧",       u"打电话",
            u"骑自行车", u"体育活动",   u"谈学习与工作", u"喝茶",       u"慰问病人",     u"问日期与时间",
            u"约会",     u"谈语言",     u"游长城",       u"在食堂",     u"游览颐和园",   u"告辞",
            u"谈休假",   u"在飞机场",   u"买工艺品",     u"寄信",       u"送行",         u"中国传统节日",
            u"在办公室", u"生日快乐",   u"游香山",       u"十二生肖",
        };
        QStringList list;
        for (int n = 1; n <= kLessonCount; ++n)
            list << u"第"_qs + QString::number(n) + u"课 "_qs + QString::fromUtf16(names[n - 1]);
        return list;
    }();
    return titles;
}

QString LessonFolder(int lesson) { return u"data\\lesson\\"_qs + QString::number(lesson) + u'\\'; }

QString LessonTextFile(int lesson) { return LessonFolder(lesson) + QString::number(lesson) + u".txt"_qs; }

QString LessonNotesFile(int lesson) { return LessonFolder(lesson) + QString::number(lesson) + u"_bj.txt"_qs; }

QString LessonWordsFile(int lesson) { return LessonFolder(lesson) + QString::number(lesson) + u"_sc.txt"_qs; }

QString LineRecording(int lesson, int sound)
{
    return LessonFolder(lesson) + QString::number(lesson) + u'-' + QString::number(sound) + u".mp3"_qs;
}

QString WordRecording(int lesson, int line)
{
    return LessonFolder(lesson) + QString::number(lesson) + u"-c"_qs + QString::number(line) + u".mp3"_qs;
}

QString TabPicture(int view) { return u"data\\lesson\\"_qs + QString::number(view) + u".bmp"_qs; }

QStringList SplitLessonLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028)) {
            lines << text.sliced(start, i - start).toString();
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines << text.sliced(start).toString();
    return lines;
}

std::optional<QStringList> ReadLessonFile(const QString &relative)
{
    try {
        FileStream stream(ProgramPath(relative));
        return SplitLessonLines(LoadTextFile(stream));
    } catch (const AppError &) {
        return std::nullopt;
    }
}

int LineTop(int number)
{
    // 25 pixels a line, and 7 more after each group of three.
    return 25 * (number - 1) + 7 * ((number - 1) / 3);
}

QList<LessonLine> LayOutText(const QStringList &lines)
{
    QList<LessonLine> out;
    out.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        LessonLine line;
        line.number = i + 1;
        line.top = LineTop(line.number);
        if (line.number <= 3) {
            line.title = true;
            line.bold = true;
            line.pointSize = 14;
            line.face = line.number == 2 ? LessonFace::Song : LessonFace::Times;
            line.caption = lines[i];
            line.sound = line.number == 2 ? 0 : -1;
        } else if ((line.number - 2) % 3 == 0) {
            const int k = (line.number - 2) / 3;
            line.left = kTextLeft;
            line.caption = QString::number(k) + u'.' + lines[i];
            line.sound = k;
        } else {
            line.left = kTextLeft;
            line.face = LessonFace::Times;
            line.pointSize = 13;
            line.caption = u"    "_qs + lines[i];
        }
        out << line;
    }
    return out;
}

QList<LessonIcon> TextIcons(const QList<LessonLine> &lines)
{
    QList<LessonIcon> icons;
    for (const LessonLine &line : lines) {
        if (line.sound >= 0)
            icons << LessonIcon{line.sound, line.number};
    }
    return icons;
}

int IconLeft(const LessonLine &line, int labelWidth) { return line.title ? kTitleIconLeft : labelWidth + 5; }

int IconTop(const LessonLine &line) { return line.top - (line.title ? 1 : 5); }

QList<WordLine> LayOutWords(const QStringList &lines)
{
    QList<WordLine> out;
    out.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        WordLine line;
        line.index = i;
        // Trimmed as the original trims: spaces and control characters at both ends.
        QStringView text(lines[i]);
        while (!text.isEmpty() && text.front().unicode() <= 0x20)
            text = text.sliced(1);
        while (!text.isEmpty() && text.back().unicode() <= 0x20)
            text.chop(1);
        line.caption = text.toString();
        line.top = 10 + 30 * i;
        line.playsOnClick = !line.caption.isEmpty() && line.caption[0] >= u'1' && line.caption[0] <= u'9';
        out << line;
    }
    return out;
}

int WordIconLeft(int labelWidth) { return labelWidth + 20; }

int WordIconTop(const WordLine &line) { return line.top - 5; }

LessonBuild ReadLesson(int lesson)
{
    LessonBuild build;
    const std::optional<QStringList> text = ReadLessonFile(LessonTextFile(lesson));
    if (!text) {
        build.missing = true;
        return build;
    }
    build.text = LayOutText(*text);
    const std::optional<QStringList> notes = ReadLessonFile(LessonNotesFile(lesson));
    if (!notes) {
        build.missing = true;
        return build;
    }
    build.notes = notes->join(u"\r\n"_qs);
    const std::optional<QStringList> words = ReadLessonFile(LessonWordsFile(lesson));
    if (!words) {
        build.missing = true;
        return build;
    }
    build.words = LayOutWords(*words);
    return build;
}

LessonClick TextLineClick(int lesson, const LessonLine &line)
{
    if (line.sound < 0)
        return {};
    return {line.number, line.title, LineRecording(lesson, line.sound), true};
}

LessonClick TextIconClick(int lesson, const LessonIcon &icon)
{
    return {icon.line, true, LineRecording(lesson, icon.sound), false};
}

LessonClick WordLineClick(int lesson, const WordLine &line)
{
    if (!line.playsOnClick)
        return {};
    return {line.index, false, WordRecording(lesson, line.index), false};
}

LessonClick WordIconClick(int lesson, const WordLine &line)
{
    return {line.index, false, WordRecording(lesson, line.index), false};
}

void ShowFileDoesNotExist()
{
    Messages().askWithIcon(u"Error"_qs, u"File does not exist."_qs, MessageIcon::Error);
}

} // namespace pelodar
