#include "ui/art.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so it must be
// expanded outside namespace pelodar.
static void registerArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace pelodar {

void InitArtwork() { registerArtworkResources(); }

namespace {

QString artPath(const QString &name) { return QStringLiteral(":/art/") + name + QStringLiteral(".png"); }

// The start-up's large pictures cost milliseconds each to decode; a second core does it meanwhile.
class ArtPreload {
public:
    ~ArtPreload() { join(); }

    void start(const QStringList &names)
    {
        join();
        {
            const std::lock_guard lock(m_mutex);
            m_pending = names;
        }
        m_worker = std::thread([this] {
            for (;;) {
                QString name;
                {
                    const std::lock_guard lock(m_mutex);
                    if (m_pending.isEmpty())
                        return;
                    name = m_pending.first();
                }
                const QImage image(artPath(name));
                {
                    const std::lock_guard lock(m_mutex);
                    m_decoded.insert(name, image);
                    m_pending.removeFirst();
                }
                m_done.notify_all();
            }
        });
    }

    std::optional<QImage> take(const QString &name)
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return !m_pending.contains(name); });
        const auto found = m_decoded.constFind(name);
        if (found == m_decoded.cend())
            return std::nullopt;
        const QImage image = *found;
        m_decoded.erase(found);
        return image;
    }

private:
    void join()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    QStringList m_pending;
    QHash<QString, QImage> m_decoded;
    std::thread m_worker;
};

ArtPreload &artPreload()
{
    static ArtPreload preload;
    return preload;
}

// The platform style draws a light thumb on a grey track, which reads as inverted beside the
// pages' light lists. Without arrow buttons: the track and the wheel do their work.
QString scrollBarSheet()
{
    return QStringLiteral(
        "QScrollBar { background: #efe9d8; border: none; margin: 0; }"
        "QScrollBar:vertical { width: 13px; }"
        "QScrollBar:horizontal { height: 13px; }"
        "QScrollBar::handle { background: #a08f62; border-radius: 4px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #7d6e46; }"
        "QScrollBar::handle:vertical { min-height: 28px; margin: 2px 3px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; margin: 3px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
}

// Gives the sheet to each scroll bar as it is polished: on the whole application it would put
// every widget of every page through the style-sheet style, which costs the start-up.
class ScrollBarLook : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QWidget *widget) override
    {
        if (qobject_cast<QScrollBar *>(widget) && widget->styleSheet().isEmpty()) {
            // The sheet's style polishes the scroll bar again, through this one.
            widget->setStyleSheet(scrollBarSheet());
            return;
        }
        QProxyStyle::polish(widget);
    }
};

} // namespace

void PreloadArt(const QStringList &names) { artPreload().start(names); }

QPixmap Art(const QString &name, QSize fallbackSize)
{
    const std::optional<QImage> preloaded = artPreload().take(name);
    QPixmap pixmap = preloaded ? QPixmap::fromImage(*preloaded) : QPixmap(artPath(name));
    if (pixmap.isNull() && fallbackSize.isValid()) {
        pixmap = QPixmap(fallbackSize);
        pixmap.fill(Qt::transparent);
    }
    return pixmap;
}

void InstallLook()
{
    const QStringList song{u"Noto Serif CJK SC"_qs, u"Noto Serif CJK"_qs, u"Noto Sans CJK SC"_qs};
    for (const char *name : {"MS Song", "Ms song", "Ms Song"})
        QFont::insertSubstitutions(QLatin1String(name), song);
    // Latin serif faces with every tone-marked vowel, capitals included.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {u"Noto Serif"_qs, u"Liberation Serif"_qs, u"DejaVu Serif"_qs});
    QFont ui(QStringLiteral("Noto Sans CJK SC"));
    ui.setPointSize(10);
    QApplication::setFont(ui);
    if (!dynamic_cast<ScrollBarLook *>(QApplication::style()))
        QApplication::setStyle(new ScrollBarLook(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace pelodar
