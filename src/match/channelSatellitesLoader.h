#pragma once
// Loads the satellites that carry one television channel (task
// "getSatellites", by the channel's alias).
#include "match/Satellite.h"
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

class channelSatellitesLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void channelSatellitesDidLoad(const QList<std::shared_ptr<Satellite>> &satellites) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void channelSatellitesLoadingFail(int code) = 0;
};

class channelSatellitesLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadSatellitesForChannel(const QString &channelAlias);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
