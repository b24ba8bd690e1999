#pragma once

#include "modules/pinyin/core/soundlesson.h"
#include "ui/modulepage.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace pelodar {

class ImageBox;

// The panel of a sound page: letters, example character, mouth picture, explanation.
class SoundPanel : public SoundPanelView {
public:
    SoundPanel(QLabel *letters, QLabel *example, ImageBox *picture, QPlainTextEdit *explanation);
    void showLetters(const QString &letters) override;
    void showExample(const QString &character) override;
    void showExplanation(const QString &text) override;
    void showPicture(const QImage &picture) override;

private:
    QLabel *m_letters;
    QLabel *m_example;
    ImageBox *m_picture;
    QPlainTextEdit *m_explanation;
};

// Page smxx: the 21 initials.
class SmxxPage : public ModulePage {
    Q_OBJECT
public:
    SmxxPage(QWidget *parent, ModuleContext &context);

    void fillBeforeTables(const StartupTexts &texts) override;
    void opened() override;

    void TntStringGrid1Click();
    void Image5Click();

private:
    QTableWidget *m_grid;
    std::unique_ptr<SoundPanel> m_panel;
    std::unique_ptr<SoundLesson> m_lesson;
};

// Page ymxx: the 35 finals.
class YmxxPage : public ModulePage {
    Q_OBJECT
public:
    YmxxPage(QWidget *parent, ModuleContext &context);

    void fillBeforeTables(const StartupTexts &texts) override;

    void TntStringGrid2Click();
    void TntImage15Click();

private:
    QTableWidget *m_grid;
    std::unique_ptr<SoundPanel> m_panel;
    std::unique_ptr<SoundLesson> m_lesson;
};

} // namespace pelodar
