#pragma once
// Told the outcome of a league-table load. Both callbacks are optional: a
// delegate overrides the ones it answers.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class teamsRankPosition;

class teamRanksLoaderDelegate : public virtual LoaderDelegate {
public:
    // The table rows in reply order (possibly none).
    virtual void teamRanksDidLoad(const QList<std::shared_ptr<teamsRankPosition>> &positions) { Q_UNUSED(positions) }
    // -1 the server refused the query, 1 transport failure.
    virtual void teamRanksLoadingFail(int code) { Q_UNUSED(code) }
};
