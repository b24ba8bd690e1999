#include "datatools/artwork/pictures.h"

#include "datatools/artwork/painting.h"
#include "datatools/artwork/symbols.h"
#include "ui/layout.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace pelodar::art {

namespace {

namespace L = pelodar::layout;

constexpr QSize kHeader{L::kColumnWidth, L::kHeaderHeight};

// One ridge of hills across `area`: the left end's height, then two cubic segments whose control
// and end points are given as fractions of the area.
QPainterPath ridge(const QRectF &area, qreal leftHeight, const QPointF (&curve)[6])
{
    const auto at = [&area](QPointF f) {
        return QPointF(area.left() + f.x() * area.width(), area.top() + f.y() * area.height());
    };
    QPainterPath path(area.bottomLeft());
    path.lineTo(at({0, leftHeight}));
    path.cubicTo(at(curve[0]), at(curve[1]), at(curve[2]));
    path.cubicTo(at(curve[3]), at(curve[4]), at(curve[5]));
    path.lineTo(area.bottomRight());
    path.closeSubpath();
    return path;
}

// Gentle layered hills, the one decorative motif of the set.
void drawHills(QPainter &p, const QRectF &area, QColor colour, int alphaBack, int alphaFront)
{
    const QPointF back[6] = {{0.18, 0.30}, {0.30, 0.28}, {0.45, 0.50}, {0.58, 0.18}, {0.78, 0.05}, {1, 0.38}};
    const QPointF front[6] = {{0.22, 0.55}, {0.42, 0.62}, {0.60, 0.78},
                              {0.75, 0.55}, {0.90, 0.50}, {1, 0.62}};
    p.fillPath(ridge(area, 0.62, back), withAlpha(colour, alphaBack));
    p.fillPath(ridge(area, 0.85, front), withAlpha(colour, alphaFront));
}

// A square red seal with white characters, stacked in a column when there are two.
void drawSeal(QPainter &p, const QRectF &box, const QString &characters)
{
    const QPainterPath seal = roundedRect(box, box.width() * 0.14);
    drawShadow(p, seal, {0, 1}, 2, withAlpha(kVermilion.darker(200), 90));
    p.fillPath(seal, verticalGradient(box, kVermilion.lighter(112), kVermilion));
    p.setPen(QPen(withAlpha(Qt::white, 150), box.width() * 0.035));
    p.setBrush(Qt::NoBrush);
    const qreal inset = box.width() * 0.09;
    p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), box.width() * 0.08, box.width() * 0.08);
    p.setPen(Qt::white);
    if (characters.size() == 1) {
        drawCentredText(p, box.center(), characters, uiFont(box.width() * 0.58, true));
    } else {
        const QFont font = uiFont(box.width() * 0.34, true);
        drawCentredText(p, {box.center().x(), box.top() + box.height() * 0.31}, characters.left(1), font);
        drawCentredText(p, {box.center().x(), box.top() + box.height() * 0.69}, characters.mid(1, 1), font);
    }
}

const QColor kShadow{0x1d, 0x3f, 0x3a};

// The title band of the main window and the options dialog.
void drawBand(QPainter &p, const QRectF &band, const QRectF &hills)
{
    p.fillRect(band, verticalGradient(band, kJade, kJadeDark));
    drawHills(p, hills, Qt::white, 10, 16);
    p.fillRect(QRectF(band.left(), band.bottom() - 1, band.width(), 1), kJadeDark.darker(130));
}

void paintBackground(QPainter &p)
{
    const QRectF all(QPointF(0, 0), QSizeF(L::kMainWindow));
    p.fillRect(all, verticalGradient(all, QColor(0xf0, 0xf4, 0xf2), QColor(0xe5, 0xec, 0xe9)));

    drawBand(p, QRectF(0, 0, all.width(), 60), QRectF(430, 14, 290, 46));
    drawSeal(p, QRectF(16, 12, 36, 36), QStringLiteral("汉"));
    const QString name = QStringLiteral("Pelodar"), subtitle = QStringLiteral("汉语学习");
    const QFont nameFont = uiFont(26, true), subtitleFont = uiFont(15);
    const QRectF nameInk = inkBounds(name, nameFont);
    const qreal nameLeft = 64, middle = 30;
    p.setPen(Qt::white);
    p.setFont(nameFont);
    p.drawText(QPointF(nameLeft, middle - nameInk.center().y()), name);
    const qreal nameRight = nameLeft + nameInk.right();
    p.fillRect(QRectF(nameRight + 14, 21, 1, 18), withAlpha(Qt::white, 110));
    p.setPen(kJadeLight);
    p.setFont(subtitleFont);
    p.drawText(QPointF(nameRight + 29, middle - inkBounds(subtitle, subtitleFont).center().y()), subtitle);

    // Left column: one white card behind the headers, the open panel and the version bar.
    const int columnTop = L::kHeader1Top - 5;
    const QRectF column(L::kColumnLeft - 5, columnTop, L::kColumnWidth + 10,
                        L::kVersionBar.bottom() + 1 + 5 - columnTop);
    drawShadow(p, roundedRect(column, 9), {0, 1.5}, 5, withAlpha(kShadow, 60));
    drawPanel(p, column, 9, Qt::white, kLine);

    // Page area: pages cover the rectangle exactly, so only the frame around it shows.
    const QRectF page(L::kNotebook);
    drawShadow(p, roundedRect(page.adjusted(-1, -1, 1, 1), 3), {0, 1.5}, 5, withAlpha(kShadow, 60));
    p.fillRect(page, Qt::white);
    drawOutline(p, page.adjusted(-1, -1, 1, 1), kLine);

    // Bottom bar: a light field for the hint line; the toolbar sits on the plain ground.
    const QRectF hint(L::kHintFrame);
    drawPanel(p, hint, 6, QColor(0xfa, 0xfc, 0xfb), kLine);
    p.fillRect(QRectF(hint.left() + 1, hint.top() + 6, 3, hint.height() - 12), kJade);

    // A thin outline keeps the borderless window distinct from any desktop.
    drawOutline(p, all, kJadeDark.darker(115));
}

const QImage &background()
{
    static const QImage image = painted(newImage(L::kMainWindow, false), paintBackground);
    return image;
}

// Toolbar button: a jade tile with a white symbol; lit, it brightens and gains an amber ring.
void paintToolButton(QPainter &p, QSize size, ToolSymbol symbol, bool lit)
{
    // The tile stays 2 px inside the picture so that its shadow ends before the edge.
    const qreal side = 29;
    const QRectF tile((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    const QPainterPath shape = roundedRect(tile, 7.5);
    if (lit) {
        p.fillPath(shape, verticalGradient(tile, kJade.lighter(155), kJade.lighter(120)));
        p.setPen(QPen(QColor(0xf6, 0xb9, 0x4e), 1.8));
        p.drawPath(roundedRect(tile.adjusted(0.9, 0.9, -0.9, -0.9), 6.6));
    } else {
        drawShadow(p, shape, {0, 1}, 0.5, withAlpha(kShadow, 70));
        p.fillPath(shape, verticalGradient(tile, kJade.lighter(112), kJadeDark));
    }
    const qreal glyph = 18;
    drawToolSymbol(p, symbol, QRectF(tile.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                   Qt::white);
}

void paintWindowButton(QPainter &p, bool close)
{
    p.fillPath(roundedRect(QRectF(1, 1, 22, 22), 6),
               close ? withAlpha(kCoral, 235) : withAlpha(Qt::white, 45));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    } else {
        p.drawLine(QPointF(7.5, 15.5), QPointF(16.5, 15.5));
    }
}

void paintLevelHeader(QPainter &p, int level)
{
    const QRectF bar(0, 0, kHeader.width(), kHeader.height());
    p.fillPath(roundedRect(bar, 6), verticalGradient(bar, kJade, kJadeDark));
    p.fillRect(QRectF(6, 0.5, bar.width() - 12, 1), withAlpha(Qt::white, 60));
    // The level's accent: a tinted badge with a chevron, and one to three pips at the right end.
    const QPointF badge(17, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(levelTint(level));
    p.drawEllipse(badge, 8.5, 8.5);
    p.setPen(QPen(kJadeDark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(
        QPolygonF{{badge + QPointF(-1.8, -3.6), badge + QPointF(1.8, 0), badge + QPointF(-1.8, 3.6)}});
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(levelTint(level), 200));
    for (int i = 0; i < level; ++i)
        p.drawEllipse(QPointF(bar.width() - 14 - i * 8, 14), 2.3, 2.3);
}

void paintVersionBar(QPainter &p)
{
    const QRectF bar(QPointF(0, 0), QSizeF(L::kVersionBar.size()));
    drawPanel(p, bar, 6, verticalGradient(bar, QColor(0xf5, 0xf8, 0xf7), QColor(0xe4, 0xec, 0xe9)), kLine);
}

void paintArrow(QPainter &p)
{
    QPainterPath head;
    head.moveTo(6, 3.5);
    head.lineTo(16.5, 10);
    head.lineTo(6, 16.5);
    head.closeSubpath();
    const QPainterPath rounded = withRoundCorners(head, 3);
    drawShadow(p, rounded, {0, 1}, 1.2, withAlpha(kShadow, 80));
    p.fillPath(rounded, verticalGradient(QRectF(0, 2, 20, 16), kCoral.lighter(115), kCoral));
}

void paintPageBackground(QPainter &p)
{
    const QRectF all(QPointF(0, 0), QSizeF(L::kNotebook.size()));
    p.fillRect(all, verticalGradient(all, QColor(0xff, 0xff, 0xff), QColor(0xf5, 0xf8, 0xf7)));
    drawHills(p, QRectF(all.width() - 260, all.height() - 70, 260, 70), kJade, 9, 13);
}

void paintSplash(QPainter &p)
{
    const QRectF all(QPointF(0, 0), QSizeF(L::kSplash));
    p.fillRect(all, verticalGradient(all, QColor(0xfb, 0xfb, 0xf7), QColor(0xe8, 0xf1, 0xee)));
    // A pale sun behind the hills.
    const QPointF sunCentre(380, 112);
    QRadialGradient sun(sunCentre, 44);
    sun.setColorAt(0, withAlpha(kCoral, 80));
    sun.setColorAt(1, withAlpha(kCoral, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(sunCentre, 44, 44);
    p.setBrush(Qt::NoBrush);
    drawHills(p, QRectF(170, 130, 310, 170), kJade, 38, 70);
    p.fillRect(QRectF(0, 0, all.width(), 6), kJade);

    const QString name = QStringLiteral("Pelodar");
    const QFont nameFont = uiFont(50, true);
    const QPointF nameBaseline(38, 112);
    p.setFont(nameFont);
    p.setPen(kJadeDark);
    p.drawText(nameBaseline, name);
    drawSeal(p, QRectF(nameBaseline.x() + inkBounds(name, nameFont).right() + 14, 62, 42, 42),
             QStringLiteral("汉语"));
    p.setFont(uiFont(24));
    p.setPen(kInk);
    p.drawText(QPointF(41, 152), QStringLiteral("轻松学汉语"));
    p.fillRect(QRectF(41, 168, 54, 3), kCoral);
    p.setFont(uiFont(13));
    p.setPen(kInkSoft);
    p.drawText(QPointF(41, 194), QStringLiteral("Chinese made easy"));

    // The web address in the hot area, drawn as a link.
    const QRectF hot(L::kSplashHotArea);
    const QString address = QStringLiteral("www.pelodar.org");
    const QFont link = uiFont(13.5);
    const QRectF linkInk = inkBounds(address, link);
    const qreal baseline = hot.center().y() - linkInk.center().y();
    const qreal left = hot.left() + 4;
    drawToolSymbol(p, ToolSymbol::Globe, QRectF(left, hot.center().y() - 7, 14, 14), kLink);
    p.setFont(link);
    p.setPen(kLink);
    p.drawText(QPointF(left + 20, baseline), address);
    p.fillRect(QRectF(left + 20, baseline + 3, linkInk.right(), 1), withAlpha(kLink, 170));

    drawOutline(p, all, kJadeDark);
}

void paintOptionBackground(QPainter &p)
{
    const QRectF all(QPointF(0, 0), QSizeF(L::kOptionDialog));
    p.fillRect(all, verticalGradient(all, QColor(0xf0, 0xf4, 0xf2), QColor(0xe5, 0xec, 0xe9)));
    drawBand(p, QRectF(0, 0, all.width(), 34), QRectF(200, 8, 160, 26));
    const QRectF panel(L::kOptionPanel);
    drawShadow(p, roundedRect(panel, 7), {0, 1}, 4, withAlpha(kShadow, 50));
    drawPanel(p, panel, 7, Qt::white, kLine);
    drawOutline(p, all, kJadeDark.darker(115));
}

void paintSpeaker(QPainter &p)
{
    QPainterPath body;
    body.moveTo(3, 9);
    body.lineTo(7.5, 9);
    body.lineTo(13, 4);
    body.lineTo(13, 20);
    body.lineTo(7.5, 15);
    body.lineTo(3, 15);
    body.closeSubpath();
    p.fillPath(withRoundCorners(body, 2), kJade);
    p.setPen(QPen(kJade, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(11, 7.5, 8, 9), -50 * 16, 100 * 16);
    p.drawArc(QRectF(11, 3.5, 14, 17), -50 * 16, 100 * 16);
}

// A jade disc with a white triangle: the play symbol of the lessons.
void paintPlay(QPainter &p)
{
    const QRectF disc(1.5, 1.5, 22, 22);
    QPainterPath circle;
    circle.addEllipse(disc);
    drawShadow(p, circle, {0, 1}, 1.2, withAlpha(kShadow, 70));
    p.fillPath(circle, verticalGradient(disc, kJade.lighter(118), kJadeDark));
    QPainterPath triangle;
    triangle.moveTo(10, 7.5);
    triangle.lineTo(17.5, 12.5);
    triangle.lineTo(10, 17.5);
    triangle.closeSubpath();
    p.fillPath(withRoundCorners(triangle, 1.5), Qt::white);
}

// The lessons' tab strip with tab `selected` (1 text, 2 notes, 3 new words) in front.
void paintLessonTabs(QPainter &p, int selected)
{
    const QRectF all(QPointF(0, 0), QSizeF(L::kLessonTabStrip));
    p.fillRect(all, Qt::white);
    const char16_t *const captions[3] = {u"课文 Text", u"注释 Notes", u"生词 New Words"};
    const qreal bottom = all.height() - 1.5;
    for (int tab = 1; tab <= 3; ++tab) {
        const bool front = tab == selected;
        const QRectF box(L::kLessonTabLefts[tab - 1] + 1.5, front ? 2.5 : 5.5,
                         L::kLessonTabLefts[tab] - L::kLessonTabLefts[tab - 1] - 3, all.height());
        QPainterPath shape = roundedRect(box, 6);
        if (front)
            drawShadow(p, shape, {0, 0}, 2, withAlpha(kShadow, 60));
        p.save();
        p.setClipRect(QRectF(0, 0, all.width(), bottom + (front ? 1.5 : 0)));
        p.fillPath(shape, front ? verticalGradient(box, kJade.lighter(112), kJade)
                                : verticalGradient(box, kPaper, kJadeLight));
        p.setPen(QPen(front ? kJadeDark : kLine, 1));
        p.drawPath(shape);
        p.restore();
        p.setPen(front ? Qt::white : kInkSoft);
        drawCentredText(p, QPointF(box.center().x(), (box.top() + bottom) / 2),
                        QString::fromUtf16(captions[tab - 1]), uiFont(13, front));
    }
    p.setPen(QPen(kJade, 2));
    p.drawLine(QPointF(0, bottom + 0.5), QPointF(all.width(), bottom + 0.5));
}

// The program's icon for the desktop: the splash's seal, one character, filling the square.
void paintIcon(QPainter &p, int size)
{
    const qreal margin = size / 16.0;
    drawSeal(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), QStringLiteral("汉"));
}

using Paint = std::function<void(QPainter &)>;

// Pictures on a ground of their own: opaque white, or transparent for pictures that lie on
// varying ground (module buttons, arrows, bars that move).
Picture opaque(const char *name, QSize size, Paint paint)
{
    return {name, size, [size, paint] { return painted(newImage(size, false), paint); }};
}

Picture transparent(const char *name, QSize size, Paint paint)
{
    return {name, size, [size, paint] { return painted(newImage(size, true), paint); }};
}

// Opaque pictures that sit at a fixed place on the window background carry that background.
Picture onBackground(QString name, QRect where, Paint paint)
{
    return {name, where.size(), [where, paint] { return painted(background().copy(where), paint); }};
}

} // namespace

const std::vector<Picture> &allPictures()
{
    using S = ModuleSymbol;
    using T = ToolSymbol;
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> list{
            {"background", L::kMainWindow, [] { return background(); }},
            opaque("bj", L::kNotebook.size(), paintPageBackground),
            transparent("level1", kHeader, [](QPainter &p) { paintLevelHeader(p, 1); }),
            transparent("level2", kHeader, [](QPainter &p) { paintLevelHeader(p, 2); }),
            transparent("level3", kHeader, [](QPainter &p) { paintLevelHeader(p, 3); }),
            transparent("bar", L::kVersionBar.size(), paintVersionBar),
            transparent("arrow", L::kArrow, paintArrow),
            onBackground("minimize", L::kMinimise, [](QPainter &p) { paintWindowButton(p, false); }),
            onBackground("close", L::kClose, [](QPainter &p) { paintWindowButton(p, true); }),
            opaque("splash", L::kSplash, paintSplash),
            opaque("option_bg", L::kOptionDialog, paintOptionBackground),
            transparent("speaker", L::kSpeaker, paintSpeaker),
            transparent("play", L::kPlaySymbol, paintPlay),
        };
        const struct {
            const char *name;
            S symbol;
            int level;
        } modules[] = {
            {"module_smxx", S::Initials, 1},      {"module_ymxx", S::Finals, 1},
            {"module_pd", S::SpellingChart, 1},   {"module_yyzs", S::PhoneticsNotes, 1},
            {"module_ktsz", S::PictureCards, 2},  {"module_dzxx", S::SingleCharacters, 2},
            {"module_xxhz", S::Writing, 2},       {"module_hsk", S::HskWords, 2},
            {"module_kecheng", S::Dialogues, 3},  {"module_pylx", S::Exercises, 3},
            {"module_pyzh", S::Converter, 3},     {"module_zd", S::Dictionary, 3},
            {"module_kyyd", S::ReadingCorner, 3},
        };
        for (const auto &m : modules) {
            const QSize size = m.level == 3 ? L::kModuleIconSmall : L::kModuleIcon;
            list.push_back(transparent(m.name, size, [m, size](QPainter &p) {
                drawModuleIcon(p, m.symbol, levelColour(m.level), size.width());
            }));
        }
        const struct {
            const char *name;
            QRect where;
            T symbol;
        } tools[] = {
            {"sz", L::kToolSz, T::Gear},       {"sj", L::kToolSj, T::Download},
            {"zy", L::kToolZy, T::Globe},      {"email", L::kToolEmail, T::Envelope},
            {"about", L::kToolAbout, T::Info}, {"help", L::kToolHelp, T::Question},
        };
        for (const auto &t : tools) {
            for (const bool lit : {false, true}) {
                list.push_back(onBackground(
                    QString::fromLatin1(t.name) + (lit ? "2" : "1"), t.where,
                    [t, lit](QPainter &p) { paintToolButton(p, t.where.size(), t.symbol, lit); }));
            }
        }
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QSize square(size, size);
            list.push_back({QStringLiteral("icon%1").arg(size), square, [square] {
                                return painted(newImage(square, true),
                                               [&square](QPainter &p) { paintIcon(p, square.width()); });
                            }});
        }
        return list;
    }();
    return pictures;
}

const std::vector<Picture> &lessonTabPictures()
{
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> list;
        for (int tab = 1; tab <= 3; ++tab)
            list.push_back(opaque(QByteArray::number(tab).constData(), L::kLessonTabStrip,
                                  [tab](QPainter &p) { paintLessonTabs(p, tab); }));
        return list;
    }();
    return pictures;
}

} // namespace pelodar::art
