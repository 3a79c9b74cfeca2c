#pragma once
// The comments of one load of the text commentary, in the server's order.
#include "match/matchCommentsEvent.h"
#include "match/matchEventsDataSource.h"

class matchCommentsControllerDataSource : public matchEventsDataSource<matchCommentsEvent> {
public:
    explicit matchCommentsControllerDataSource(const QList<std::shared_ptr<matchCommentsEvent>> &eventsArray)
        : matchEventsDataSource(eventsArray, "-[matchCommentsControllerDataSource initWithEventsArray:]", "-[matchCommentsControllerDataSource getEvent:]")
    {
    }
};
