#pragma once
// Loads the television channels of one match (task "getTVSchedule"), each
// with the satellites that carry it.
#include "match/Channel.h"
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

class channelsLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void channelsDidLoad(const QList<std::shared_ptr<Channel>> &channels) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void channelsLoadingFail(int code) = 0;
};

class channelsLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadMatchSatelliteSchedule(const QString &matchId);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
