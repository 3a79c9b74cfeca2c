#pragma once
// Loads the languages the data server answers in (`getLang`).
#include "net/JSONResponseConnectionLoader.h"

class languageLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer languageLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadLanguages();

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
