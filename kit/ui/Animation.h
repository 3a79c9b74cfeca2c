#pragma once
#include <QVariant>
#include <functional>

class QObject;

namespace kit {

// Animated property changes. The changes made inside animate() run over the
// duration (times the time scale); the completion runs on a later turn of
// the main loop once every change has finished, never from inside an
// animation's own teardown, so it may release the views that were animated.
// With animations off, or a duration of 0, the changes apply at once and the
// completion runs before animate() returns.
class Animation {
public:
    static bool enabled();
    static void setEnabled(bool on);
    // Multiplies every duration; tests shorten animations with it.
    static double timeScale();
    static void setTimeScale(double scale);
    // Animations begun whose completion has not run yet.
    static int runningCount();

    static void animate(double seconds, const std::function<void()> &changes,
                        const std::function<void()> &completion = {});

    // For animatable setters: while animate() collects changes this starts a
    // transition of the value on behalf of owner and returns true; otherwise
    // it returns false and the caller sets the value itself. A property
    // (named by key) has one transition at a time: a new one, or a value set
    // directly, stops the one running.
    static bool transition(QObject *owner, const QVariant &from, const QVariant &to,
                           const std::function<void(const QVariant &)> &apply, const char *key = nullptr);
};

} // namespace kit
