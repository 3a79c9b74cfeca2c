#pragma once
#include <QVariant>
#include <functional>

class QObject;

namespace kit {

// Animated property changes. In a window the changes made inside animate()
// run over the duration; under tests (the offscreen platform) and when
// animations are off they apply at once and the completion runs before
// animate() returns, so tests never wait for an animation.
class Animation {
public:
    static bool enabled();
    static void setEnabled(bool on);

    static void animate(double seconds, const std::function<void()> &changes,
                        const std::function<void()> &completion = {});

    // For animatable setters: while animate() collects changes this starts a
    // transition of the value on behalf of owner and returns true; otherwise
    // it returns false and the caller sets the value itself.
    static bool transition(QObject *owner, const QVariant &from, const QVariant &to,
                           const std::function<void(const QVariant &)> &apply);
};

} // namespace kit
