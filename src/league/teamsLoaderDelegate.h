#pragma once
// Told the outcome of a clubs load. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class Team;

class teamsLoaderDelegate : public virtual LoaderDelegate {
public:
    // The clubs in reply order (possibly none; one for loadTeam).
    virtual void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) = 0;
    // -1 the server refused the query, 1 transport failure.
    virtual void teamsLoadingFail(int code) = 0;
};
