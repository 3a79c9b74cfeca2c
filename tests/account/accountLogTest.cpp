// A whole account session read back from the log: signing in (a wrong
// password first), editing, a push setting and the reset leave many log
// lines and not one of them holds a password.
#include "AccountTestSupport.h"
#include "account/pushController.h"
#include "account/pushSwitchEdit.h"
#include "account/userLoginController.h"
#include "account/userParametersController.h"
#include "account/userTextFieldEdit.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/LogCapture.h"
#include "support/UIDriver.h"

#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TextField.h>
#include <kit/ui/Window.h>

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace AccountTest;

TEST(AccountLog, NoLineOfASessionHoldsAPassword)
{
    const QString wrong = QStringLiteral("typo-stand-12");
    const QString password = QString::fromLatin1(samplePassword);
    KaldoAppDelegate app;
    KaldoServerFixture server;
    setStoredPassword(std::nullopt);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const LogCapture capture;

    {
        kit::Window window;
        UIDriver driver { &window };
        auto login = kit::ViewController::create<userLoginController>();
        auto navigation = kit::ViewController::create<kit::NavigationController>(login);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        ASSERT_TRUE(UIDriver::runUntil([&] { return login->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());

        const auto signIn = [&](const QString &typed) {
            while (driver.visibleAlert())
                driver.tapAlertButton(0);
            ASSERT_TRUE(UIDriver::waitForAnimations());
            login->passwordtv()->setText(QString());
            ASSERT_TRUE(driver.typeText(login->passwordtv(), typed));
            ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
            ASSERT_TRUE(UIDriver::runUntil([&] { return !login->isLoading(); }, 5000));
        };
        signIn(password);
        // The sample account, from this machine, by its password alone.
        userParametersController *profile = nullptr;
        ASSERT_TRUE(UIDriver::runUntil([&] {
            profile = dynamic_cast<userParametersController *>(navigation->topViewController());
            return profile && profile->isViewOnScreen();
        }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        EXPECT_EQ(profile->user()->username, QStringLiteral("Harbour Fan"));

        ASSERT_TRUE(driver.tapRow(profile->tableView(), { 0, 4 }));
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<userTextFieldEdit *>(navigation->topViewController()); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
        ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == profile; }, 5000));
        ASSERT_TRUE(UIDriver::waitForAnimations());

        ASSERT_TRUE(driver.tapRow(profile->tableView(), { 2, 0 }));
        pushController *push = nullptr;
        ASSERT_TRUE(UIDriver::runUntil([&] { return (push = dynamic_cast<pushController *>(navigation->topViewController())); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        ASSERT_TRUE(driver.tapRow(push->tableView(), { 2, 1 }));
        pushSwitchEdit *editor = nullptr;
        ASSERT_TRUE(UIDriver::runUntil([&] { return (editor = dynamic_cast<pushSwitchEdit *>(navigation->topViewController())); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        ASSERT_TRUE(driver.tapAccessory(editor->tableView(), { 0, 0 }));
        ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == push; }, 5000));
        ASSERT_TRUE(UIDriver::waitForAnimations());

        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(UIDriver::runUntil([&] { return login->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        // This device is known now: a wrong password is refused.
        signIn(wrong);
        ASSERT_NE(driver.visibleAlert(), nullptr);
        EXPECT_EQ(storedPassword(), password);
        while (driver.visibleAlert())
            driver.tapAlertButton(0);
        ASSERT_TRUE(UIDriver::waitForAnimations());
        ASSERT_TRUE(driver.tapRow(login->tableView(), { 1, 0 }));
        ASSERT_TRUE(driver.tapAlertButton(1));
        ASSERT_TRUE(UIDriver::runUntil([&] { return !login->isLoading(); }, 5000));
        EXPECT_EQ(storedPassword(), QString(""));
        while (driver.visibleAlert())
            driver.tapAlertButton(0);
    }

    const QStringList logLines = capture.lines();
    QLoggingCategory::setFilterRules(QString());
    setStoredPassword(std::nullopt);

    const auto requests = logLines.filter(QStringLiteral("getRequestWithHeader"));
    // getUser, updateUser, updatePushTeam, getUser again and deleteUserInfo.
    EXPECT_EQ(requests.size(), 5);
    // The start of each reply is logged (a long one is cut after 2 KiB).
    EXPECT_FALSE(logLines.filter(QStringLiteral(R"("alias":"harbourfan")")).isEmpty()) << "the replies are logged";
    for (const QString &secret : { password, wrong, QString::fromLatin1(QUrl::toPercentEncoding(password)) }) {
        const QStringList leaks = logLines.filter(secret);
        EXPECT_TRUE(leaks.isEmpty()) << leaks.size() << " lines hold a password, the first: " << qPrintable(leaks.value(0).left(200));
    }
}
