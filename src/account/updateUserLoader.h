#pragma once
// Changes one field of the signed-in user's profile (`updateUser`).
#include "net/JSONResponseConnectionLoader.h"

class updateUserLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer updateUserLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    // Both are sent form-encoded, so any text reaches the server whole.
    void updateUser(const QString &field, const QString &value);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
