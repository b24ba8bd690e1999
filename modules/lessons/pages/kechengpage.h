#pragma once

#include "modules/lessons/core/lesson.h"
#include "ui/modulepage.h"

#include <QList>

class QComboBox;
class QPlainTextEdit;
class QScrollArea;

namespace pelodar {

class ClickLabel;
class ImageBox;

// Page kecheng, the dialogue lessons: the chosen lesson's text, notes and new words under three
// tabs, built from the lesson's files each time a lesson is shown, every sentence and new word
// playable.
class KechengPage : public ModulePage {
    Q_OBJECT
public:
    KechengPage(QWidget *parent, ModuleContext &context);

    // Every opening builds the current lesson again; the visible view stays.
    void opened() override;

    int lesson() const { return m_lesson; }

public slots:
    void Cmb_selectlessonChange();
    void ctlLabelClick(int line); // 1-based text line
    void myImageClick(int icon);  // index among the text icons
    void scLabelClick(int line);  // 0-based new-word line
    void scImageClick(int line);
    void Img_kwClick();
    void Img_bjClick();
    void Img_scClick();

private:
    void destroyLessonControls();
    void buildText(const QList<LessonLine> &lines);
    void buildWords(const QList<WordLine> &lines);
    void perform(const LessonClick &click, const QList<ClickLabel *> &labels, int labelOffset);
    void showView(int view);
    int textBoxWidth() const;
    ImageBox *playIcon(QWidget *parent, int left, int top);

    QComboBox *m_lessons = nullptr;    // Cmb_selectlesson
    ImageBox *m_tabs = nullptr;        // TntImage9
    QScrollArea *m_text = nullptr;     // TntScrollBox1
    QPlainTextEdit *m_notes = nullptr; // Memo_bj
    QScrollArea *m_words = nullptr;    // ScrollBox_sc
    ImageBox *m_playSymbol = nullptr;  // TntImage6
    QWidget *m_textContent = nullptr;
    QWidget *m_wordsContent = nullptr;

    int m_lesson = 1; // the lesson the controls were built from
    QList<LessonLine> m_lines;
    QList<LessonIcon> m_icons;
    QList<ClickLabel *> m_lineLabels;
    QList<WordLine> m_wordLines;
    QList<ClickLabel *> m_wordLabels;
};

} // namespace pelodar
