/*
 * Wraps a QTimer around a replaceable callback and keeps a process-wide count of zero-delay
 * one-shots still pending. Both the timeout and fireNow() go through fire(), which ends a finished
 * one-shot with invalidate().
 */
#include "kit/foundation/Timer.h"

#include <QPointer>

#include <atomic>
#include <cmath>

namespace kit {

namespace {
// Timers may run on worker threads too.
std::atomic<int> immediate { 0 };
}

Timer::Timer(QObject *owner)
    : QObject(owner)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

Timer::~Timer() { setImmediate(false); }

int Timer::pendingImmediateCount() { return immediate.load(); }

void Timer::setImmediate(bool on)
{
    if (m_immediate == on)
        return;
    m_immediate = on;
    // The check above lets each timer count at most once, so firing, invalidating and destroying
    // it in turn subtract only once.
    immediate += on ? 1 : -1;
}

Timer *Timer::scheduled(QObject *owner, double seconds, bool repeats, std::function<void()> callback)
{
    Q_ASSERT(owner);
    auto *timer = new Timer(owner);
    timer->m_deleteWhenDone = true;
    timer->start(seconds, repeats, std::move(callback));
    return timer;
}

Timer *Timer::performAfterDelay(QObject *owner, double seconds, std::function<void()> callback)
{
    return scheduled(owner, seconds, false, std::move(callback));
}

void Timer::cancelPerforms(QObject *owner)
{
    const QList<Timer *> timers = owner->findChildren<Timer *>(QString(), Qt::FindDirectChildrenOnly);
    for (Timer *timer : timers) {
        // Leaves alone child timers that were constructed directly. invalidate() deletes later, so
        // the pointers in the list stay valid during the loop.
        if (timer->m_deleteWhenDone)
            timer->invalidate();
    }
}

void Timer::start(double seconds, bool repeats, std::function<void()> callback)
{
    m_callback = std::move(callback);
    m_timer.setSingleShot(!repeats);
    // Rounded to milliseconds: 0.0004 s becomes 0 and counts as immediate, and a negative delay
    // becomes 0.
    const int ms = std::max(0, static_cast<int>(std::lround(seconds * 1000.0)));
    setImmediate(!repeats && ms == 0);
    m_timer.start(ms);
}

void Timer::invalidate()
{
    setImmediate(false);
    m_timer.stop();
    m_callback = nullptr;
    if (m_deleteWhenDone)
        deleteLater();
}

void Timer::fireNow()
{
    if (!isValid())
        return;
    if (m_timer.isSingleShot())
        m_timer.stop();
    fire();
}

void Timer::fire()
{
    setImmediate(false);
    if (!m_callback)
        return;
    const QPointer<Timer> alive(this);
    const bool repeats = !m_timer.isSingleShot();
    // A copy: the callback may replace or clear m_callback, or delete us.
    const std::function<void()> callback = m_callback;
    callback();
    // An active timer here means the callback called start() again, so the new run must not be
    // cancelled.
    if (alive && !repeats && !m_timer.isActive())
        invalidate();
}

} // namespace kit
