#pragma once
// Loads a player's goals of the season (`getPlayerGoals`), each with its
// opponent club from the nested "team".
#include "net/JSONResponseConnectionLoader.h"

class teamMemberGoalsLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer teamMemberGoalsLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadGoals(const QString &player_id);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
