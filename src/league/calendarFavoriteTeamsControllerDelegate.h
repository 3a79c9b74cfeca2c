#pragma once
// Told by the favourite-clubs picker whenever the marks change.
#include <QStringList>

class calendarFavoriteTeamsControllerDelegate {
public:
    virtual ~calendarFavoriteTeamsControllerDelegate() = default;

    // The identifiers of the clubs now marked; empty when none is.
    virtual void favoriteTeamsListDidChange(const QStringList &teamIdentifiers) = 0;
};
