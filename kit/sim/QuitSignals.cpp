/*
 * Carries a signal number from a handler to the event loop through one pipe shared by the whole
 * process. The constructor makes the pipe before it installs the handlers, so a handler finds a
 * valid write end whenever it runs. The destructor restores the default actions but leaves the
 * pipe open, and a later instance reuses it.
 */
#include "kit/sim/QuitSignals.h"

#include "kit/foundation/Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kit {

namespace {

// One pipe for the process: a signal handler may only touch what is async-signal-safe.
int pipeEnds[2] = { -1, -1 };
constexpr int quitSignals[] = { SIGTERM, SIGINT, SIGHUP };

void onSignal(int signal)
{
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Nothing to do if the pipe is full: a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    if (pipeEnds[0] < 0) {
        // Non-blocking ends keep the handler from stalling on a full pipe and let the drain loop
        // in onReadable() stop at an empty one.
        if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            kit::log(QStringLiteral("Quit signals cannot be caught: no pipe"));
            pipeEnds[0] = pipeEnds[1] = -1;
            return;
        }
    }
    m_notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : quitSignals)
        ::sigaction(signal, &action, nullptr);
}

void QuitSignals::onReadable()
{
    unsigned char byte = 0;
    // Signals that pile up give one quit, and the last one wins: SIGINT (2) then SIGTERM (15)
    // reports 15.
    while (::read(pipeEnds[0], &byte, 1) == 1)
        m_received = byte;
    kit::log(QStringLiteral("Quitting on signal %1").arg(m_received));
    Q_EMIT quitRequested(m_received);
    QCoreApplication::quit();
}

} // namespace kit
