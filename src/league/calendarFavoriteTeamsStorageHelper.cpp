/*
 * Holds a map from club identifier to mark, filled from a property list when the object is built.
 * A change goes into the map first and then to disk, so readers see it at once and never wait for
 * the file.
 */
#include "league/calendarFavoriteTeamsStorageHelper.h"

#include "league/Team.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QDir>
#include <memory>
#include <mutex>

calendarFavoriteTeamsStorageHelper &calendarFavoriteTeamsStorageHelper::instance()
{
    static std::mutex lock;
    static std::unique_ptr<calendarFavoriteTeamsStorageHelper> shared;
    const std::lock_guard<std::mutex> guard(lock);
    if (!shared)
        shared = std::make_unique<calendarFavoriteTeamsStorageHelper>();
    return *shared;
}

// The path member is declared before the map, so it is already set when the map's initialiser
// reads from it; swapping the two declarations would break this.
calendarFavoriteTeamsStorageHelper::calendarFavoriteTeamsStorageHelper()
    : m_cacheFileUrl(QDir(kit::Paths::cachesDirectory()).filePath(QStringLiteral("favoriteteams.plist")))
    , m_dictCache(kit::PropertyList::read(m_cacheFileUrl))
{
}

void calendarFavoriteTeamsStorageHelper::setFavoriteTeam(const Team &team, bool favorite)
{
    m_dictCache.insert(team.team_id, favorite);
    // A failed write keeps the marks in memory; the next change writes them all.
    if (!kit::PropertyList::write(m_cacheFileUrl, m_dictCache))
        kit::log(QStringLiteral("setFavoriteTeam:favorite: could not write %1").arg(m_cacheFileUrl));
}

QStringList calendarFavoriteTeamsStorageHelper::favoriteTeamIdentifiers() const
{
    QStringList identifiers;
    for (auto it = m_dictCache.cbegin(); it != m_dictCache.cend(); ++it) {
        // Unmarked clubs keep their key with false, so having a key is not enough.
        if (it.value().toBool())
            identifiers.append(it.key());
    }
    return identifiers;
}
