#pragma once
// Told the outcome of a password reset. Both callbacks are required.
#include "net/LoaderDelegate.h"

class resetPasswordLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void passwordDidReset() = 0;
    // 1 transport failure, -1 the server refused.
    virtual void passwordResetDidFail(int code) = 0;
};
