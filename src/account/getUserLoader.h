#pragma once
// Reads the signed-in user's record (`getUser`); this is the sign-in: the
// identity travels in the common parameters, so the body names the task only.
#include "net/JSONResponseConnectionLoader.h"

class getUserLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer getUserLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadUser();

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
