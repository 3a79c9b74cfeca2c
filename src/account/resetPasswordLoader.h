#pragma once
// Resets the password (`deleteUserInfo`): the server forgets the device's
// user information.
#include "net/JSONResponseConnectionLoader.h"

class resetPasswordLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer resetPasswordLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void resetPassword();

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
