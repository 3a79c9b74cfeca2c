#pragma once
// Told the outcome of a push-settings change. Both callbacks are required.
#include "net/LoaderDelegate.h"

class updatePushLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void pushDidUpdated() = 0;
    // 1 transport failure, 0 not signed in, -1 the server refused.
    virtual void pushUpdateDidFail(int code) = 0;
};
