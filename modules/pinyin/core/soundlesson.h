#pragma once

#include "sound/mediaplayer.h"

#include <QImage>
#include <QList>
#include <QString>

namespace pelodar {

// One sound of the initials or finals grid, in grid order.
struct PinyinSound {
    QString sound;   // as written in the grid cell
    QString example; // example character
    QString file;    // recording in data\mp3\ (the sound as a syllable in the first tone)
};

const QList<PinyinSound> &InitialSounds(); // 21, cell index order
const QList<PinyinSound> &FinalSounds();   // 35, cell index order

// Cell index of a 15-row grid: columns fill from the top, one after another.
constexpr int CellIndex(int column, int row) { return column * 15 + row; }

// What the sound panel of a page shows.
class SoundPanelView {
public:
    virtual ~SoundPanelView() = default;
    virtual void showLetters(const QString &letters) = 0;
    virtual void showExample(const QString &character) = 0;
    virtual void showExplanation(const QString &text) = 0;
    // A null image clears the picture.
    virtual void showPicture(const QImage &picture) = 0;
};

// The logic of the initials page (smxx) and of the finals page (ymxx).
class SoundLesson {
public:
    enum class Kind { Initials, Finals };

    SoundLesson(Kind kind, MediaPlayer &player, SoundPanelView &view);

    // The panel before any choice: b with 拨, or a with 啊; a missing picture leaves it empty.
    void showStart();
    // A grid cell was selected. A missing mouth picture raises AppError after the labels and
    // the explanation have changed, and the sound is not played.
    void cellChosen(int index, const QString &cellText);
    // The play button, for the grid's selected cell.
    void playSelected(int selectedIndex);

    const QList<PinyinSound> &sounds() const;

private:
    QString soundPath(int index) const;
    bool hasPicture(int index) const;

    Kind m_kind;
    MediaPlayer &m_player;
    SoundPanelView &m_view;
};

// The mouth picture data\bmp\<sound>.bmp; raises AppError naming the file when it cannot be read.
QImage LoadMouthPicture(const QString &sound);

} // namespace pelodar
