/*
 * Drives the process-wide ApplicationLifecycle through launch, background, foreground, push and
 * termination, and checks which delegate callbacks come out and in what order. A
 * RecordingApplicationDelegate logs each callback by name, and takeCalls() empties that log so
 * that the next expectation sees just the calls of the latest step. Because the lifecycle object
 * is shared, the fixture resets it before and after each test.
 */
#include "RecordingApplicationDelegate.h"

#include "kit/sim/ApplicationLifecycle.h"

#include <gtest/gtest.h>

namespace {

using kit::ApplicationLifecycle;

// The fixture attaches a fresh recorder but does not launch the app, so each test chooses its own
// starting state.
class ApplicationLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.resetForTesting();
        app.setDelegate(&delegate);
    }
    // Runs while the delegate member is still alive; the singleton outlives the fixture, the
    // recorder does not.
    void TearDown() override { app.resetForTesting(); }

    QStringList takeCalls()
    {
        // The copy is taken before the clear. Qt's implicit sharing detaches the delegate's list
        // when it is cleared, so the copy keeps its entries.
        const QStringList calls = delegate.calls;
        delegate.calls.clear();
        return calls;
    }

    ApplicationLifecycle &app = ApplicationLifecycle::shared();
    RecordingApplicationDelegate delegate;
    const QVariantMap payload { { QStringLiteral("aps"), QVariantMap { { QStringLiteral("alert"), QStringLiteral("Goal!") } } },
        { QStringLiteral("acme1"), QStringLiteral("123") } };
};

TEST_F(ApplicationLifecycleTest, LifecycleArrivesInThePhonesOrder)
{
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("didFinishLaunching"), QStringLiteral("didBecomeActive") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Active);

    app.enterBackground();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willResignActive"), QStringLiteral("didEnterBackground") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Background);
    // Going to the background twice must stay silent: the callbacks mark a change of state, not a
    // request for one.
    app.enterBackground();
    EXPECT_TRUE(takeCalls().isEmpty());

    app.enterForeground();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willEnterForeground"), QStringLiteral("didBecomeActive") }));
    app.enterForeground();
    EXPECT_TRUE(takeCalls().isEmpty());

    app.terminate();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willResignActive"), QStringLiteral("willTerminate") }));
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::NotRunning);
}

TEST_F(ApplicationLifecycleTest, OpeningAPushFromTheBackgroundDeliversItBeforeBecomingActive)
{
    app.launch();
    app.enterBackground();
    // Throws away the calls of launch and background, so the list checked below holds what the
    // push alone caused.
    takeCalls();
    app.deliverRemoteNotification(payload);
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("willEnterForeground"), QStringLiteral("didReceive"), QStringLiteral("didBecomeActive") }));
    EXPECT_EQ(delegate.payloads, QList<QVariantMap> { payload });
    // Still on its way to the foreground while the payload is handed over.
    EXPECT_EQ(delegate.stateWhenReceived, kit::ApplicationState::Inactive);
    EXPECT_EQ(app.applicationState(), kit::ApplicationState::Active);
}

TEST_F(ApplicationLifecycleTest, APushInTheForegroundIsOnlyReceived)
{
    app.launch();
    takeCalls();
    app.deliverRemoteNotification(payload);
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("didReceive") });
}

TEST_F(ApplicationLifecycleTest, APushBeforeLaunchReachesNobody)
{
    // Nothing has launched here, since SetUp() leaves that to the tests, so the push must not
    // reach the delegate although one is attached.
    app.deliverRemoteNotification(payload);
    EXPECT_TRUE(takeCalls().isEmpty());
}

} // namespace
