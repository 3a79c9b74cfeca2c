#pragma once
// The live events of one load, in the server's order.
#include "match/liveScoreEvent.h"
#include "match/matchEventsDataSource.h"

class liveScoreControllerDataSource : public matchEventsDataSource<liveScoreEvent> {
public:
    explicit liveScoreControllerDataSource(const QList<std::shared_ptr<liveScoreEvent>> &eventsArray)
        : matchEventsDataSource(eventsArray, "-[liveScoreControllerDataSource initWithEventsArray:]", "-[liveScoreControllerDataSource getEvent:]")
    {
    }
};
