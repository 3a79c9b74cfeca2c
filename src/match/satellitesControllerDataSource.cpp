/*
 * Answers the table's section and row questions from a list of channels. Both satellite methods go
 * through channelForNumber, so a bad section is logged there and ends as zero rows or a null
 * satellite. Satellites are read from the channel at each call, not held here.
 */
#include "match/satellitesControllerDataSource.h"

#include "match/matchTables.h"


using matchTables::logOutOfRange;

satellitesControllerDataSource::satellitesControllerDataSource(const QList<std::shared_ptr<Channel>> &channelsArray)
    : m_channelsArray(matchTables::keepRecords(channelsArray, "-[satellitesControllerDataSource initWithChannelsArray:]"))
{
}

int satellitesControllerDataSource::numberOfSatellites(int section) const
{
    const std::shared_ptr<Channel> channel = channelForNumber(section);
    return channel && channel->satellites() ? int(channel->satellites()->size()) : 0;
}

std::shared_ptr<Channel> satellitesControllerDataSource::channelForNumber(int section) const
{
    if (section < 0 || section >= m_channelsArray.size()) {
        logOutOfRange(section, m_channelsArray.size(), "-[satellitesControllerDataSource channelForNumber:]");
        return nullptr;
    }
    return m_channelsArray.at(section);
}

std::shared_ptr<Satellite> satellitesControllerDataSource::satelliteForChannelNumber(int section, int row) const
{
    const std::shared_ptr<Channel> channel = channelForNumber(section);
    if (!channel)
        return nullptr;
    // A channel without a satellite list counts as 0, so each row is refused before the list is
    // touched. With two satellites, rows 0 and 1 pass and row 2 is logged.
    const qsizetype count = channel->satellites() ? channel->satellites()->size() : 0;
    if (row < 0 || row >= count) {
        logOutOfRange(row, count, "-[satellitesControllerDataSource satelliteForChannelNumber:numberOfSatellite:]");
        return nullptr;
    }
    return channel->satellites()->at(row);
}
