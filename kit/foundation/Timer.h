#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace kit {

// One-shot delayed work and repeating timers. A Timer is a child of its owner
// (or a member of it), so it dies with the owner and its callback can never
// reach a destroyed object. The callback may invalidate the timer or destroy
// the owner (and with it the timer) safely.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *owner = nullptr);
    ~Timer() override;

    // Schedules `callback` on a new timer owned by `owner`. A one-shot timer
    // deletes itself after it fired; keep the returned pointer in a QPointer
    // if it may be invalidated later.
    static Timer *scheduled(QObject *owner, double seconds, bool repeats, std::function<void()> callback);
    // Delayed work of `owner`, cancelled by cancelPerforms(owner) or its death.
    static Timer *performAfterDelay(QObject *owner, double seconds, std::function<void()> callback);
    // Cancels every delayed work and scheduled timer `owner` still has pending.
    static void cancelPerforms(QObject *owner);

    void start(double seconds, bool repeats, std::function<void()> callback);
    // Stops the timer; a timer made by scheduled()/performAfterDelay() is deleted too.
    void invalidate();
    bool isValid() const { return m_timer.isActive(); }
    // Fires at once, as the end of the interval would: a one-shot timer is
    // done then, a repeating one goes on. Tests step a timer's ticks with it
    // instead of waiting for the clock.
    void fireNow();
    double interval() const { return m_timer.interval() / 1000.0; }
    // One-shot timers of no delay that have not fired yet: work the main
    // loop still has to do before it is idle.
    static int pendingImmediateCount();

private:
    void fire();
    void setImmediate(bool immediate);

    QTimer m_timer;
    std::function<void()> m_callback;
    bool m_deleteWhenDone { false };
    bool m_immediate { false };
};

} // namespace kit
