#pragma once
// Loads the league table: every club with its standing (`getTeam` with
// "rank=1"), delivered as teamsRankPosition rows in reply order.
#include "net/JSONResponseConnectionLoader.h"

class teamRanksLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer teamRanksLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadRanks();

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
