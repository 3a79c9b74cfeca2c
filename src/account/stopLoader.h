#pragma once
// How an account screen lets go of a loader when it goes away: the loader no
// longer calls the screen back and its request, if one runs, is cancelled.
#include "net/JSONResponseConnectionLoader.h"

#include <memory>

template <class Loader>
void stopLoader(const std::unique_ptr<Loader> &loader)
{
    if (!loader)
        return;
    loader->setDelegate(nullptr);
    loader->stop();
}
