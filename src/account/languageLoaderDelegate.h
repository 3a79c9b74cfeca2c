#pragma once
// Told the outcome of loading the server's languages. Both callbacks are
// required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class Language;

class languageLoaderDelegate : public virtual LoaderDelegate {
public:
    // The server's languages in reply order.
    virtual void languagesDidLoad(const QList<std::shared_ptr<Language>> &languages) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void languagesLoadingFail(int code) = 0;
};
