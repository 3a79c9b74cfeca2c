#pragma once
// A signed-in profile on screen for the profile and editor tests: the sample
// server with the sample account joined to this device, the user record as
// the sign-in delivered it, and the profile in a navigation stack.
#include "AccountTestSupport.h"
#include "account/userParametersController.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/ui/NavigationController.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

class ProfileScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in (through the loader) and shows the profile for that user.
    void open(const char *fromUdid = AccountTest::sampleUdid);
    // Taps a profile row and waits for its editor to be on screen.
    template <class T>
    T *openEditor(const kit::IndexPath &row)
    {
        if (!driver.tapRow(profile->tableView(), row))
            return nullptr;
        T *editor = nullptr;
        UIDriver::runUntil([&] {
            editor = dynamic_cast<T *>(navigation->topViewController());
            return editor && editor->isViewOnScreen();
        });
        UIDriver::waitForAnimations();
        return editor && editor->isViewOnScreen() ? editor : nullptr;
    }
    bool backOnProfile();
    int requestsOf(const QString &task);
    QString alertTitle() const;

    KaldoAppDelegate app;
    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<User> user;
    std::shared_ptr<userParametersController> profile;
    std::shared_ptr<kit::NavigationController> navigation;
};
