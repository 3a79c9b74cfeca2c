#pragma once
// Told the outcome of a profile change. Both callbacks are required.
#include "net/LoaderDelegate.h"

class updateUserLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void userUpdated() = 0;
    // 1 transport failure, 0 not signed in, -2 the value was refused, -4 the
    // club was changed less than 24 hours ago, -1 any other refusal.
    virtual void userUpdateFail(int code) = 0;
};
