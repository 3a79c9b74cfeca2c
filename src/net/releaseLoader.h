#pragma once
// How a screen lets go of a loader it owns when it goes away (or starts
// over): the loader no longer calls the screen back, its request, if one
// runs, is cancelled, and the loader is released. Stopping an idle loader
// changes nothing, the network activity included.
#include <memory>

template <class Loader>
void releaseLoader(std::unique_ptr<Loader> &loader)
{
    if (!loader)
        return;
    loader->setDelegate(nullptr);
    loader->stop();
    loader.reset();
}
