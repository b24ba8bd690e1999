/*
 * Plays a movie through SwfPlayer, one frame per timer tick, and paints the rendered frame.
 * setMovie replaces the timer, loads the file and restarts playing; nextFrame advances or, with
 * looping off, stops at the last frame. paintEvent renders lazily into m_picture, which every
 * frame change clears, so a frame is rendered once per size. The timer comes from a factory that
 * can be replaced, and the context menu drives the same calls.
 */
#include "modules/characters/pages/swfview.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace pelodar {

SwfView::SwfView(QWidget *parent, const QString &name)
    : QWidget(parent), m_makeTimer([](int intervalMs) { return std::make_unique<QtTimer>(intervalMs); })
{
    setObjectName(name);
    // paintEvent covers every pixel, with white or a frame rendered at the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SwfView::setMovie(const QString &path)
{
    m_path = path;
    // The old timer goes first so it cannot tick onto the new movie.
    m_timer.reset();
    m_player.setMovie(LoadSwf(path));
    m_picture = QImage();
    if (const SwfMovie *movie = m_player.movie()) {
        // Interval = 1000 / frameRate, rounded, at least 1 ms: 12 fps gives 83 ms; 2001 fps would
        // round to 0 and becomes 1. An unreadable file leaves no timer.
        m_timer = m_makeTimer(std::max(1, int(std::lround(1000.0 / movie->frameRate))));
        m_timer->setTimeout([this] { nextFrame(); });
    }
    // A new movie starts at once, whatever the menu had stopped.
    setPlaying(true);
    update();
}

void SwfView::setPlaying(bool playing)
{
    // Without a timer playing stays false, even when asked for true.
    m_playing = playing && m_timer;
    if (!m_timer)
        return;
    if (m_playing)
        m_timer->start();
    else
        m_timer->stop();
}

void SwfView::showFrame(int frame)
{
    m_player.goToFrame(frame);
    m_picture = QImage();
    update();
}

void SwfView::nextFrame()
{
    // With looping off, the last frame stops the timer instead of advancing.
    if (!m_loop && m_player.frame() == m_player.frameCount() - 1) {
        setPlaying(false);
        return;
    }
    m_player.advance();
    m_picture = QImage();
    update();
}

void SwfView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_player.movie()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // A cleared image has an empty size, so the next paint renders the current frame; a resize
    // renders it again.
    if (m_picture.size() != size())
        m_picture = m_player.render(size());
    painter.drawImage(0, 0, m_picture);
}

void SwfView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    const bool loaded = m_player.movie() != nullptr;
    QAction *play = menu.addAction(QStringLiteral("Play"));
    play->setCheckable(true);
    play->setChecked(m_playing);
    QAction *loop = menu.addAction(QStringLiteral("Loop"));
    loop->setCheckable(true);
    loop->setChecked(m_loop);
    menu.addSeparator();
    QAction *rewind = menu.addAction(QStringLiteral("Rewind"));
    QAction *forward = menu.addAction(QStringLiteral("Forward"));
    QAction *back = menu.addAction(QStringLiteral("Back"));
    // Loop stays enabled without a movie; it only flips a flag.
    for (QAction *action : {play, rewind, forward, back})
        action->setEnabled(loaded);
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == play) {
        setPlaying(!m_playing);
    } else if (chosen == loop) {
        m_loop = !m_loop;
    } else if (chosen == rewind) {
        setPlaying(false);
        showFrame(0);
    } else if (chosen == forward) {
        setPlaying(false);
        // Forward stops at the last frame and Back at frame 0.
        showFrame(std::min(m_player.frame() + 1, m_player.frameCount() - 1));
    } else if (chosen == back) {
        setPlaying(false);
        showFrame(std::max(m_player.frame() - 1, 0));
    }
}

} // namespace pelodar
