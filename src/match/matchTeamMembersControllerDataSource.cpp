/*
 * Serves one section's players by row and fetches their photos on demand. A download started
 * through m_images reports back to this object with the row as its key; either callback drops the
 * row's loader, and a real picture is also kept and announced to the delegate.
 */
#include "match/matchTeamMembersControllerDataSource.h"

#include "league/Player.h"
#include "match/matchTables.h"
#include "ui/DeviceDetection.h"


matchTeamMembersControllerDataSource::matchTeamMembersControllerDataSource(const QList<std::shared_ptr<Player>> &playersArray)
    : m_playersArray(matchTables::keepRecords(playersArray, "-[matchTeamMembersControllerDataSource initWithPlayersArray:]"))
{
}

std::shared_ptr<Player> matchTeamMembersControllerDataSource::getPlayerWithNumber(int row) const
{
    if (row < 0 || row >= m_playersArray.size()) {
        matchTables::logOutOfRange(row, m_playersArray.size(), "-[matchTeamMembersControllerDataSource getPlayerWithNumber:]");
        return nullptr;
    }
    return m_playersArray.at(row);
}

kit::Image matchTeamMembersControllerDataSource::getPlaceholderImage()
{
    return kit::Image::named(QStringLiteral("images.bundle/sc-no-player%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina()));
}

void matchTeamMembersControllerDataSource::loadPlayerImageWithNumber(int row)
{
    const std::shared_ptr<Player> player = getPlayerWithNumber(row);
    // A failed row is neither downloading nor held, so a later call tries it again.
    if (!player || m_images.isDownloading(row) || m_images.hasImage(row))
        return;
    m_images.start(row, player->foto + QStringLiteral("-icon"));
}

void matchTeamMembersControllerDataSource::dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject)
{
    const int row = keyObject.toInt();
    // received() comes first in the test, so the loader is dropped and the picture kept even
    // without a delegate; a null picture is not announced.
    if (m_images.received(row, image) && m_delegate)
        m_delegate->imageDidLoad(row);
}

void matchTeamMembersControllerDataSource::dataSourceLoaderLoadingFail(const QVariant &keyObject)
{
    m_images.forget(keyObject.toInt());
}
