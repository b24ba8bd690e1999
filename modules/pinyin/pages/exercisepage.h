#pragma once

#include "modules/pinyin/core/pinyinexercises.h"
#include "ui/modulepage.h"

#include <QList>

#include <memory>

class QListWidget;

namespace pelodar {

class ClickLabel;
class FittedLabel;
class ImageBox;
class SpeedButton;

// Page pylx: the three pinyin exercises. The 56 word labels and the 14 speaker images are made
// once the tables are loaded; each speaker takes over the action of its hidden template image.
class PylxPage : public ModulePage {
    Q_OBJECT
public:
    PylxPage(QWidget *parent, ModuleContext &context);

    void tablesLoaded() override;
    void opened() override; // img_pylxClick after the page is shown

    void btn_lx1Click();
    void btn_lx2Click();
    void btn_lx3Click();
    void TntListBox7Click();
    void TntListBox9Click();
    void TntListBox10Click();
    void speakerImageClick(int k); // Image7Click, Image8Click, Image10Click … Image21Click
    // A word plays what the speaker that reads it plays.
    void wordClick(int slot);

    PinyinExercises &exercises() { return m_exercises; }
    const QList<ClickLabel *> &characterLabels() const { return m_characterLabels; }
    const QList<FittedLabel *> &pinyinLabels() const { return m_pinyinLabels; }
    const QList<ImageBox *> &speakerImages() const { return m_speakerImages; }

private:
    void chooseExercise(SpeedButton *pressed, QListWidget *list);
    void showDisplay();
    // A hand over the words a click plays, as over the speakers.
    void showPlayableWords();

    PinyinExercises m_exercises;
    SpeedButton *m_buttons[3];
    QListWidget *m_contrast;
    QListWidget *m_discrimination;
    QListWidget *m_readings;
    QListWidget *m_loaded; // TntListBox8
    QList<ImageBox *> m_templates;
    QList<ClickLabel *> m_characterLabels;
    QList<FittedLabel *> m_pinyinLabels;
    QList<ImageBox *> m_speakerImages;
};

} // namespace pelodar
