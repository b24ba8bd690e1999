#include "modules/pinyin/core/soundlesson.h"

#include "learningdata/apperror.h"
#include "learningdata/picturefile.h"
#include "learningdata/programfolder.h"
#include "modules/pinyin/core/builtintexts.h"
#include "seams/seams.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace pelodar {
namespace {

QList<PinyinSound> soundList(std::initializer_list<const char16_t *> rows)
{
    QList<PinyinSound> list;
    for (const char16_t *row : rows) {
        const QStringList parts = QString::fromUtf16(row).split(u' ');
        list.append({parts[0], parts[1], parts[2]});
    }
    return list;
}

constexpr int kInitialStartMs = 100;
constexpr int kFinalsWithPicture = 5; // a o e i u

} // namespace

const QList<PinyinSound> &InitialSounds()
{
    static const QList<PinyinSound> sounds = soundList({
        u"b 波 bo1.mp3",   u"p 坡 po1.mp3",   u"m 摸 mo1.mp3", u"f 佛 fo1.mp3", u"d 得 de1.mp3",
        u"t 特 te1.mp3",   u"n 讷 ne1.mp3",   u"l 勒 le1.mp3", u"g 哥 ge1.mp3", u"k 科 ke1.mp3",
        u"h 喝 he1.mp3",   u"j 基 ji1.mp3",   u"q 欺 qi1.mp3", u"x 希 xi1.mp3", u"zh 知 zhi1.mp3",
        u"ch 蚩 chi1.mp3", u"sh 诗 shi1.mp3", u"r 日 ri1.mp3", u"z 资 zi1.mp3", u"c 雌 ci1.mp3",
        u"s 思 si1.mp3",
    });
    return sounds;
}

const QList<PinyinSound> &FinalSounds()
{
    static const QList<PinyinSound> sounds = soundList({
        u"a 啊 a1.mp3",       u"o 喔 o1.mp3",       u"e 鹅 e1.mp3",       u"i 衣 yi1.mp3",
        u"u 乌 wu1.mp3",      u"ü 迂 yu1.mp3",      u"ai 哀 ai1.mp3",     u"ei 欸 ei1.mp3",
        u"ao 熬 ao1.mp3",     u"ou 欧 ou1.mp3",     u"an 安 an1.mp3",     u"en 恩 en1.mp3",
        u"ia 呀 ya1.mp3",     u"ie 耶 ye1.mp3",     u"in 因 yin1.mp3",    u"ua 蛙 wa1.mp3",
        u"uo 窝 wo1.mp3",     u"üe 约 yue1.mp3",    u"ün 晕 yun1.mp3",    u"ang 昂 ang1.mp3",
        u"eng 亨 eng1.mp3",   u"ong 轰 ong1.mp3",   u"iao 腰 yao1.mp3",   u"iou 优 you1.mp3",
        u"ian 烟 yan1.mp3",   u"ing 英 ying1.mp3",  u"uai 歪 wai1.mp3",   u"uei 威 wei1.mp3",
        u"uan 弯 wan1.mp3",   u"uen 温 wen1.mp3",   u"üan 冤 yuan1.mp3",  u"iang 央 yang1.mp3",
        u"iong 雍 yong1.mp3", u"uang 汪 wang1.mp3", u"ueng 翁 weng1.mp3",
    });
    return sounds;
}

QImage LoadMouthPicture(const QString &sound)
{
    const QString path = ProgramPath(QStringLiteral("data\\bmp\\") + sound + QStringLiteral(".bmp"));
    QByteArray bytes = ReadPictureFile(path);
    // Told the format alone, the reader goes straight to its own BMP decoder; told it with the
    // usual detection, it first loads every image plugin to ask each, which cost the start-up
    // milliseconds. Other contents are still recognised after.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull())
        picture.loadFromData(bytes);
    if (picture.isNull())
        throw AppError(QStringLiteral("Cannot open file \"%1\". The file does not exist or is not a picture.")
                           .arg(QDir::toNativeSeparators(path)));
    return picture;
}

SoundLesson::SoundLesson(Kind kind, MediaPlayer &player, SoundPanelView &view)
    : m_kind(kind), m_player(player), m_view(view)
{
}

const QList<PinyinSound> &SoundLesson::sounds() const
{
    return m_kind == Kind::Initials ? InitialSounds() : FinalSounds();
}

QString SoundLesson::soundPath(int index) const
{
    return ProgramPath(QStringLiteral("data\\mp3\\") + sounds()[index].file);
}

bool SoundLesson::hasPicture(int index) const
{
    return m_kind == Kind::Initials || index < kFinalsWithPicture;
}

void SoundLesson::showStart()
{
    const bool initials = m_kind == Kind::Initials;
    const QString sound = initials ? QStringLiteral("b") : QStringLiteral("a");
    m_view.showLetters(sound);
    m_view.showExample(initials ? QStringLiteral("拨") : QStringLiteral("啊"));
    m_view.showExplanation(ExplanationOf(sound));
    try {
        m_view.showPicture(LoadMouthPicture(sound));
    } catch (const AppError &) {
        m_view.showPicture({});
    }
}

void SoundLesson::cellChosen(int index, const QString &cellText)
{
    if (index < 0 || index >= sounds().size())
        return;
    m_view.showExample(sounds()[index].example);
    m_view.showExplanation(ExplanationOf(cellText));
    m_view.showLetters(cellText);
    QImage picture;
    try {
        if (hasPicture(index))
            picture = LoadMouthPicture(cellText);
    } catch (const AppError &) {
        // The letters are the new sound's already: the old sound's picture must not stay.
        m_view.showPicture({});
        throw;
    }
    m_view.showPicture(picture);

    const QString path = soundPath(index);
    try {
        m_player.Open(path);
        if (m_kind == Kind::Initials)
            m_player.SetStartPos(kInitialStartMs);
        m_player.Play();
    } catch (const AppError &) {
        if (m_kind == Kind::Initials)
            Messages().message(QStringLiteral("Can not open file: [") + path + QStringLiteral("]"));
    }
}

void SoundLesson::playSelected(int selectedIndex)
{
    if (selectedIndex < 0 || selectedIndex >= sounds().size())
        return;
    const QString path = soundPath(selectedIndex);
    try {
        m_player.Open(path);
        m_player.Play();
    } catch (const AppError &) {
        const QString text = QStringLiteral("Can not open file: [") + path + QStringLiteral("]");
        if (m_kind == Kind::Initials)
            Messages().message(text);
        else
            Messages().error(text);
    }
}

} // namespace pelodar
