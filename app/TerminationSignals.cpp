#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};

// The one thing a signal handler can reach is a value of file scope: the
// pipe's end it writes the signal's number to. (Blocking the signals and
// reading them from a signal descriptor would need none, but the blocked
// mask would pass to every program started from here, a browser among them.)
int WriteEnd = -1;

void Forward(int Signal) {
    const int Saved = errno;
    const unsigned char Number = static_cast<unsigned char>(Signal);
    [[maybe_unused]] const ssize_t Written = ::write(WriteEnd, &Number, 1);
    errno = Saved;
}

}  // namespace

TTerminationSignals::TTerminationSignals(THandler Handler) : Handler(std::move(Handler)) {
    if (WriteEnd >= 0 || ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    WriteEnd = Pipe[1];
    Notifier = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, &TTerminationSignals::Read);
    struct sigaction Action {};
    Action.sa_handler = Forward;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (const int Signal : Handled) ::sigaction(Signal, &Action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    if (Pipe[0] < 0) return;
    for (const int Signal : Handled) ::signal(Signal, SIG_DFL);
    WriteEnd = -1;
    Notifier.reset();
    ::close(Pipe[0]);
    ::close(Pipe[1]);
}

void TTerminationSignals::Read() {
    unsigned char Number = 0;
    while (::read(Pipe[0], &Number, 1) == 1)
        if (Handler) Handler(Number);
}
