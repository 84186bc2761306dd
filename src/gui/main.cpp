// TOLVEX, the Proteus III emulator: the desktop program.
#include "gui/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/tolvexicon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Lets Wayland compositors find the icon of the installed desktop entry.
    QGuiApplication::setDesktopFileName("tolvex");
    tolvex::MainWindow window;
    return QApplication::exec();
}
