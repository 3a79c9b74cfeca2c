#pragma once
// The clubs the user marked as favourites, kept in "favoriteteams.plist" in
// the caches folder: `team_id` -> true (favourite) or false (marked once and
// unmarked since; the key stays). The file is read once, when the store is
// made, and written whole after every change.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Team;

class calendarFavoriteTeamsStorageHelper {
public:
    // The process's shared store, made on first use under a lock so that two
    // threads never make two.
    static calendarFavoriteTeamsStorageHelper &instance();

    // Reads the file; a missing or unreadable one gives no marks.
    calendarFavoriteTeamsStorageHelper();

    void setFavoriteTeam(const Team &team, bool favorite);
    // The identifiers marked true, in no promised order.
    QStringList favoriteTeamIdentifiers() const;

    QString cacheFileUrl() const { return m_cacheFileUrl; }

private:
    QString m_cacheFileUrl;
    QVariantMap m_dictCache;
};
