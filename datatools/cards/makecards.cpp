// makecards: writes the picture cards into the data folder.
//   makecards <content folder> <emoji sets folder> <data folder>
// The content folder holds categories.txt (one category a line, in the order offered) and one
// <category>.tsv per category: Chinese name, English name, pinyin, artwork as <set>:<icon>, where the
// set "pelodar" is the folder artwork/ of the content folder, one SVG document per icon, for things
// the emoji sets do not draw (a shirt with a collar, napa cabbage).
// Writes picture/card_list.txt, picture/<C>/<C>-list.txt and picture/<C>/<C>-<n>.jpg.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QSize kPicture(273, 233);
constexpr int kArtwork = 189;
const QColor kBackground(0xfb, 0xf8, 0xf0);
constexpr int kJpegQuality = 95;

// The page cuts a card line to 30 units after the first comma and the pinyin to 20.
constexpr int kTextWindow = 30;
constexpr int kPinyinWindow = 20;
constexpr int kMinimumCards = 12;
constexpr int kMaximumCards = 24;

int g_svgWarnings = 0;

void fail(const QString &message)
{
    std::fprintf(stderr, "makecards: %s\n", qPrintable(message));
    std::exit(1);
}

QString readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot read "_qs + path);
    return QString::fromUtf8(file.readAll());
}

// The loaders read UTF-16 with a byte-order mark; every line ends with CR LF.
void writeList(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_qs;
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(u"cannot write "_qs + path);
}

class EmojiSets {
public:
    explicit EmojiSets(QString folder) : m_folder(std::move(folder)) {}

    // The icon as a standalone SVG document.
    QByteArray svg(const QString &set, const QString &name)
    {
        const QJsonObject &icons = load(set);
        QString iconName = name;
        QJsonObject icon = icons[u"icons"].toObject()[iconName].toObject();
        if (icon.isEmpty()) {
            iconName = icons[u"aliases"].toObject()[name].toObject()[u"parent"].toString();
            icon = icons[u"icons"].toObject()[iconName].toObject();
        }
        if (icon.isEmpty())
            fail(u"no icon "_qs + name + u" in "_qs + set);
        const auto value = [&](const char16_t *key, double fallback) {
            return icon[key].toDouble(icons[key].toDouble(fallback));
        };
        const QString body = icon[u"body"].toString();
        // Qt's SVG renderer skips clip paths, masks and filters: such an icon would be drawn wrong.
        for (const char *unsupported : {"clipPath", "<mask", "filter"}) {
            if (body.contains(QLatin1String(unsupported)))
                fail(set + u":"_qs + name + u" uses "_qs + QLatin1String(unsupported));
        }
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"%1 %2 %3 %4\">%5</svg>")
            .arg(value(u"left", 0))
            .arg(value(u"top", 0))
            .arg(value(u"width", 16))
            .arg(value(u"height", 16))
            .arg(body)
            .toUtf8();
    }

private:
    const QJsonObject &load(const QString &set)
    {
        auto it = m_sets.find(set);
        if (it == m_sets.end()) {
            const QString path = m_folder + u"/"_qs + set + u"/icons.json"_qs;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                fail(u"cannot read "_qs + path + u" (run scripts/setup)"_qs);
            it = m_sets.insert(set, QJsonDocument::fromJson(file.readAll()).object());
        }
        return *it;
    }

    QString m_folder;
    QHash<QString, QJsonObject> m_sets;
};

QImage drawCard(const QByteArray &svg, const QString &what)
{
    const int before = g_svgWarnings;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || g_svgWarnings != before)
        fail(u"the artwork of "_qs + what + u" does not render cleanly"_qs);
    QImage image(kPicture, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSizeF view = renderer.viewBoxF().size();
    const double scale = kArtwork / std::max(view.width(), view.height());
    const QSizeF drawn = view * scale;
    renderer.render(&painter, QRectF(QPointF((kPicture.width() - drawn.width()) / 2.0,
                                             (kPicture.height() - drawn.height()) / 2.0),
                                     drawn));
    painter.end();
    if (g_svgWarnings != before)
        fail(u"the artwork of "_qs + what + u" does not render cleanly"_qs);
    return image;
}

void countSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.svg"))
        ++g_svgWarnings;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: makecards <content folder> <emoji sets folder> <data folder>\n");
        return 2;
    }
    qInstallMessageHandler(countSvgWarnings);
    const QDir content(args[0]);
    EmojiSets sets(args[1]);
    const QDir picture(args[2] + u"/picture"_qs);
    QDir().mkpath(picture.path());

    const QStringList categories =
        readUtf8(content.filePath(u"categories.txt"_qs)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &category : categories) {
        QStringList lines;
        for (const QString &row :
             readUtf8(content.filePath(category + u".tsv"_qs)).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = row.split(u'\t');
            const QString where = category + u": "_qs + row;
            if (f.size() != 4 || f.mid(0, 3).contains(QString()) || row.contains(u','))
                fail(u"malformed card "_qs + where);
            const QString pinyin = f[2] + u' ';
            if (f[1].size() + 1 + pinyin.size() > kTextWindow || pinyin.size() > kPinyinWindow)
                fail(u"English name and pinyin too long to be shown whole: "_qs + where);
            lines.append(f[0] + u","_qs + f[1] + u","_qs + pinyin);
            const QStringList art = f[3].split(u':');
            if (art.size() != 2)
                fail(u"artwork must read <set>:<icon>: "_qs + where);
            const QImage image =
                drawCard(art[0] == u"pelodar"
                             ? readUtf8(content.filePath(u"artwork/"_qs + art[1] + u".svg"_qs)).toUtf8()
                             : sets.svg(art[0], art[1]),
                         where);
            QDir().mkpath(picture.filePath(category));
            const QString path = picture.filePath(u"%1/%1-%2.jpg"_qs.arg(category).arg(lines.size()));
            if (!image.save(path, "JPEG", kJpegQuality))
                fail(u"cannot write "_qs + path);
        }
        if (lines.size() < kMinimumCards || lines.size() > kMaximumCards)
            fail(category + u" has %1 cards"_qs.arg(lines.size()));
        writeList(picture.filePath(u"%1/%1-list.txt"_qs.arg(category)), lines);
    }
    writeList(picture.filePath(u"card_list.txt"_qs), categories);
    return 0;
}
