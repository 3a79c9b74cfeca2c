#pragma once
// Told the outcome of a players load. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class Player;

class teamMembersLoaderDelegate : public virtual LoaderDelegate {
public:
    // The players in reply order (possibly none; one for loadPlayer).
    virtual void teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players) = 0;
    // -1 the server refused the query, 1 transport failure.
    virtual void teamMembersLoadingFail(int code) = 0;
};
