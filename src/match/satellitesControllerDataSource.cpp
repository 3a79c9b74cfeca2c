#include "match/satellitesControllerDataSource.h"

#include "match/matchTables.h"

#include <kit/foundation/Log.h>

using matchTables::logOutOfRange;

satellitesControllerDataSource::satellitesControllerDataSource(const QList<std::shared_ptr<Channel>> &channelsArray)
{
    for (const auto &channel : channelsArray) {
        if (channel)
            m_channelsArray.append(channel);
        else
            kit::log(QStringLiteral("%1 skipped an element that is no channel").arg(QStringLiteral("-[satellitesControllerDataSource initWithChannelsArray:]")));
    }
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
    const qsizetype count = channel->satellites() ? channel->satellites()->size() : 0;
    if (row < 0 || row >= count) {
        logOutOfRange(row, count, "-[satellitesControllerDataSource satelliteForChannelNumber:numberOfSatellite:]");
        return nullptr;
    }
    return channel->satellites()->at(row);
}
