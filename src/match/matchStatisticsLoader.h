#pragma once
// Loads the statistics of one match (task "getFixtures" with "stats=1"):
// the figures of both clubs.
#include "match/MatchStat.h"
#include "net/JSONResponseConnectionLoader.h"

#include <memory>

class matchStatisticsLoaderDelegate : public virtual LoaderDelegate {
public:
    // The figures; none when the reply could not be read that far.
    virtual void matchStatisticsDidLoad(const std::shared_ptr<MatchStat> &matchStat) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void matchStatisticsLoadingFail(int code) = 0;
};

class matchStatisticsLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadStatistics(const QString &matchId);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
