// The yardstick: a bare Qt Widgets window with one push button, timed the same way.
#include "bench/first_paint.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zukei::bench::FirstPaint watch(QStringLiteral("bare"));
    app.installEventFilter(&watch);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(525, 326);
    QPushButton button(QStringLiteral("button"), &window);
    button.move(20, 20);
    window.show();
    return app.exec();
}
