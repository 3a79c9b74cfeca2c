#pragma once
// Told the outcome of a sign-in (the user's record). Both callbacks are
// required.
#include "net/LoaderDelegate.h"

#include <memory>

class User;

class getUserLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void userDidLoad(const std::shared_ptr<User> &user) = 0;
    // 1 transport failure, 0 device and password not accepted, -1 accepted
    // but the reply holds no user record.
    virtual void userLoadingFail(int code) = 0;
};
