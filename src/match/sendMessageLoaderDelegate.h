#pragma once
// Told the outcome of posting a comment. Both callbacks are required.
#include "net/LoaderDelegate.h"

class sendMessageLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void messageDidSent() = 0;
    // 1 transport failure, 0 not signed in, -1 refused, -3 personal
    // information missing, -4 the match has not started.
    virtual void messageSentFail(int code) = 0;
};
