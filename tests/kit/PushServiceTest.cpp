/*
 * Exercises the simulated push service: the device token, registration and the kinds of
 * notification the user allows. The service and the application are shared objects, so the fixture
 * resets them around each test and installs a delegate that records what it hears. Registration
 * answers through the event loop, so tests start it, wait for the first recorded call and then
 * compare the delegate, the service and the stored preferences.
 */
#include "RecordingApplicationDelegate.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/sim/Application.h"
#include "kit/sim/PushService.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include "support/UIDriver.h"

#include <gtest/gtest.h>

namespace {

class PushServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the delegate is set, so that the recorder starts with an
        // application in its initial state.
        kit::Application::shared().resetForTesting();
        kit::Application::shared().setDelegate(&delegate);
        push.setRegistrationFailure(QString());
        // Removing the key returns the service to the case where the user has made no choice. The
        // device token is left alone here, and tests that need a new one remove it themselves.
        kit::UserDefaults::standard().remove(kit::PushService::enabledTypesKey());
    }
    void TearDown() override
    {
        // A simulated failure would otherwise stay in the shared service and break the next test's
        // registration. This runs while the recording delegate still exists.
        push.setRegistrationFailure(QString());
        kit::Application::shared().resetForTesting();
    }
    kit::PushService &push = kit::PushService::shared();
    RecordingApplicationDelegate delegate;
};

TEST_F(PushServiceTest, TokenIsStableAndKeptInThePreferences)
{
    const QByteArray token = push.deviceToken();
    EXPECT_EQ(token.size(), kit::PushService::TokenLength);
    EXPECT_EQ(push.deviceToken(), token);
    // The preferences hold the token as hex text, two characters for each byte.
    EXPECT_EQ(kit::UserDefaults::standard().string(kit::PushService::deviceTokenKey()), QString::fromLatin1(token.toHex()));

    kit::UserDefaults::standard().remove(kit::PushService::deviceTokenKey());
    // The stored text is the source of the token: once it is removed, the next request makes a
    // different one.
    EXPECT_NE(push.deviceToken(), token);
}

TEST_F(PushServiceTest, TokenTextIsGroupsOfEightBetweenAngleBrackets)
{
    // Eight bytes give 16 hex digits and so two groups of eight.
    EXPECT_EQ(kit::PushService::deviceTokenText(QByteArray::fromHex("0123abcdef456789")), QStringLiteral("<0123abcd ef456789>"));
    const QString text = kit::PushService::deviceTokenText(push.deviceToken());
    // One group plus seven more makes 64 digits, the text of a 32-byte token.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[0-9a-f]{8}( [0-9a-f]{8}){7}>$")).match(text).hasMatch()) << text.toStdString();
}

TEST_F(PushServiceTest, RegistrationHandsTheTokenToTheDelegateLater)
{
    push.registerForRemoteNotificationTypes(7);
    // Nothing may arrive inside the call itself, so a caller can finish its own setup before the
    // delegate is told.
    EXPECT_TRUE(delegate.calls.isEmpty());
    ASSERT_TRUE(UIDriver::runUntil([&] { return !delegate.calls.isEmpty(); }, 2000));
    EXPECT_EQ(delegate.calls, QStringList { QStringLiteral("didRegister") });
    EXPECT_EQ(delegate.token, push.deviceToken());
    EXPECT_EQ(push.registeredTypes(), 7);
}

TEST_F(PushServiceTest, AFirstRegistrationHasWrittenItsNewTokenToThePreferencesFileWhenTheDelegateHearsIt)
{
    kit::UserDefaults::standard().remove(kit::PushService::deviceTokenKey());
    // The removal is written out first, so an old token cannot still be in the file when it is
    // read below.
    kit::UserDefaults::standard().synchronize();
    push.registerForRemoteNotificationTypes(7);
    ASSERT_TRUE(UIDriver::runUntil([&] { return !delegate.calls.isEmpty(); }, 2000));
    ASSERT_EQ(delegate.calls, QStringList { QStringLiteral("didRegister") });
    ASSERT_EQ(delegate.token.size(), kit::PushService::TokenLength);
    // Read back from the file itself, not from the store in memory.
    const QSettings file(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName());
    // By the time the delegate hears of the token it must already be on disk, since the delegate
    // may pass it on and a lost token would be replaced by a different one.
    EXPECT_EQ(file.value(kit::PushService::deviceTokenKey()).toString(), QString::fromLatin1(delegate.token.toHex()));
    EXPECT_EQ(push.deviceToken(), delegate.token);
}

TEST_F(PushServiceTest, ASimulatedFailureReachesTheDelegate)
{
    push.setRegistrationFailure(QStringLiteral("no push service"));
    push.registerForRemoteNotificationTypes(7);
    ASSERT_TRUE(UIDriver::runUntil([&] { return !delegate.calls.isEmpty(); }, 2000));
    // The full list is compared, so a failure must not be accompanied by a success call.
    EXPECT_EQ(delegate.calls, QStringList { QStringLiteral("didFailToRegister") });
    EXPECT_EQ(delegate.registrationError, QStringLiteral("no push service"));
}

TEST_F(PushServiceTest, EveryKindIsEnabledUntilTheUserChoosesOtherwise)
{
    // With no stored choice the answer is 7, the same value the tests register with.
    EXPECT_EQ(push.enabledRemoteNotificationTypes(), 7);
    push.setEnabledRemoteNotificationTypes(5);
    EXPECT_EQ(push.enabledRemoteNotificationTypes(), 5);
    push.setEnabledRemoteNotificationTypes(0);
    // A stored 0 is a real choice and must not be taken for a missing one, which would give 7
    // again.
    EXPECT_EQ(push.enabledRemoteNotificationTypes(), 0);
}

} // namespace
