#pragma once

#include <QList>
#include <QMetaObject>

// Records every change of the network activity indicator (shown, hidden)
// from its creation on, so a test waits for the changes themselves: a load
// that fails at once starts and ends within one batch of events, too soon
// for any look at the indicator or the count behind it.
class ActivityIndicatorRecorder {
public:
    ActivityIndicatorRecorder();
    ~ActivityIndicatorRecorder();
    ActivityIndicatorRecorder(const ActivityIndicatorRecorder &) = delete;
    ActivityIndicatorRecorder &operator=(const ActivityIndicatorRecorder &) = delete;

    // Shown is true, hidden false, in order.
    const QList<bool> &changes() const { return m_changes; }
    // Runs the loop until there are `count` changes; false on time-out.
    bool waitForChanges(int count, int timeoutMs = 60000) const;

private:
    QList<bool> m_changes;
    QMetaObject::Connection m_connection;
};
