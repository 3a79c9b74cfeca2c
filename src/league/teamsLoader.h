#pragma once
// Loads the clubs (`getTeam`): all of the league, or one by its identifier.
// Each club gets its stadium's position from the nested "coordinates".
#include "net/JSONResponseConnectionLoader.h"

class teamsLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer teamsLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadTeams();
    // The reply has the same form; the caller takes its first club.
    void loadTeam(const QString &team_id);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
