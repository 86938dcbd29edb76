// The program's own start-up, as main.cpp runs it, ended at the opening screen's first paint.
#include "bench/first_paint.h"
#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zukei::bench::FirstPaint watch(QStringLiteral("図形の移動ver.mo"));
    app.installEventFilter(&watch);
    zukei::Program program(app, std::nullopt);
    program.start();
    return app.exec();
}
