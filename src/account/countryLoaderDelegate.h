#pragma once
// Told the outcome of loading the country list. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class VMUserCountry;

class countryLoaderDelegate : public virtual LoaderDelegate {
public:
    // The countries in server order.
    virtual void countriesDidLoad(const QList<std::shared_ptr<VMUserCountry>> &countries) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void countriesLoadingFail(int code) = 0;
};
