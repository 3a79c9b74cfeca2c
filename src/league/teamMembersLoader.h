#pragma once
// Loads players (`getPlayer`): a club's squad, or one player with his
// biography and statistics.
#include "net/JSONResponseConnectionLoader.h"

class teamMembersLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer teamMembersLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadTeamPlayers(const QString &team_id);
    // The caller takes the first player of the answer.
    void loadPlayer(const QString &player_id, const QString &team_id);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
