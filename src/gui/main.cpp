// TOLVEX, the Proteus III emulator: the desktop program.
#include "app/command_line.h"
#include "app/open_files.h"
#include "app/release.h"
#include "gui/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int exit_bad_command_line = 2;

// The command line speaks the language of the terminal it is typed in.
tolvex::Language terminal_language() {
    return QLocale::system().language() == QLocale::French ? tolvex::Language::French
                                                           : tolvex::Language::English;
}

tolvex::DesktopCommandLine read_command_line(int argc, char* argv[]) {
    return tolvex::read_desktop_command_line(std::vector<std::string>(argv + 1, argv + argc),
                                             terminal_language());
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version need no display, so they come before Qt looks for one.
    if (const tolvex::DesktopCommandLine line = read_command_line(argc, argv);
        line.help || line.version) {
        const std::string text = line.help ? tolvex::desktop_help_text(terminal_language())
                                           : tolvex::desktop_version_text();
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication app(argc, argv); // takes Qt's own options out of argv
    const tolvex::DesktopCommandLine line = read_command_line(argc, argv);
    if (!line.error.empty()) {
        std::fputs((line.error + "\n").c_str(), stderr);
        return exit_bad_command_line;
    }
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/tolvexicon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Lets Wayland compositors find the icon of the installed desktop entry.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tolvex::application_id()));
    tolvex::MainWindow window(tolvex::desktop_file_places(line.user_folders));
    // Once the window is up, so that a box about the file stands over it.
    if (line.file)
        QMetaObject::invokeMethod(
            &window, [&window, file = *line.file] { open_start_file(window.machine(), file); },
            Qt::QueuedConnection);
    return QApplication::exec();
}
