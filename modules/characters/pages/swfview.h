#pragma once

#include "modules/characters/core/swfplayer.h"
#include "seams/timer.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace pelodar {

// The animation player: plays a movie of the stroke-order subset from a full path, fitted
// whole into the control, from the moment it is set and over and over. A file it cannot
// read or understand leaves the control empty.
class SwfView : public QWidget {
    Q_OBJECT
public:
    // The frame timer, made at every movie at the movie's own rate; tests drive it by hand.
    using TimerFactory = std::function<std::unique_ptr<Timer>(int intervalMs)>;

    SwfView(QWidget *parent, const QString &name);

    void setTimerFactory(TimerFactory factory) { m_makeTimer = std::move(factory); }

    void setMovie(const QString &path);
    const QString &movie() const { return m_path; }
    const SwfPlayer &player() const { return m_player; }
    Timer *timer() const { return m_timer.get(); }
    // Jumps to a frame (0-based) of the movie; playing goes on from there.
    void showFrame(int frame);

    bool playing() const { return m_playing; }
    bool looping() const { return m_loop; }
    void setPlaying(bool playing);
    void setLooping(bool loop) { m_loop = loop; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The player's own menu: Play, Loop, Rewind, Forward, Back.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void nextFrame();

    TimerFactory m_makeTimer;
    std::unique_ptr<Timer> m_timer;
    SwfPlayer m_player;
    QString m_path;
    QImage m_picture; // the current frame at the control's size
    bool m_playing = false;
    bool m_loop = true;
};

} // namespace pelodar
