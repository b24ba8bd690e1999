// Draws the mouth pictures data/bmp/<sound>.bmp: a schematic cross-section of the head,
// facing left, with the tongue, lips, jaw and soft palate set for each sound, the place of
// the closure or narrowing marked and the airflow drawn (through the nose for m and n, a
// strong puff for aspirated sounds).
//   drawmouths OUTPUT_FOLDER [--sheet PNG]   (the sheet shows all pictures, to look at)
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 170;

enum class Lips { Closed, Open, Spread, Rounded, LabioDental };
enum class Air { Mouth, Nose, None };

// Upper contour of the tongue from the tip backwards; the floor closes the shape.
struct Tongue {
    std::vector<QPointF> contour;
};

struct Sound {
    const char *name;
    const char *place; // Chinese place and manner, shown at the bottom
    const char *manner;
    Tongue tongue;
    Lips lips = Lips::Open;
    int jaw = 0;               // extra opening of the lower jaw, pixels
    bool velumLowered = false; // nasal
    bool aspirated = false;
    bool unaspirated = false;
    QPointF mark;         // closure or narrowing; none at the origin
    bool closure = false; // a full closure (stop) rather than a narrowing
};

// Tongue shapes. Palate reference: teeth at x 46, alveolar ridge (56, 60), hard palate
// (75..120, 47..44), soft palate (125..150, 48..66).
const Tongue kRest{{{52, 98}, {62, 90}, {85, 84}, {110, 82}, {134, 90}, {148, 118}}};
const Tongue kAlveolarStop{{{56, 62}, {64, 64}, {84, 80}, {110, 84}, {134, 92}, {148, 118}}};
const Tongue kAlveolarOpen{{{58, 66}, {66, 70}, {85, 82}, {110, 84}, {134, 92}, {148, 118}}};
const Tongue kDentalStop{{{47, 76}, {58, 70}, {80, 78}, {108, 82}, {134, 92}, {148, 118}}};
const Tongue kDentalNarrow{{{48, 80}, {58, 75}, {80, 80}, {108, 83}, {134, 92}, {148, 118}}};
const Tongue kRetroflexStop{
    {{56, 78}, {63, 62}, {70, 50}, {76, 60}, {92, 80}, {114, 84}, {136, 92}, {148, 118}}};
const Tongue kRetroflexNarrow{
    {{56, 80}, {63, 66}, {70, 55}, {76, 64}, {92, 81}, {114, 84}, {136, 92}, {148, 118}}};
const Tongue kPalatalStop{{{50, 98}, {60, 76}, {76, 50}, {98, 54}, {122, 70}, {140, 92}, {150, 118}}};
const Tongue kPalatalNarrow{{{50, 98}, {60, 78}, {76, 55}, {98, 58}, {122, 72}, {140, 92}, {150, 118}}};
const Tongue kVelarStop{{{52, 98}, {66, 92}, {88, 84}, {112, 68}, {132, 53}, {146, 70}, {152, 118}}};
const Tongue kVelarNarrow{{{52, 98}, {66, 92}, {88, 86}, {112, 72}, {132, 59}, {146, 74}, {152, 118}}};
const Tongue kLow{{{52, 110}, {66, 108}, {88, 106}, {112, 104}, {134, 104}, {148, 124}}};
const Tongue kBackMid{{{54, 104}, {68, 98}, {90, 88}, {112, 72}, {132, 70}, {146, 92}, {150, 120}}};
const Tongue kFrontHigh{{{50, 98}, {60, 78}, {78, 60}, {100, 60}, {122, 72}, {140, 92}, {150, 118}}};
const Tongue kBackHigh{{{54, 102}, {68, 96}, {92, 82}, {114, 64}, {132, 62}, {146, 82}, {150, 118}}};

std::vector<Sound> sounds()
{
    const QPointF lips{30, 86}, teethLip{44, 84}, ridge{56, 61}, dental{47, 77}, postalv{70, 51},
        palatal{76, 51}, velar{132, 54};
    std::vector<Sound> s;
    s.push_back({"b", "双唇 lips", "塞音 stop", kRest, Lips::Closed, 0, false, false, true, lips, true});
    s.push_back({"p", "双唇 lips", "塞音 stop", kRest, Lips::Closed, 0, false, true, false, lips, true});
    s.push_back({"m", "双唇 lips", "鼻音 nasal", kRest, Lips::Closed, 0, true, false, false, lips, true});
    s.push_back({"f", "唇齿 lip-teeth", "擦音 fricative", kRest, Lips::LabioDental, 0, false, false, false,
                 teethLip, false});
    s.push_back({"d", "舌尖中 tip-ridge", "塞音 stop", kAlveolarStop, Lips::Open, 0, false, false, true,
                 ridge, true});
    s.push_back({"t", "舌尖中 tip-ridge", "塞音 stop", kAlveolarStop, Lips::Open, 0, false, true, false,
                 ridge, true});
    s.push_back({"n", "舌尖中 tip-ridge", "鼻音 nasal", kAlveolarStop, Lips::Open, 0, true, false, false,
                 ridge, true});
    s.push_back({"l", "舌尖中 tip-ridge", "边音 lateral", kAlveolarStop, Lips::Open, 0, false, false, false,
                 ridge, true});
    s.push_back(
        {"g", "舌根 back-velum", "塞音 stop", kVelarStop, Lips::Open, 0, false, false, true, velar, true});
    s.push_back(
        {"k", "舌根 back-velum", "塞音 stop", kVelarStop, Lips::Open, 0, false, true, false, velar, true});
    s.push_back({"h", "舌根 back-velum", "擦音 fricative", kVelarNarrow, Lips::Open, 0, false, false, false,
                 velar, false});
    s.push_back({"j", "舌面 front-palate", "塞擦音 affricate", kPalatalStop, Lips::Spread, 0, false, false,
                 true, palatal, true});
    s.push_back({"q", "舌面 front-palate", "塞擦音 affricate", kPalatalStop, Lips::Spread, 0, false, true,
                 false, palatal, true});
    s.push_back({"x", "舌面 front-palate", "擦音 fricative", kPalatalNarrow, Lips::Spread, 0, false, false,
                 false, palatal, false});
    s.push_back({"zh", "舌尖后 retroflex", "塞擦音 affricate", kRetroflexStop, Lips::Open, 0, false, false,
                 true, postalv, true});
    s.push_back({"ch", "舌尖后 retroflex", "塞擦音 affricate", kRetroflexStop, Lips::Open, 0, false, true,
                 false, postalv, true});
    s.push_back({"sh", "舌尖后 retroflex", "擦音 fricative", kRetroflexNarrow, Lips::Open, 0, false, false,
                 false, postalv, false});
    s.push_back({"r", "舌尖后 retroflex", "擦音 浊 voiced", kRetroflexNarrow, Lips::Open, 0, false, false,
                 false, postalv, false});
    s.push_back({"z", "舌尖前 tip-teeth", "塞擦音 affricate", kDentalStop, Lips::Spread, 0, false, false,
                 true, dental, true});
    s.push_back({"c", "舌尖前 tip-teeth", "塞擦音 affricate", kDentalStop, Lips::Spread, 0, false, true,
                 false, dental, true});
    s.push_back({"s", "舌尖前 tip-teeth", "擦音 fricative", kDentalNarrow, Lips::Spread, 0, false, false,
                 false, dental, false});
    s.push_back(
        {"a", "低 央 low central", "口大开 open", kLow, Lips::Open, 14, false, false, false, {}, false});
    s.push_back({"o",
                 "半高 后 mid back",
                 "圆唇 rounded",
                 kBackMid,
                 Lips::Rounded,
                 4,
                 false,
                 false,
                 false,
                 {},
                 false});
    s.push_back({"e",
                 "半高 后 mid back",
                 "不圆唇 spread",
                 kBackMid,
                 Lips::Spread,
                 4,
                 false,
                 false,
                 false,
                 {},
                 false});
    s.push_back({"i",
                 "高 前 high front",
                 "不圆唇 spread",
                 kFrontHigh,
                 Lips::Spread,
                 0,
                 false,
                 false,
                 false,
                 {},
                 false});
    s.push_back({"u",
                 "高 后 high back",
                 "圆唇 rounded",
                 kBackHigh,
                 Lips::Rounded,
                 0,
                 false,
                 false,
                 false,
                 {},
                 false});
    return s;
}

const QColor kSkin(0xf2, 0xd0, 0xb0);
const QColor kOutline(0x5a, 0x3a, 0x2a);
const QColor kTongue(0xe0, 0x70, 0x78);
const QColor kTooth(0xfa, 0xfa, 0xf2);
const QColor kAir(0x1f, 0x5f, 0xc0);
const QColor kMark(0xd0, 0x10, 0x10);

QPainterPath smooth(const std::vector<QPointF> &points)
{
    QPainterPath path(points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const QPointF mid = (points[i] + points[i + 1]) / 2;
        path.quadTo(points[i], mid);
    }
    path.lineTo(points.back());
    return path;
}

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QLineF line(tip, from);
    QLineF a = line;
    a.setLength(7);
    a.setAngle(line.angle() + 28);
    QLineF b = line;
    b.setLength(7);
    b.setAngle(line.angle() - 28);
    p.drawLine(a);
    p.drawLine(b);
}

void draw(const Sound &s, QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(0xff, 0xfb, 0xee));
    const int jaw = s.jaw;

    // Head: forehead, nose, upper lip; the nasal passage; the throat.
    QPainterPath head;
    head.moveTo(60, 0);
    head.lineTo(40, 0);
    head.cubicTo(34, 14, 22, 26, 12, 42);
    head.lineTo(24, 50);
    head.lineTo(26, 60);
    head.lineTo(200, 60);
    head.lineTo(200, 0);
    head.closeSubpath();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kSkin);
    p.drawPath(head);
    // Nasal cavity, open to the nostril at the left.
    p.setBrush(QColor(0xff, 0xfb, 0xee));
    QPainterPath nasal;
    nasal.moveTo(24, 50);
    nasal.cubicTo(50, 28, 110, 26, 166, 34);
    nasal.lineTo(166, 50);
    nasal.lineTo(128, 46);
    nasal.cubicTo(100, 40, 60, 42, 26, 56);
    nasal.closeSubpath();
    p.drawPath(nasal);

    // Palate: alveolar ridge, hard palate, then the soft palate, raised or lowered.
    QPainterPath palate;
    palate.moveTo(26, 60);
    palate.lineTo(40, 62);
    palate.lineTo(46, 64);
    palate.cubicTo(52, 56, 60, 56, 64, 52);
    palate.cubicTo(80, 44, 110, 42, 126, 46);
    if (s.velumLowered)
        palate.cubicTo(138, 52, 146, 66, 146, 80);
    else
        palate.cubicTo(140, 48, 156, 50, 166, 50);
    palate.lineTo(166, 46);
    palate.lineTo(128, 46);
    palate.cubicTo(100, 40, 60, 42, 26, 56);
    palate.closeSubpath();
    p.setBrush(kSkin);
    p.drawPath(palate);
    // Back wall of the throat.
    p.drawLine(QPointF(166, 34), QPointF(166, 170));

    // Lower jaw and chin.
    QPainterPath chin;
    chin.moveTo(20, 102 + jaw);
    chin.cubicTo(14, 120 + jaw, 24, 146 + jaw, 40, 156 + jaw);
    chin.lineTo(150, 170);
    chin.lineTo(60, 170);
    chin.lineTo(50, 118 + jaw);
    chin.closeSubpath();
    p.drawPath(chin);

    // Tongue.
    std::vector<QPointF> contour = s.tongue.contour;
    QPainterPath tongue = smooth(contour);
    tongue.lineTo(150, 170);
    tongue.lineTo(66, 170);
    tongue.cubicTo(54, 150, 48, 124 + jaw, contour.front().x() - 2, contour.front().y() + 8);
    tongue.closeSubpath();
    p.setBrush(kTongue);
    p.drawPath(tongue);

    // Teeth.
    p.setBrush(kTooth);
    QPainterPath upper;
    upper.moveTo(38, 62);
    upper.lineTo(47, 64);
    upper.lineTo(46, 82);
    upper.lineTo(42, 84);
    upper.closeSubpath();
    p.drawPath(upper);
    QPainterPath lower;
    lower.moveTo(42, 90 + jaw);
    lower.lineTo(47, 88 + jaw);
    lower.lineTo(50, 106 + jaw);
    lower.lineTo(43, 106 + jaw);
    lower.closeSubpath();
    p.drawPath(lower);

    // Lips.
    p.setBrush(QColor(0xd8, 0x80, 0x78));
    QPainterPath upperLip, lowerLip;
    switch (s.lips) {
    case Lips::Closed:
        upperLip.addRoundedRect(QRectF(18, 66, 22, 20), 8, 8);
        lowerLip.addRoundedRect(QRectF(18, 86, 24, 20), 8, 8);
        break;
    case Lips::LabioDental:
        upperLip.addRoundedRect(QRectF(18, 64, 22, 18), 8, 8);
        lowerLip.addRoundedRect(QRectF(24, 82, 22, 20), 8, 8);
        break;
    case Lips::Rounded:
        upperLip.addRoundedRect(QRectF(8, 68, 30, 15), 7, 7);
        lowerLip.addRoundedRect(QRectF(8, 89 + jaw, 30, 15), 7, 7);
        break;
    case Lips::Spread:
        upperLip.addRoundedRect(QRectF(22, 68, 18, 12), 6, 6);
        lowerLip.addRoundedRect(QRectF(22, 92 + jaw, 20, 12), 6, 6);
        break;
    case Lips::Open:
        upperLip.addRoundedRect(QRectF(18, 66, 22, 15), 7, 7);
        lowerLip.addRoundedRect(QRectF(18, 92 + jaw, 24, 16), 7, 7);
        break;
    }
    p.drawPath(upperLip);
    p.drawPath(lowerLip);

    // Airflow from the throat: out through the nose for nasals, otherwise through the mouth.
    p.setPen(QPen(kAir, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath air;
    air.moveTo(158, 160);
    air.lineTo(158, 100);
    if (s.velumLowered) {
        air.cubicTo(158, 60, 150, 40, 120, 36);
        air.lineTo(28, 46);
        p.drawPath(air);
        arrowHead(p, QPointF(14, 52), QPointF(28, 46));
        p.drawLine(QPointF(28, 46), QPointF(14, 52));
    } else {
        p.drawPath(air);
        arrowHead(p, QPointF(158, 96), QPointF(158, 110));
        const double y = s.lips == Lips::Closed ? 86 : 88 + jaw / 2.0;
        // Out of the mouth: a single line, or three strong puffs for aspirated sounds.
        if (s.aspirated) {
            QPen strong(kAir, 3.2, Qt::SolidLine, Qt::RoundCap);
            p.setPen(strong);
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(14, y + 6 * k), QPointF(2, y + 9 * k));
        } else if (s.unaspirated) {
            p.drawLine(QPointF(14, y), QPointF(6, y));
        } else {
            p.drawLine(QPointF(14, y), QPointF(2, y));
            arrowHead(p, QPointF(2, y), QPointF(14, y));
        }
    }

    // The place of articulation: a filled dot for a closure, a ring for a narrowing.
    if (s.mark.x() > 0) {
        p.setPen(QPen(kMark, 2));
        p.setBrush(s.closure ? QBrush(kMark) : QBrush(Qt::NoBrush));
        p.drawEllipse(s.mark, 4.5, 4.5);
    }

    // Captions: the sound at the top right, place and manner at the bottom right.
    p.setPen(QColor(0x1d, 0x3f, 0x8f));
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(30);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRectF(120, 60, 76, 40), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(s.name));
    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(Qt::black);
    QString note = QString::fromUtf8(s.place) + u'\n' + QString::fromUtf8(s.manner);
    if (s.aspirated)
        note += QStringLiteral("\n送气 aspirated");
    else if (s.unaspirated)
        note += QStringLiteral("\n不送气 unaspirated");
    p.setBrush(QColor(255, 255, 255, 210));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(86, 118, 112, 50), 4, 4);
    p.setPen(Qt::black);
    p.drawText(QRectF(90, 119, 106, 48), Qt::AlignLeft | Qt::AlignVCenter, note);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && !(argc == 4 && QByteArray(argv[2]) == "--sheet")) {
        std::fputs("usage: drawmouths OUTPUT_FOLDER [--sheet PNG]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const std::vector<Sound> all = sounds();
    QImage sheet(kWidth * 6, kHeight * int((all.size() + 5) / 6), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (size_t i = 0; i < all.size(); ++i) {
        const Sound &s = all[i];
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        draw(s, image);
        sheetPainter.drawImage(int(i % 6) * kWidth, int(i / 6) * kHeight, image);
        const QString path = folder + u'/' + QString::fromUtf8(s.name) + QStringLiteral(".bmp");
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    sheetPainter.end();
    if (argc == 4 && !sheet.save(QString::fromLocal8Bit(argv[3])))
        return 1;
    return 0;
}
