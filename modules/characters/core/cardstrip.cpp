#include "modules/characters/core/cardstrip.h"

#include "learningdata/apperror.h"
#include "learningdata/picturefile.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"
#include "sound/syllablespeaker.h"

#include <QFileInfo>

namespace pelodar {
namespace {

// Only this much of a card line after the first comma is read, and of that the pinyin.
constexpr qsizetype kTextWindow = 30;
constexpr qsizetype kPinyinWindow = 20;

bool pictureExists(const QString &category, int number)
{
    return QFileInfo(ProgramPath(CardPicturePath(category, number))).isFile();
}

// Opening errors name the file as every other unreadable file does. The cards are JPEG files:
// naming the format spares the start-up loading every image plugin to find the one that reads
// it; other contents are still recognised.
QImage loadPicture(const QString &relative)
{
    const QString path = ProgramPath(relative);
    const QByteArray bytes = ReadPictureFile(path);
    QImage image;
    if (!image.loadFromData(bytes, bytes.startsWith("\xFF\xD8\xFF") ? "JPG" : nullptr))
        throw AppError(QStringLiteral("Cannot open file \"%1\". It is not a picture.").arg(path));
    return image;
}

} // namespace

CardTexts ParseCardLine(QStringView line)
{
    CardTexts texts;
    const qsizetype b = FindFirst(u",", line);
    texts.name = Slice(line, 1, b - 1).toString();
    const QStringView rest = Slice(line, b + 1, kTextWindow);
    const qsizetype c = FindFirst(u",", rest);
    texts.english = Slice(rest, 1, c - 1).toString();
    texts.pinyin = Slice(rest, c + 1, kPinyinWindow).toString();
    return texts;
}

QString CardListPath(const QString &category)
{
    return QStringLiteral("data\\picture\\%1\\%1-list.txt").arg(category);
}

QString CardPicturePath(const QString &category, int number)
{
    return QStringLiteral("data\\picture\\%1\\%1-%2.jpg").arg(category).arg(number);
}

template <class Change> void CardStrip::atomically(Change &&change)
{
    CardPageState before = m_state;
    try {
        change();
    } catch (const AppError &) {
        m_state = std::move(before);
        throw;
    }
}

void CardStrip::showFirstCard()
{
    atomically([&] {
        CardPageState &s = m_state;
        s.number = 1;
        s.frameSlot = 0;
        s.texts = s.cards.isEmpty() ? CardTexts{} : ParseCardLine(s.cards.first());
        const bool exists = pictureExists(s.category, 1);
        s.pictureFile = exists ? CardPicturePath(s.category, 1) : QString();
        s.picture = exists ? loadPicture(s.pictureFile) : QImage();
        s.stripStart = 1;
        for (int slot = 1; slot <= CardPageState::kSlots; ++slot)
            setThumbnail(slot, pictureExists(s.category, slot));
        s.smallPreEnabled = false;
        s.smallNextEnabled = s.cards.size() > CardPageState::kSlots;
        updateCardButtons();
    });
}

void CardStrip::chooseCategory(const QString &category)
{
    atomically([&] {
        CardPageState &s = m_state;
        s.category = category;
        s.number = 1;
        s.frameSlot = 0;
        s.cards = LoadLines(CardListPath(category));
        s.pictureFile = CardPicturePath(category, 1);
        s.picture = loadPicture(s.pictureFile);
        // A category of fewer than eight cards leaves the slots after its last card empty.
        s.stripStart = 1;
        for (int slot = 1; slot <= CardPageState::kSlots; ++slot)
            setThumbnail(slot, slot <= s.cards.size());
        s.smallPreEnabled = false;
        // Forward would show an empty strip unless a ninth card exists.
        s.smallNextEnabled = s.cards.size() > CardPageState::kSlots;
        showCard(1);
        updateCardButtons();
    });
}

void CardStrip::nextCard() { moveToCard(m_state.number + 1); }

void CardStrip::previousCard() { moveToCard(m_state.number - 1); }

void CardStrip::moveToCard(int number)
{
    atomically([&] {
        CardPageState &s = m_state;
        s.frameSlot = 0;
        s.number = number;
        s.pictureFile = CardPicturePath(s.category, number);
        s.picture = loadPicture(s.pictureFile);
        showCard(number);
        updateCardButtons();
        readAloud();
    });
}

void CardStrip::chooseThumbnail(int slot)
{
    atomically([&] {
        CardPageState &s = m_state;
        const int number = s.slotNumber(slot);
        // The first slot of a strip always holds a card; later ones may be past the last card.
        if (slot > 1 && !pictureExists(s.category, number))
            return;
        s.frameSlot = slot;
        s.picture = s.thumbnails[slot - 1];
        s.pictureFile = s.thumbnailFiles[slot - 1];
        s.number = number;
        showCard(number);
        updateCardButtons();
        readAloud();
    });
}

void CardStrip::stripForward()
{
    atomically([&] {
        CardPageState &s = m_state;
        const int last = s.slotNumber(CardPageState::kSlots);
        s.frameSlot = 0;
        s.smallPreEnabled = true;
        s.stripStart = last + 1;
        if (!pictureExists(s.category, last + CardPageState::kSlots + 1))
            s.smallNextEnabled = false;
        for (int slot = 1; slot <= CardPageState::kSlots; ++slot)
            setThumbnail(slot, pictureExists(s.category, s.slotNumber(slot)));
    });
}

void CardStrip::stripBack()
{
    atomically([&] {
        CardPageState &s = m_state;
        s.frameSlot = 0;
        s.smallNextEnabled = true;
        // Earlier strips are always full; the numbers change once all eight pictures are in.
        for (int slot = 1; slot <= CardPageState::kSlots; ++slot) {
            const int number = s.stripStart - CardPageState::kSlots + slot - 1;
            s.thumbnails[slot - 1] = loadPicture(CardPicturePath(s.category, number));
            s.thumbnailFiles[slot - 1] = CardPicturePath(s.category, number);
        }
        s.stripStart -= CardPageState::kSlots;
        if (s.stripStart == 1)
            s.smallPreEnabled = false;
    });
}

// The slot shows the picture of the card its number names, or nothing.
void CardStrip::setThumbnail(int slot, bool filled)
{
    CardPageState &s = m_state;
    const QString file = filled ? CardPicturePath(s.category, s.slotNumber(slot)) : QString();
    s.thumbnails[slot - 1] = filled ? loadPicture(file) : QImage();
    s.thumbnailFiles[slot - 1] = file;
}

void CardStrip::playCurrentCard() { readAloud(); }

void CardStrip::showCard(int number)
{
    const CardPageState &s = m_state;
    if (number < 1 || number > s.cards.size()) {
        throw AppError(QStringLiteral("Card %1 is not in the card list \"%2\".")
                           .arg(number)
                           .arg(ProgramPath(CardListPath(s.category))));
    }
    m_state.texts = ParseCardLine(s.cards[number - 1]);
}

// The buttons follow the card shown, however it was reached.
void CardStrip::updateCardButtons()
{
    m_state.preEnabled = m_state.number > 1;
    m_state.nextEnabled = m_state.number < m_state.cards.size();
}

void CardStrip::readAloud()
{
    m_speaker.setSoundText(m_state.texts.pinyin);
    m_speaker.PlaySyllables(m_state.texts.pinyin);
}

} // namespace pelodar
