#pragma once

#include "learningdata/charactertables.h"
#include "seams/random.h"
#include "seams/timer.h"

#include <QObject>
#include <QString>

namespace pelodar {

class MediaPlayer;
struct LearningTables;

// The single-character study: the position in the common character list, stepping in list
// order or at random, by hand or every two seconds, reading each character aloud, the
// bookmark in the settings file, and the options panel that slides in from the right.
class CharacterStudy : public QObject {
    Q_OBJECT

public:
    static constexpr int kLastPosition = 6999; // the 3500th character
    static constexpr int kPanelHidden = 574;
    static constexpr int kPanelShown = 369;
    static constexpr int kPanelStep = 13;

    CharacterStudy(const LearningTables &tables, MediaPlayer &player, Timer &timer4, Timer &timer1,
                   Timer &timer2, RandomSource random = FreshlySeededDraw);

    int StudyPosition() const { return m_position; }
    bool stepped() const { return m_stepped; }

    // What the page shows of the current character.
    const QString &character() const { return m_character; }
    const QString &pinyin() const { return m_pinyin; }     // lbl_py
    const QString &readings() const { return m_readings; } // xx_py
    // Before the first step: the form's values, with the first character's compound words.
    CharacterInfo info() const;
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool automatic() const { return m_timer4.isActive(); }
    int panelLeft() const { return m_panelLeft; }

    // The options read at each step.
    void setRandomOrder(bool random) { m_random = random; }
    void setReading(bool reading) { m_reading = reading; }

    void stepForward();
    void stepBack();
    void automaticTick();
    void stopAutomatic();
    void startAutomatic();
    // Raises AppError when the settings file cannot be written.
    void saveBookmark();
    // Raises AppError for a bookmark that is not a whole number; nothing changes then.
    void openBookmark();

    void handleHovered();
    void handleClicked();
    void pageHovered();
    void slideInTick();
    void slideOutTick();

signals:
    void changed();
    // Automatic mode stopped by itself at the end of the list.
    void automaticStopped();
    void panelMoved(int left);

private:
    int draw();
    void ShowStudyCharacter(bool forward);

    const LearningTables &m_tables;
    MediaPlayer &m_player;
    Timer &m_timer4;
    Timer &m_timer1;
    Timer &m_timer2;
    RandomSource m_draw;

    int m_position = 1;
    bool m_stepped = false;
    bool m_random = false;
    bool m_reading = true;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    int m_panelLeft = kPanelHidden;
    QString m_character = QStringLiteral("一");
    QString m_pinyin = QStringLiteral("yī");
    QString m_readings = QStringLiteral("yī");
    CharacterInfo m_info{
        QStringLiteral("一"), QStringLiteral("1"), QStringLiteral("独体"), QStringLiteral("一 one"), {}};
};

} // namespace pelodar
