#include "datatools/artwork/preview.h"

#include "datatools/artwork/painting.h"
#include "datatools/artwork/pictures.h"
#include "ui/layout.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMap>
#include <QPainter>

#include <cstdio>
#include <utility>
#include <vector>

namespace pelodar::art {

namespace {

namespace L = pelodar::layout;

void drawChecker(QPainter &p, const QRect &area)
{
    p.save();
    p.setClipRect(area);
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left(); x < area.right(); x += 8)
            p.fillRect(QRect(x, y, 8, 8), ((x - area.left()) / 8 + (y - area.top()) / 8) % 2
                                              ? QColor(0xd8, 0xd8, 0xd8)
                                              : QColor(0xf2, 0xf2, 0xf2));
    p.restore();
}

QString captionOf(const QString &name, const QImage &image)
{
    return QStringLiteral("%1 %2×%3").arg(name).arg(image.width()).arg(image.height());
}

QImage contactSheet(const std::vector<std::pair<QString, QImage>> &pictures, int zoom, int width)
{
    const int gap = 14, caption = 16;
    // First pass lays the pictures out in rows; the second paints them.
    std::vector<QRect> cells;
    const QFontMetrics metrics(uiFont(11));
    int x = gap, y = gap, rowHeight = 0;
    for (const auto &[name, image] : pictures) {
        const QSize size = image.size() * zoom;
        const int cellWidth = std::max(size.width(), metrics.horizontalAdvance(captionOf(name, image)));
        if (x + cellWidth + gap > width && x > gap) {
            x = gap;
            y += rowHeight + caption + gap;
            rowHeight = 0;
        }
        cells.push_back(QRect(QPoint(x, y), size));
        x += cellWidth + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    QImage sheet = newImage(QSize(width, y + rowHeight + caption + gap), false);
    sheet.fill(QColor(0x9a, 0xa4, 0xa2));
    QPainter p(&sheet);
    beginPainting(p);
    p.setFont(uiFont(11));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QRect &cell = cells[i];
        drawChecker(p, cell);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(cell, pictures[i].second);
        p.setPen(Qt::white);
        p.drawText(QPoint(cell.left(), cell.bottom() + 14), captionOf(pictures[i].first, pictures[i].second));
    }
    return sheet;
}

struct ModuleButton {
    QString picture;
    QString caption;
    int arrowTop;
};

struct Level {
    QString header;
    std::vector<ModuleButton> modules;
};

// Mock-up of the main window with one level open, captions in the program's default fonts and
// colours: white on the headers, black (one blue, as on hover) under the module pictures.
QImage mainWindow(const QMap<QString, QImage> &art, int openLevel, const QStringList &headers,
                  const Level &level, const QString &hint, const QString &litTool)
{
    QImage img = art.value("background").copy();
    QPainter p(&img);
    beginPainting(p);
    p.drawImage(L::kNotebook.topLeft(), art.value("bj"));

    const int headerTops[3][3] = {{68, 420, 448}, {68, 96, 448}, {68, 96, 124}};
    const QRect panels[3] = {L::kPanel1, L::kPanel2, L::kPanel3};
    for (int i = 0; i < 3; ++i) {
        const int top = headerTops[openLevel - 1][i];
        p.drawImage(QPoint(L::kColumnLeft, top), art.value(QStringLiteral("level%1").arg(i + 1)));
        p.setFont(uiFont(13, true));
        p.setPen(Qt::white);
        p.drawText(QRect(L::kHeaderLabelLeft, top, 140, L::kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   headers[i]);
    }
    const QRect panel = panels[openLevel - 1];
    const QSize icon = openLevel == 3 ? L::kModuleIconSmall : L::kModuleIcon;
    for (size_t m = 0; m < level.modules.size(); ++m) {
        const ModuleButton &b = level.modules[m];
        const int centreY = panel.top() + b.arrowTop + 10;
        const QPoint iconTop(panel.left() + (panel.width() - icon.width()) / 2, centreY - icon.height() / 2);
        p.drawImage(iconTop, art.value(b.picture));
        p.setFont(uiFont(12));
        p.setPen(m == 1 ? QColor(Qt::blue) : QColor(Qt::black));
        p.drawText(QRect(panel.left(), iconTop.y() + icon.height(), panel.width(), L::kModuleLabelHeight),
                   Qt::AlignCenter, b.caption);
        if (m == 0)
            p.drawImage(QPoint(panel.left() + L::kArrowLeft, panel.top() + b.arrowTop), art.value("arrow"));
    }
    p.drawImage(L::kVersionBar.topLeft(), art.value("bar"));
    p.setFont(uiFont(12));
    p.setPen(Qt::black);
    p.drawText(L::kVersionBar.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ver:  3.0"));

    p.setPen(Qt::black);
    p.drawText(L::kHintLine, Qt::AlignLeft | Qt::AlignVCenter, hint);
    const std::pair<const char *, QRect> tools[] = {{"sz", L::kToolSz},       {"sj", L::kToolSj},
                                                    {"zy", L::kToolZy},       {"email", L::kToolEmail},
                                                    {"about", L::kToolAbout}, {"help", L::kToolHelp}};
    for (const auto &[name, where] : tools)
        p.drawImage(where.topLeft(), art.value(QString::fromLatin1(name) + (litTool == name ? "2" : "1")));
    p.drawImage(L::kMinimise.topLeft(), art.value("minimize"));
    p.drawImage(L::kClose.topLeft(), art.value("close"));

    // Something of a page, to judge how page content sits on "bj".
    p.setFont(uiFont(14));
    p.setPen(Qt::black);
    const QRect page = L::kNotebook;
    p.drawText(page.adjusted(20, 16, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("声母 Initials"));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (int r = 0; r <= 5; ++r)
        p.drawLine(page.left() + 20, page.top() + 50 + r * 28, page.left() + 200, page.top() + 50 + r * 28);
    for (int c = 0; c <= 3; ++c)
        p.drawLine(page.left() + 20 + c * 60, page.top() + 50, page.left() + 20 + c * 60, page.top() + 190);
    p.drawImage(page.topLeft() + QPoint(240, 60), art.value("speaker"));
    p.setFont(uiFont(16));
    p.setPen(Qt::blue);
    p.drawText(page.topLeft() + QPoint(280, 78), QStringLiteral("bā  爸"));
    return img;
}

// The splash with its clickable hot area outlined, to see that the web address lies inside it.
QImage splashMock(const QMap<QString, QImage> &art)
{
    QImage img = art.value("splash").copy();
    QPainter p(&img);
    p.setPen(QPen(Qt::magenta, 1, Qt::DashLine));
    p.drawRect(L::kSplashHotArea.adjusted(0, 0, -1, -1));
    return img;
}

QImage optionMock(const QMap<QString, QImage> &art, bool english)
{
    QImage img = art.value("option_bg").copy();
    QPainter p(&img);
    beginPainting(p);
    p.setFont(uiFont(13, true));
    p.setPen(Qt::white);
    p.drawText(QRect(14, 0, 200, 34), Qt::AlignLeft | Qt::AlignVCenter, english ? "Option" : "设置");
    p.setFont(uiFont(12));
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    p.drawText(QRect(250, 0, 96, 34), Qt::AlignRight | Qt::AlignVCenter, "MARBECK");
    p.setPen(Qt::black);
    const QRect panel = L::kOptionPanel;
    p.drawText(panel.adjusted(12, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               english ? "Interface language" : "界面语言");
    const QStringList radios =
        english ? QStringList{"Auto", "Simplified Chinese", "English", "Traditional Chinese"}
                : QStringList{"自动识别", "简体中文", "英语", "繁体中文"};
    for (int i = 0; i < radios.size(); ++i) {
        p.drawEllipse(QPoint(panel.left() + 30, panel.top() + 40 + i * 22), 5, 5);
        p.drawText(QPoint(panel.left() + 42, panel.top() + 45 + i * 22), radios[i]);
    }
    p.drawText(QPoint(panel.left() + 12, panel.top() + 150),
               english ? "Check for new version" : "检测新版本");
    p.drawRect(QRect(panel.left() + 25, panel.top() + 165, 10, 10));
    p.drawText(QPoint(panel.left() + 42, panel.top() + 175),
               english ? "Check for the newest version at start" : "启动时自动检测最新版本");
    for (int i = 0; i < 2; ++i) {
        const QRect button(200 + i * 76, 258, 68, 26);
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(QColor(0xf0, 0xf0, 0xf0));
        p.drawRoundedRect(button, 3, 3);
        p.setPen(Qt::black);
        p.drawText(button, Qt::AlignCenter,
                   i == 0 ? (english ? "OK" : "确定") : (english ? "Cancel" : "取消"));
    }
    return img;
}

} // namespace

bool writePreviews(const QString &artDir, const QString &outDir)
{
    QMap<QString, QImage> art;
    std::vector<std::pair<QString, QImage>> all, small;
    for (const Picture &picture : allPictures()) {
        const QString path = QDir(artDir).filePath(picture.name + ".png");
        QImage image(path);
        if (image.isNull()) {
            std::fprintf(stderr, "drawart: cannot read %s\n", qPrintable(path));
            return false;
        }
        art.insert(picture.name, image);
        all.emplace_back(picture.name, image);
        if (image.width() <= 48)
            small.emplace_back(picture.name, image);
    }
    QDir().mkpath(outDir);
    const Level level1{"",
                       {{"module_smxx", "声母学习", 21},
                        {"module_ymxx", "韵母学习", 92},
                        {"module_pd", "声韵母拼读", 172},
                        {"module_yyzs", "语音知识", 246}}};
    const Level level2{"",
                       {{"module_ktsz", "Flash cards", 22},
                        {"module_dzxx", "Characters", 94},
                        {"module_xxhz", "Writing", 174},
                        {"module_hsk", "HSK words", 254}}};
    const Level level3{"",
                       {{"module_kecheng", "日常對話", 18},
                        {"module_pylx", "練習", 90},
                        {"module_pyzh", "拼音轉換", 146},
                        {"module_zd", "字典", 202},
                        {"module_kyyd", "課外閱讀", 258}}};
    const std::vector<std::pair<QString, QImage>> outputs{
        {"sheet", contactSheet(all, 1, 1400)},
        {"sheet-zoom", contactSheet(small, 4, 1400)},
        {"mock-level1", mainWindow(art, 1, {"初级", "中级", "高级"}, level1, "欢迎您使用Pelodar软件", "")},
        {"mock-level2", mainWindow(art, 2, {"Elementary", "Intermediate", "Advanced"}, level2,
                                   "Learn words about HSK", "sz")},
        {"mock-level3", mainWindow(art, 3, {"初級", "中級", "高級"}, level3, "讀古詩和中國成語故事", "help")},
        {"mock-splash", splashMock(art)},
        {"mock-option", optionMock(art, false)},
        {"mock-option-en", optionMock(art, true)},
    };
    for (const auto &[name, image] : outputs) {
        const QString path = QDir(outDir).filePath(name + ".png");
        if (!image.save(path)) {
            std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace pelodar::art
