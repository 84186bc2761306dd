// POSIX signals into Qt's event loop through a pair of sockets: the handler only writes one
// byte, which is all a signal handler may safely do.
#include "gui/stop_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvex {

namespace {

int signal_sockets[2] = {-1, -1};

void on_stop_signal(int signal) {
    std::signal(signal, SIG_DFL);
    const char byte = 1;
    if (write(signal_sockets[0], &byte, 1) != 1) {} // nothing better to do in a handler
}

} // namespace

void end_cleanly_on_signals(QObject* owner, std::function<void()> end) {
    if (signal_sockets[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, signal_sockets) != 0)
        return; // the default ending is left
    auto* notifier = new QSocketNotifier(signal_sockets[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, end] {
        char byte = 0;
        if (read(signal_sockets[1], &byte, 1) != 1) return;
        notifier->setEnabled(false);
        end();
    });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A program started in the background keeps ignoring what its shell had it ignore.
        if (std::signal(signal, on_stop_signal) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
}

} // namespace tolvex
