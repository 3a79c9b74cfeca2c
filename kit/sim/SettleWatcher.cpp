#include "kit/sim/SettleWatcher.h"

#include "kit/foundation/Timer.h"
#include "kit/media/WebView.h"
#include "kit/net/URLConnection.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>

namespace kit {

namespace {
// How often a busy app is looked at again.
constexpr int busyPollMs = 10;
} // namespace

SettleWatcher::SettleWatcher(Window *window, int maximumMs, Done done, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_maximumMs(maximumMs)
    , m_done(std::move(done))
{
    m_poll.setSingleShot(true);
    m_poll.setInterval(busyPollMs);
    connect(&m_poll, &QTimer::timeout, this, &SettleWatcher::step);
}

SettleWatcher::~SettleWatcher()
{
    qApp->removeEventFilter(this);
}

bool SettleWatcher::isBusy(const Window *window)
{
    if (URLConnection::runningCount() > 0 || Animation::runningCount() > 0 || Timer::pendingImmediateCount() > 0)
        return true;
    if (window) {
        for (const WebView *page : window->findChildren<WebView *>()) {
            if (page->isLoading())
                return true;
        }
    }
    return false;
}

void SettleWatcher::start()
{
    m_elapsed.start();
    // Every queued call and deferred deletion on the main loop passes here.
    qApp->installEventFilter(this);
    m_poll.start(0);
}

bool SettleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && (event->type() == QEvent::MetaCall || event->type() == QEvent::DeferredDelete))
        ++m_queuedWork;
    return QObject::eventFilter(watched, event);
}

void SettleWatcher::step()
{
    if (m_finished)
        return;
    if (m_elapsed.elapsed() >= m_maximumMs) {
        finish(false);
        return;
    }
    if (isBusy(m_window)) {
        m_idleRound = false;
        m_poll.start(busyPollMs);
        return;
    }
    // Idle now: settled once a whole turn through the loop's queue, from the
    // last step to this one, ran no other queued work. Work queued before
    // the turn began ran ahead of it and was counted.
    if (m_idleRound && m_queuedWork == 0) {
        finish(true);
        return;
    }
    m_idleRound = true;
    m_queuedWork = 0;
    QMetaObject::invokeMethod(this, &SettleWatcher::step, Qt::QueuedConnection);
}

void SettleWatcher::finish(bool settled)
{
    m_finished = true;
    m_poll.stop();
    qApp->removeEventFilter(this);
    if (auto done = std::exchange(m_done, {}))
        done(settled);
}

} // namespace kit
