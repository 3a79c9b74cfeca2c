/*
 * Checks the delegate callbacks of the shared Application through its life, then the change
 * signals of its badge number and network indicator. The lifecycle tests move the app one step at
 * a time and drain the recorder with takeCalls() between steps, so each expected list belongs to a
 * single step. The signal test needs no launch and watches the object with QSignalSpy. All of them
 * work on one process-wide object, which the fixture resets on both sides of a test.
 */
#include "RecordingApplicationDelegate.h"

#include "kit/sim/Application.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using kit::Application;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset precedes setDelegate(), so the recorder is attached to an app that has already
        // dropped the state of an earlier test.
        app.resetForTesting();
        app.setDelegate(&delegate);
    }
    void TearDown() override { app.resetForTesting(); }

    // Returns the callback names logged since the last call and empties the log. Payloads and the
    // state seen on receipt are kept by the delegate separately and are not touched here.
    QStringList takeCalls()
    {
        const QStringList calls = delegate.calls;
        delegate.calls.clear();
        return calls;
    }

    Application &app = Application::shared();
    RecordingApplicationDelegate delegate;
    const QVariantMap payload { { QStringLiteral("aps"), QVariantMap { { QStringLiteral("alert"), QStringLiteral("Goal!") } } },
        { QStringLiteral("acme1"), QStringLiteral("123") } };
};

TEST_F(ApplicationTest, LifecycleArrivesInThePhonesOrder)
{
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("didFinishLaunching"), QStringLiteral("didBecomeActive") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Active);

    app.enterBackground();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willResignActive"), QStringLiteral("didEnterBackground") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Background);
    app.enterBackground();
    EXPECT_TRUE(takeCalls().isEmpty());

    app.enterForeground();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willEnterForeground"), QStringLiteral("didBecomeActive") }));
    // The app is already active, so a second request must not repeat didBecomeActive.
    app.enterForeground();
    EXPECT_TRUE(takeCalls().isEmpty());

    // Termination from the active state passes through willResignActive first, the same first step
    // as going to the background.
    app.terminate();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willResignActive"), QStringLiteral("willTerminate") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::NotRunning);
}

TEST_F(ApplicationTest, OpeningAPushFromTheBackgroundDeliversItBeforeBecomingActive)
{
    app.launch();
    app.enterBackground();
    takeCalls();
    // Delivering to a backgrounded app also brings it forward: didReceive falls between
    // willEnterForeground and didBecomeActive.
    app.deliverRemoteNotification(payload);
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willEnterForeground"), QStringLiteral("didReceive"), QStringLiteral("didBecomeActive") }));
    EXPECT_EQ(delegate.payloads, QList<QVariantMap> { payload });
    // Still on its way to the foreground while the payload is handed over.
    EXPECT_EQ(delegate.stateWhenReceived, kit::ApplicationState::Inactive);
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Active);
}

TEST_F(ApplicationTest, APushInTheForegroundIsOnlyReceived)
{
    app.launch();
    takeCalls();
    // The app is active already, so no foreground callbacks may surround didReceive.
    app.deliverRemoteNotification(payload);
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("didReceive") });
}

TEST_F(ApplicationTest, APushBeforeLaunchReachesNobody)
{
    app.deliverRemoteNotification(payload);
    EXPECT_TRUE(takeCalls().isEmpty());
}

TEST_F(ApplicationTest, BadgeAndNetworkIndicatorAnnounceTheirChanges)
{
    // The spies must exist before the setters run, as a QSignalSpy counts just the signals sent
    // after it is connected.
    QSignalSpy badge(&app, &Application::applicationIconBadgeNumberChanged);
    QSignalSpy indicator(&app, &Application::networkActivityIndicatorVisibleChanged);
    app.setApplicationIconBadgeNumber(3);
    app.setApplicationIconBadgeNumber(3);
    app.setApplicationIconBadgeNumber(0);
    app.setNetworkActivityIndicatorVisible(true);
    app.setNetworkActivityIndicatorVisible(true);
    // Setting 3, 3, 0 from a badge of 0 gives two signals, for 0 to 3 and for 3 to 0; the repeated
    // 3 is no change. The indicator follows the same rule, so two requests for true give one
    // signal.
    EXPECT_EQ(badge.count(), 2);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(indicator.count(), 1);
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
}

} // namespace
