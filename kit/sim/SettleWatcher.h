#pragma once
// Tells when the app has come to rest: no transfer running (connections and
// web page loads), no animation running and no zero-delay work pending; or
// when the maximum wait has passed. The screenshot of a start and the
// scripted commands of the control socket wait on it.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kit {

class Window;

class SettleWatcher : public QObject {
    Q_OBJECT
public:
    // done(true) once settled, done(false) when the maximum wait passed
    // first; called once, on the main loop, never from inside start(). A
    // watcher that done() no longer needs goes with deleteLater().
    using Done = std::function<void(bool settled)>;

    SettleWatcher(Window *window, int maximumMs, Done done, QObject *parent = nullptr);
    ~SettleWatcher() override;

    void start();
    // Something is still running: a transfer, an animation or a timer of no
    // delay (work queued on the loop is seen by a running watcher only).
    static bool isBusy(const Window *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step();
    void finish(bool settled);

    QPointer<Window> m_window;
    int m_maximumMs;
    Done m_done;
    QElapsedTimer m_elapsed;
    QTimer m_poll;
    int m_queuedWork { 0 };
    bool m_idleRound { false };
    bool m_finished { false };
};

} // namespace kit
