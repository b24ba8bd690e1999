/*
 * Lets a widget drag its top-level window by watching left presses, moves and releases on it. The
 * filter always returns false, so the handle still receives every mouse event. A press first asks
 * the platform to move the window; only when that is refused does the filter move the window
 * itself on later moves.
 */
#include "ui/windowdrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace pelodar {
namespace {

class DragFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                // The window manager takes the drag where it can; elsewhere (no window
                // manager) the window follows the pointer by itself.
                QWindow *handle = window->windowHandle();
                m_dragging = !(handle && handle->startSystemMove());
                // Pressing at (500, 300) with the frame at (400, 250) keeps (100, 50), so a move
                // to (520, 310) places the frame at (420, 260).
                m_offset = mouse->globalPosition().toPoint() - window->frameGeometry().topLeft();
            }
            break;
        case QEvent::MouseMove:
            // The button test ends the manual drag when the left button is no longer held.
            if (m_dragging && (mouse->buttons() & Qt::LeftButton))
                window->move(mouse->globalPosition().toPoint() - m_offset);
            break;
        case QEvent::MouseButtonRelease: m_dragging = false; break;
        default: break;
        }
        return false;
    }

private:
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace

// The filter is a child of the handle and is deleted with it.
void MakeDragHandle(QWidget *handle) { handle->installEventFilter(new DragFilter(handle)); }

} // namespace pelodar
