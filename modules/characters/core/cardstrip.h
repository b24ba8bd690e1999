#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace pelodar {

class SyllableSpeaker;

// One line of a category's card list: "苹果,Apple,píng guǒ ".
struct CardTexts {
    QString name;
    QString english;
    QString pinyin;
};
CardTexts ParseCardLine(QStringView line);

// Relative to the program folder.
QString CardListPath(const QString &category);
QString CardPicturePath(const QString &category, int number);

// What the picture-card page shows; the page's controls mirror it after every handler.
struct CardPageState {
    static constexpr int kSlots = 8;

    QString category;    // cmb_lb
    QStringList cards;   // lst_js, line n is card n
    int number = 1;      // lbl_js
    CardTexts texts;     // lbl_tpmc, lbl_english, lbl_pinyin
    QImage picture;      // img_tp
    QString pictureFile; // the file img_tp's picture came from
    int stripStart = 1;  // lbl_small1; the slots hold stripStart … stripStart + 7
    std::array<QImage, kSlots> thumbnails;
    std::array<QString, kSlots> thumbnailFiles; // empty for a cleared slot
    int frameSlot = 0;                          // sap_wk around slot 1 … 8; 0 while hidden
    bool preEnabled = false;                    // btn_ktsz_pre
    bool nextEnabled = true;                    // btn_ktsz_next
    bool smallPreEnabled = false;               // btn_small_pre
    bool smallNextEnabled = true;               // btn_small_next

    int slotNumber(int slot) const { return stripStart + slot - 1; }
};

// The picture cards' behaviour, without a window. A picture or card line that cannot be had
// raises AppError from the handler, and the state is what it was before the handler: the page
// never shows one card's picture with another card's texts.
class CardStrip {
public:
    explicit CardStrip(SyllableSpeaker &speaker) : m_speaker(speaker) {}

    CardPageState &state() { return m_state; }
    const CardPageState &state() const { return m_state; }

    // The page's first look, card 1 of the cards already listed: what is missing stays blank.
    void showFirstCard();

    void chooseCategory(const QString &category);
    void nextCard();
    void previousCard();
    void chooseThumbnail(int slot);
    void stripForward();
    void stripBack();
    void playCurrentCard();

    void showCard(int number);

private:
    template <class Change> void atomically(Change &&change);
    void moveToCard(int number);
    void updateCardButtons();
    void readAloud();
    void setThumbnail(int slot, bool filled);

    SyllableSpeaker &m_speaker;
    CardPageState m_state;
};

} // namespace pelodar
