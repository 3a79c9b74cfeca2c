#pragma once
// Told the outcome of changing a comment (a complaint). Both callbacks are required.
#include "net/LoaderDelegate.h"

class updateMessageLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void messageDidUpdated() = 0;
    // 1 transport failure, 0 not signed in, -1 refused.
    virtual void messageUpdateFail(int code) = 0;
};
