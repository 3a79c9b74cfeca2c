#pragma once
// Told the outcome of a goals load. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class teamMemberGoalEvent;

class teamMemberGoalsLoaderDelegate : public virtual LoaderDelegate {
public:
    // The goals in reply order (possibly none).
    virtual void teamMemberGoalsDidLoad(const QList<std::shared_ptr<teamMemberGoalEvent>> &events) = 0;
    // -1 the server refused the query, 1 transport failure.
    virtual void teamMemberGoalsLoadingFail(int code) = 0;
};
