/*
 * Keeps a list of observers and calls the matching ones. One mutex guards the list and the
 * entries' removed flags, but it is not held while a handler runs, so handlers may add, remove or
 * post themselves. Entries are shared pointers, so one that leaves the list during a delivery
 * stays alive until that delivery is done with it.
 */
#include "kit/foundation/NotificationCenter.h"

#include "kit/foundation/MainThread.h"

#include <QMutexLocker>

#include <algorithm>

namespace kit {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void *observer, const QString &name, Handler handler, const void *sender)
{
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->name = name;
    entry->sender = sender;
    entry->handler = std::move(handler);
    const QMutexLocker locker(&m_mutex);
    // Nothing looks for an equal entry: an observer added twice for a name is called twice.
    m_entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const void *observer)
{
    const QMutexLocker locker(&m_mutex);
    std::erase_if(m_entries, [observer](const std::shared_ptr<Entry> &entry) {
        if (entry->observer != observer)
            return false;
        // The flag reaches deliveries already under way, whose own copy of the list still holds
        // this entry.
        entry->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const void *observer, const QString &name, const void *sender)
{
    const QMutexLocker locker(&m_mutex);
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry> &entry) {
        // Without a sender, every entry of this observer and name goes, also those added for a
        // particular sender.
        if (entry->observer != observer || entry->name != name || (sender && entry->sender != sender))
            return false;
        entry->removed = true;
        return true;
    });
}

void NotificationCenter::post(const QString &name, const QVariant &object, const void *sender)
{
    // The snapshot fixes who can be called: observers added by a handler wait for the next post.
    std::vector<std::shared_ptr<Entry>> targets;
    {
        const QMutexLocker locker(&m_mutex);
        std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(targets), [&](const std::shared_ptr<Entry> &entry) {
            return entry->name == name && (!entry->sender || entry->sender == sender);
        });
    }
    const Notification notification { name, object, sender };
    for (const std::shared_ptr<Entry> &entry : targets) {
        bool removed = false;
        {
            const QMutexLocker locker(&m_mutex);
            removed = entry->removed;
        }
        if (!removed)
            entry->handler(notification);
    }
}

void NotificationCenter::postOnMainThreadAndWait(const QString &name, const QVariant &object, const void *sender)
{
    MainThread::performAndWait([&] { post(name, object, sender); });
}

} // namespace kit
