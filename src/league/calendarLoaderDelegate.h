#pragma once
// Told the outcome of a fixtures load. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class PlayDay;

class calendarLoaderDelegate : public virtual LoaderDelegate {
public:
    // The days of the reply in the order of their first fixture (possibly none).
    virtual void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) = 0;
    // -1 the server refused the query, 1 transport failure.
    virtual void calendarLoadingFail(int code) = 0;
};
