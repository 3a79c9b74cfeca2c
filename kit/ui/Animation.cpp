#include "kit/ui/Animation.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>
#include <optional>

namespace kit {

namespace {
std::optional<bool> &enabledOverride()
{
    static std::optional<bool> value;
    return value;
}

struct Group {
    int running { 0 };
    std::function<void()> completion;
    void finishOne()
    {
        if (--running == 0 && completion) {
            auto done = std::move(completion);
            completion = {};
            done();
        }
    }
};

struct Collecting {
    double seconds { 0 };
    std::shared_ptr<Group> group;
};

Collecting *&current()
{
    static Collecting *collecting = nullptr;
    return collecting;
}
} // namespace

bool Animation::enabled()
{
    if (enabledOverride().has_value())
        return *enabledOverride();
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

void Animation::setEnabled(bool on) { enabledOverride() = on; }

void Animation::animate(double seconds, const std::function<void()> &changes, const std::function<void()> &completion)
{
    if (!enabled() || seconds <= 0 || current()) {
        if (changes)
            changes();
        if (completion)
            completion();
        return;
    }
    Collecting collecting { seconds, std::make_shared<Group>() };
    // Keeps the group open while the changes are collected.
    collecting.group->running = 1;
    collecting.group->completion = completion;
    current() = &collecting;
    if (changes)
        changes();
    current() = nullptr;
    auto group = collecting.group;
    QTimer::singleShot(0, qApp, [group] { group->finishOne(); });
}

bool Animation::transition(QObject *owner, const QVariant &from, const QVariant &to,
                           const std::function<void(const QVariant &)> &apply)
{
    Collecting *collecting = current();
    if (!collecting || !owner)
        return false;
    auto *animation = new QVariantAnimation(owner);
    animation->setDuration(int(collecting->seconds * 1000));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [apply](const QVariant &v) { apply(v); });
    auto group = collecting->group;
    ++group->running;
    QObject::connect(animation, &QObject::destroyed, qApp, [group] { group->finishOne(); });
    apply(from);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace kit
