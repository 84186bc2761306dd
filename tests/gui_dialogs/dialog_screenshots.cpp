// Writes pictures of the dialogs, as a user sees them, into the folder named by its argument:
// the debugger stopped at a break in the running BASIC and the other dialogs in both languages.
// Run it on a real display (or Xvfb) to look at the layouts.
#include "app/host_services.h"
#include "gui/dialogs/about_dialog.h"
#include "gui/dialogs/cassette_dialog.h"
#include "gui/dialogs/debugger_dialog.h"
#include "gui/dialogs/help_dialog.h"
#include "gui/dialogs/keyboard_sim_dialog.h"
#include "gui/dialogs/options_dialog.h"

#include "app/debugger/debugger_window.h"
#include "core/keyboard_sim.h"
#include "dialog_test_support.h"
#include "harness/basic_session.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace tolvex::test {
namespace {

void save(QWidget* dialog, const QString& folder, const QString& name) {
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        std::fprintf(stderr, "%s not shown\n", qPrintable(name));
    QTest::qWait(100);
    const QString path = QDir(folder).filePath(name + ".png");
    if (!dialog->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void debugger_at_a_break(BasicSession& session, const QString& folder) {
    session.type("10 PRINT \"HELLO\"\n");
    DebuggerDialog* dialog = DebuggerDialog::create(session.machine());
    type_into(dialog, dump_address_box, "C9C0"); // the key routine
    click(dialog, refresh_button);
    type_into(dialog, break_address_box, "C9CD"); // its wait loop
    click(dialog, exec_check);
    click(dialog, run_radio);
    click(dialog, exec_button);
    QTest::qWait(300);
    save(dialog, folder, "debugger");
    dialog->close();
}

} // namespace
} // namespace tolvex::test

int main(int argc, char** argv) {
    using namespace tolvex;
    using namespace tolvex::test;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    BasicSession session;
    Machine& m = session.machine();
    session.host().window_size = {560, 432};
    // A tape with two programs on it, saved by the BASIC.
    TempFolder tape_folder;
    session.use_folder(tape_folder, "programs.k7");
    session.type("10 REM THE FIRST PROGRAM ON THE TAPE\nSAVE \"FIRST\"\n"
                 "10 REM AND THE SECOND ONE\nSAVE \"SECOND\"\n");
    m.version_text = "2026.12.22";
    debugger_at_a_break(session, folder);
    for (const Language language : {Language::French, Language::English}) {
        m.settings.language = language;
        const QString suffix = language == Language::French ? "-fr" : "-en";
        save(new OptionsDialog(m), folder, "settings" + suffix);
        save(new CassetteDialog(m), folder, "cassette" + suffix);
        save(new KeyboardSimDialog(m), folder, "keyboard-simulation" + suffix);
        save(new AboutDialog(m), folder, "about" + suffix);
        save(new HelpDialog(m, HelpKind::General), folder, "help" + suffix);
        if (DebuggerDialog* debugger = DebuggerDialog::create(m)) {
            save(debugger, folder, "debugger" + suffix);
            debugger->close();
        }
    }
    save(new HelpDialog(m, HelpKind::Keyboard), folder, "keyboard-help");
    return 0;
}
