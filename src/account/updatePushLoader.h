#pragma once
// Changes one push-notification setting on the server (`updatePushTeam`):
// a switch to "enabled" or "disabled", or the followed club's `team_id`.
#include "net/JSONResponseConnectionLoader.h"

class updatePushLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer updatePushLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void updatePushTeam(const QString &field, const QString &value);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
