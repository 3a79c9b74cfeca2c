#pragma once
// The events of one load, in the server's order: the shared body of the
// live-events and commentary data sources.
#include "match/matchTables.h"

#include <QList>
#include <memory>

template <class Event>
class matchEventsDataSource {
public:
    // Keeps the elements that are events, in order; skips any other with a log line.
    matchEventsDataSource(const QList<std::shared_ptr<Event>> &eventsArray, const char *initMethod, const char *getMethod)
        : m_eventsArray(matchTables::keepRecords(eventsArray, initMethod))
        , m_getMethod(getMethod)
    {
    }

    int getEventsCount() const { return int(m_eventsArray.size()); }
    // None, with a log line, for an index out of range.
    std::shared_ptr<Event> getEvent(int index) const
    {
        if (index < 0 || index >= m_eventsArray.size()) {
            matchTables::logOutOfRange(index, m_eventsArray.size(), m_getMethod);
            return nullptr;
        }
        return m_eventsArray.at(index);
    }
    const QList<std::shared_ptr<Event>> &eventsArray() const { return m_eventsArray; }

private:
    QList<std::shared_ptr<Event>> m_eventsArray;
    const char *m_getMethod;
};
