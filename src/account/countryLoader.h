#pragma once
// Loads the countries a profile can name (`getCountry`).
#include "net/JSONResponseConnectionLoader.h"

class countryLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer countryLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadCountries();

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
