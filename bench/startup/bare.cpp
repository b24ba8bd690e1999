// The yardstick: the smallest Qt Widgets program that maps a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(799, 569);
    window.show();
    return QApplication::exec();
}
