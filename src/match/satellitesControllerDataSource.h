#pragma once
// The channels of the satellites screen (here always its one channel): one
// section per channel, one row per satellite of that channel.
#include "match/Channel.h"

#include <QList>
#include <memory>

class satellitesControllerDataSource {
public:
    explicit satellitesControllerDataSource(const QList<std::shared_ptr<Channel>> &channelsArray);

    int numberOfChannels() const { return int(m_channelsArray.size()); }
    int numberOfSatellites(int section) const;
    // None, with a log line, when an index is out of range.
    std::shared_ptr<Channel> channelForNumber(int section) const;
    std::shared_ptr<Satellite> satelliteForChannelNumber(int section, int row) const;

private:
    QList<std::shared_ptr<Channel>> m_channelsArray;
};
