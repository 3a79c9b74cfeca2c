#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kit {

struct Notification {
    QString name;
    QVariant object;
    const void *sender { nullptr };
};

// In-process notifications by name. Delivery is synchronous, in the order the
// observers were added; an observer removed during a delivery is not called
// afterwards. Observers are identified by an address (usually `this`) and
// remove themselves in their destructor. A sender is matched by address, so
// poster and observer must pass the same pointer (for a QObject, its QObject*).
// post() runs the observers on the calling thread; the app posts through
// postOnMainThreadAndWait().
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    // With a sender, only notifications posted by that sender arrive;
    // without one (nullptr), notifications of that name from any sender.
    void addObserver(const void *observer, const QString &name, Handler handler, const void *sender = nullptr);
    void removeObserver(const void *observer);
    void removeObserver(const void *observer, const QString &name, const void *sender = nullptr);

    void post(const QString &name, const QVariant &object = {}, const void *sender = nullptr);
    // Delivers on the main thread and returns once every observer has run:
    // a direct call on the main thread, a blocking queued call from any other.
    void postOnMainThreadAndWait(const QString &name, const QVariant &object = {}, const void *sender = nullptr);

private:
    struct Entry {
        const void *observer { nullptr };
        QString name;
        const void *sender { nullptr };
        Handler handler;
        bool removed { false };
    };

    QMutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace kit
