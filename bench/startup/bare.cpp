// The yardstick: the smallest Qt Widgets program that maps a window. With "--lay-out" it lays its
// text out before the map, as a window must that shows text at its first paint: that starts the
// font library before the map instead of after it.
#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool layOut = argc > 1 && std::strcmp(argv[1], "--lay-out") == 0;
    QLabel window(QStringLiteral("Hello"));
    window.setWindowTitle(layOut ? QStringLiteral("laid-out") : QStringLiteral("bare"));
    window.resize(799, 569);
    if (layOut)
        (void)window.sizeHint();
    window.show();
    return QApplication::exec();
}
