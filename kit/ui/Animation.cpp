#include "kit/ui/Animation.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>
#include <utility>
#include <vector>

namespace kit {

namespace {
bool &enabledFlag()
{
    static bool on = true;
    return on;
}

double &scale()
{
    static double value = 1;
    return value;
}

int &running()
{
    static int count = 0;
    return count;
}

// One animate() call: open while its changes are collected and while any
// of its transitions runs.
struct Group : std::enable_shared_from_this<Group> {
    int open { 0 };
    std::function<void()> completion;
    void finishOne()
    {
        if (--open > 0)
            return;
        // A transition ends inside its animation's destructor, which may run
        // while the animated view is being deleted; the completion, which
        // may release that view's controller, waits for a clean turn.
        QTimer::singleShot(0, qApp, [self = shared_from_this()] {
            --running();
            auto done = std::move(self->completion);
            self->completion = {};
            if (done)
                done();
        });
    }
};

std::vector<std::weak_ptr<Group>> &groups()
{
    static std::vector<std::weak_ptr<Group>> list;
    return list;
}

// Completions still waiting when the application goes hold screens; they
// are released while the application still exists, not with its leftover
// events after it has gone.
void dropWaitingCompletions()
{
    std::vector<std::function<void()>> dropped;
    for (const auto &weak : groups()) {
        if (auto group = weak.lock())
            dropped.push_back(std::exchange(group->completion, {}));
    }
    groups().clear();
    dropped.clear();
}

std::shared_ptr<Group> makeGroup(const std::function<void()> &completion)
{
    static const bool hooked = [] {
        qAddPostRoutine(dropWaitingCompletions);
        return true;
    }();
    (void)hooked;
    std::erase_if(groups(), [](const auto &weak) { return weak.expired(); });
    auto group = std::make_shared<Group>();
    group->completion = completion;
    groups().push_back(group);
    return group;
}

struct Collecting {
    double seconds { 0 };
    std::shared_ptr<Group> group;
};

Collecting *&current()
{
    static Collecting *collecting = nullptr;
    return collecting;
}

void stopTransition(QObject *owner, const char *key)
{
    if (!key)
        return;
    const auto animations = owner->findChildren<QVariantAnimation *>(QLatin1String(key), Qt::FindDirectChildrenOnly);
    for (QVariantAnimation *animation : animations) {
        QObject::disconnect(animation, &QVariantAnimation::valueChanged, owner, nullptr);
        // A stopped animation lingers until deleted; it is not found again.
        animation->setObjectName(QString());
        animation->stop();
    }
}
} // namespace

bool Animation::enabled() { return enabledFlag(); }
void Animation::setEnabled(bool on) { enabledFlag() = on; }
double Animation::timeScale() { return scale(); }
void Animation::setTimeScale(double value) { scale() = value > 0 ? value : 1; }
int Animation::runningCount() { return running(); }

void Animation::animate(double seconds, const std::function<void()> &changes, const std::function<void()> &completion)
{
    if (!enabled() || seconds <= 0) {
        Collecting *outer = current();
        // Changes made at once are not collected by an enclosing animation.
        current() = nullptr;
        if (changes)
            changes();
        current() = outer;
        if (completion)
            completion();
        return;
    }
    Collecting collecting { seconds * scale(), makeGroup(completion) };
    ++running();
    // Keeps the group open while the changes are collected.
    collecting.group->open = 1;
    Collecting *outer = current();
    current() = &collecting;
    if (changes)
        changes();
    current() = outer;
    auto group = collecting.group;
    QTimer::singleShot(0, qApp, [group] { group->finishOne(); });
}

bool Animation::transition(QObject *owner, const QVariant &from, const QVariant &to,
                           const std::function<void(const QVariant &)> &apply, const char *key)
{
    if (!owner)
        return false;
    stopTransition(owner, key);
    Collecting *collecting = current();
    if (!collecting)
        return false;
    auto *animation = new QVariantAnimation(owner);
    if (key)
        animation->setObjectName(QLatin1String(key));
    animation->setDuration(std::max(1, int(collecting->seconds * 1000)));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [apply](const QVariant &v) { apply(v); });
    auto group = collecting->group;
    ++group->open;
    QObject::connect(animation, &QObject::destroyed, qApp, [group] { group->finishOne(); });
    apply(from);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace kit
