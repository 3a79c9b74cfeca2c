/*
 * Splits a player list into two sections, answers name searches over the unsplit list, and fetches
 * row icons on demand. The constructor fills the lists and nothing changes them afterwards, so an
 * index path means the same player for the object's whole life. That is why both icon maps can be
 * keyed by index path: a running download sits in one map, and on success its picture goes into
 * the other before the delegate is told.
 */
#include "league/teamMembersControllerDataSource.h"

#include "league/Player.h"
#include "ui/DeviceDetection.h"
#include "ui/dataSourceImageLoader.h"

#include <kit/foundation/Log.h>

#include <algorithm>

namespace {

// Turns a bad index into a log line and a null player, so callers must check the result. With
// three players, number 3 logs "index 3 beyond bounds [0 .. 2]".
std::shared_ptr<Player> playerAt(const QList<std::shared_ptr<Player>> &players, int number, const char *method)
{
    if (number < 0 || number >= players.size()) {
        kit::log("%s %s %s", "NSRangeException", qPrintable(QStringLiteral("index %1 beyond bounds [0 .. %2]").arg(number).arg(players.size() - 1)), method);
        return nullptr;
    }
    return players.at(number);
}

} // namespace

teamMembersControllerDataSource::teamMembersControllerDataSource(const Players &players)
{
    Players squad;
    Players transfers;
    for (const std::shared_ptr<Player> &player : players) {
        if (!player) {
            kit::log("Cannot add an element to teamMembersControllerDataSource - it is not a Player %s", "initWithPlayersArray:");
            continue;
        }
        m_playersArray.append(player);
        (player->wasTransfered() ? transfers : squad).append(player);
    }
    // Descending by type, and stable so that equal types keep their reply order: types -1, 1, 0, 1
    // become 1, 1, 0, -1 with the two 1s in their original order.
    std::stable_sort(transfers.begin(), transfers.end(),
                     [](const std::shared_ptr<Player> &a, const std::shared_ptr<Player> &b) { return a->transfer_type() > b->transfer_type(); });
    // The order must match SquadSection (0) and TransfersSection (1) in the controller.
    m_sectionRowsArray = { squad, transfers };
}

teamMembersControllerDataSource::~teamMembersControllerDataSource()
{
    for (const std::shared_ptr<dataSourceImageLoader> &loader : std::as_const(m_imageDownloadersDictionary)) {
        // Detached before it is stopped, so the loader cannot call back into an object that is
        // being destroyed.
        loader->setDelegate(nullptr);
        loader->stop();
    }
    m_imageDownloadersDictionary.clear();
}

int teamMembersControllerDataSource::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < m_sectionRowsArray.size() ? int(m_sectionRowsArray.at(section).size()) : 0;
}

std::shared_ptr<Player> teamMembersControllerDataSource::playerForIndexPath(const kit::IndexPath &indexPath) const
{
    // Only the section is checked here, silently; playerAt checks the row and logs a bad one.
    if (indexPath.section < 0 || indexPath.section >= m_sectionRowsArray.size())
        return nullptr;
    return playerAt(m_sectionRowsArray.at(indexPath.section), indexPath.row, "playerForIndexPath:");
}

std::shared_ptr<Player> teamMembersControllerDataSource::getPlayerWithNumber(int number) const
{
    return playerAt(m_playersArray, number, "getPlayerWithNumber:");
}

// The matches are built anew on each call, so a row count and a later lookup agree only when both
// are given the same text.
teamMembersControllerDataSource::Players teamMembersControllerDataSource::filtered(const QString &filter) const
{
    if (filter.isEmpty())
        return m_playersArray;
    const QString needle = filter.toLower();
    Players matching;
    for (const std::shared_ptr<Player> &player : m_playersArray) {
        if (player->name.toLower().contains(needle))
            matching.append(player);
    }
    return matching;
}

int teamMembersControllerDataSource::getPlayersCountWithFilter(const QString &filter) const
{
    const int count = int(filtered(filter).size());
    kit::log("%s %d", "getPlayersCountWithFilter:", count);
    return count;
}

std::shared_ptr<Player> teamMembersControllerDataSource::getPlayerWithNumber(int number, const QString &filter) const
{
    return playerAt(filtered(filter), number, "getPlayerWithNumber:filter:");
}

kit::Image teamMembersControllerDataSource::getPlaceholderImage()
{
    return kit::Image::named(QStringLiteral("images.bundle/sc-no-player%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina()));
}

void teamMembersControllerDataSource::loadPlayerImageForIndexPath(const kit::IndexPath &indexPath)
{
    if (m_imageDownloadersDictionary.contains(indexPath) || m_playersImagesDictionary.contains(indexPath))
        return;
    const std::shared_ptr<Player> player = playerForIndexPath(indexPath);
    if (!player)
        return;
    auto loader = std::make_shared<dataSourceImageLoader>(this);
    // Kept before asking: a picture from the cache arrives during the call.
    m_imageDownloadersDictionary.insert(indexPath, loader);
    // The index path travels with the request and comes back in both callbacks, which use it to
    // find the map entry. A foto of "p7" asks for "p7-icon"; an empty foto is passed on as an
    // empty name.
    loader->loadImage(player->foto.isEmpty() ? QString() : QStringLiteral("%1-icon").arg(player->foto), QVariant::fromValue(indexPath));
}

void teamMembersControllerDataSource::dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject)
{
    const kit::IndexPath indexPath = keyObject.value<kit::IndexPath>();
    // Forgotten; the loader copes with going away inside its own callback.
    const std::shared_ptr<dataSourceImageLoader> finished = m_imageDownloadersDictionary.take(indexPath);
    // Nothing is stored for a null picture, and its download is already forgotten, so a later pass
    // can ask again.
    if (image.isNull())
        return;
    // Stored before the delegate is told, because the controller answers imageDidLoad by reading
    // the icon back from this map.
    m_playersImagesDictionary.insert(indexPath, image);
    if (m_delegate)
        m_delegate->imageDidLoad(indexPath);
}

void teamMembersControllerDataSource::dataSourceLoaderLoadingFail(const QVariant &keyObject)
{
    // Forgotten, so the next pass over the rows on screen asks again.
    m_imageDownloadersDictionary.remove(keyObject.value<kit::IndexPath>());
}
