/*
 * Drives the delegate through the kit's shared application object: a test launches it, moves it to
 * the background or delivers a notification, then reads back what the delegate did. Fixture
 * identifiers travel from the notification payload through the delegate to the notification
 * centre, where an observer collects them for comparison. Because the application and the device
 * are shared by the whole process, the fixture resets the application before and after each test.
 * Notification tests launch first, except the one that checks the state before any activation.
 * Registration tests look at the request a local server recorded instead.
 */
#include "app/KaldoAppDelegate.h"
#include "app/mainController.h"

#include "support/ServerFixture.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/media/MailComposeViewControllerDelegate.h>
#include <kit/sim/RatingPrompt.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/sim/PushService.h>
#include <kit/ui/Device.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/Window.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Writes down every fixture identifier the delegate posts.
class FixtureObserver {
public:
    FixtureObserver()
    {
        // The lambda keeps a raw pointer to this object, so the destructor has to remove the
        // observer; a later post would otherwise call into a destroyed list.
        kit::NotificationCenter::defaultCenter().addObserver(this, KaldoAppDelegate::pushWithFixtureNotificationName(),
            [this](const kit::Notification &notification) { posted << notification.object.toString(); });
    }
    ~FixtureObserver() { kit::NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList posted;
};

class AppDelegate : public ::testing::Test {
protected:
    AppDelegate()
    {
        // Reset before attaching the delegate, so that no badge, alert or state from an earlier
        // test reaches this one.
        application().resetForTesting();
        application().setDelegate(&delegate);
        delegate.setWindow(&window);
    }
    ~AppDelegate() override
    {
        // This body runs before the members are destroyed, so the shared application lets go of
        // the delegate while it still exists.
        application().setDelegate(nullptr);
        application().resetForTesting();
    }
    static kit::Application &application() { return kit::Application::shared(); }
    // Builds a payload such as { aps: { alert: "Goal!" }, acme1: "123" }. An invalid QVariant
    // leaves the acme1 key out altogether, which keeps "no fixture" distinct from "empty fixture".
    static QVariantMap payload(const QVariant &fixture, const QVariant &alert = QStringLiteral("Goal!"))
    {
        QVariantMap aps { { QStringLiteral("alert"), alert } };
        QVariantMap p { { QStringLiteral("aps"), aps } };
        if (fixture.isValid())
            p.insert(QStringLiteral("acme1"), fixture);
        return p;
    }

    // Members are destroyed in reverse order: the observer unsubscribes first, then the delegate
    // and its window go, and the server is last, so it is still there for a registration in
    // progress.
    ServerFixture server;
    kit::Window window;
    KaldoAppDelegate delegate;
    FixtureObserver observer;
};

} // namespace

TEST_F(AppDelegate, LaunchBringsUpTheShellInTheWindowAndResetsTheBadge)
{
    // Starts from a badge of 4, because a badge that was already 0 could not show that the launch
    // cleared it.
    application().setApplicationIconBadgeNumber(4);
    EXPECT_TRUE(application().launch());
    ASSERT_NE(delegate.MainController(), nullptr);
    // The cast to the base class gives both sides the same pointer type, so the comparison is
    // about identity: the window must show this very controller.
    EXPECT_EQ(window.rootViewController().get(), static_cast<kit::ViewController *>(delegate.MainController()->tabBarController().get()));
    EXPECT_EQ(application().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(delegate.isForeground());
    EXPECT_TRUE(observer.posted.isEmpty());
}

TEST_F(AppDelegate, ALaunchFromANotificationPostsItsFixtureOnceAndTellsTheRatingPrompt)
{
    // The spy has to exist before the launch, since it records only signals emitted after it was
    // connected.
    QSignalSpy counted(&kit::RatingPrompt::shared(), &kit::RatingPrompt::useCounted);
    application().launch({ { kit::Application::launchOptionsRemoteNotificationKey(), payload(QStringLiteral("123")) } });
    EXPECT_EQ(observer.posted, QStringList { "123" });
    EXPECT_EQ(delegate.pushContextFixtureIdentifierString(), QStringLiteral("123"));
    // The prompt counts the launch on its own thread and reports it here.
    EXPECT_TRUE(counted.wait(5000));
}

TEST_F(AppDelegate, AFixtureThatIsNotTextOrEmptyPostsNothing)
{
    // The number 123 would convert to the text "123", so this case passes only if the delegate
    // looks at the type and not at whether a conversion works. The last entry is invalid and
    // therefore sends a payload without the key. The observer is shared by the four rounds, so a
    // wrong post in one round also fails those after it.
    for (const QVariant &fixture : { QVariant(123), QVariant(QString("")), QVariant(QVariantList { QStringLiteral("1") }), QVariant() }) {
        application().resetForTesting();
        application().launch({ { kit::Application::launchOptionsRemoteNotificationKey(), payload(fixture) } });
        EXPECT_TRUE(observer.posted.isEmpty()) << fixture.toString().toStdString();
        EXPECT_TRUE(delegate.pushContextFixtureIdentifierString().isEmpty());
    }
}

TEST_F(AppDelegate, InTheForegroundANotificationOnlyShowsItsText)
{
    application().launch();
    // The payload does carry fixture 77. In the foreground it must not be posted, so that the user
    // is not moved away from the current screen by an arriving message.
    application().deliverRemoteNotification(payload(QStringLiteral("77"), QStringLiteral("Kick-off")));
    EXPECT_TRUE(observer.posted.isEmpty());
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->title().isEmpty());
    EXPECT_EQ(alert->message(), QStringLiteral("Kick-off"));
    EXPECT_EQ(alert->buttonTitles(), QStringList { kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle")) });
    // With no delegate, pressing the button does nothing beyond closing the alert.
    EXPECT_EQ(alert->delegate(), nullptr);
    // Index 0 is the single OK button. Closing the alert here keeps it from being the visible
    // alert of a later test.
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AppDelegate, OpenedFromTheBackgroundANotificationOpensItsFixtureAndResetsTheBadge)
{
    application().launch();
    application().enterBackground();
    EXPECT_TRUE(delegate.isBackground());
    // Set after the launch, which clears the badge itself; the 0 below can then come only from
    // opening the notification.
    application().setApplicationIconBadgeNumber(2);
    // The delivery alone brings the application back to the foreground; the test makes no separate
    // call for that.
    application().deliverRemoteNotification(payload(QStringLiteral("77")));
    EXPECT_EQ(observer.posted, QStringList { "77" });
    EXPECT_TRUE(delegate.isForeground());
    EXPECT_FALSE(delegate.isBackground());
    EXPECT_EQ(application().applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegate, ANotificationBeforeTheFirstActivationIsIgnored)
{
    // Calls the delegate directly and without a launch, so no activation has happened when the
    // notification arrives.
    delegate.applicationDidReceiveRemoteNotification(application(), payload(QStringLiteral("9")));
    EXPECT_TRUE(observer.posted.isEmpty());
}

TEST_F(AppDelegate, TheNetworkCounterNeverGoesBelowZero)
{
    // An unmatched stop must leave 0. If it went to -1, the two starts and one stop below would
    // end at 0 instead of 1, and the indicator would be off during a running transfer.
    delegate.didStopNetworking();
    EXPECT_EQ(delegate.networkingCount(), 0);
    EXPECT_FALSE(application().isNetworkActivityIndicatorVisible());
    delegate.didStartNetworking();
    delegate.didStartNetworking();
    delegate.didStopNetworking();
    EXPECT_EQ(delegate.networkingCount(), 1);
    EXPECT_TRUE(application().isNetworkActivityIndicatorVisible());
    // The count goes from 1 to 0 here, and the indicator is hidden only at this last stop, not at
    // the earlier one.
    delegate.didStopNetworking();
    EXPECT_FALSE(application().isNetworkActivityIndicatorVisible());
}

TEST_F(AppDelegate, TheMailComposerIsFilledAndTurnsOnlyOnATablet)
{
    // A do-nothing delegate whose address is all that matters. It is declared before the composer
    // and so outlives it.
    class Recipient : public kit::MailComposeViewControllerDelegate {
        void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *, kit::MailComposeResult, const QString &) override { }
    } recipient;
    const auto composer = KaldoAppDelegate::getEmailControllerWith(QStringLiteral("club@kaldo.example"), QStringLiteral("Hello"),
        QStringLiteral("<b>plain</b>"), &recipient);
    EXPECT_EQ(composer->toRecipients(), QStringList { "club@kaldo.example" });
    EXPECT_EQ(composer->subject(), QStringLiteral("Hello"));
    EXPECT_EQ(composer->messageBody(), QStringLiteral("<b>plain</b>"));
    // The body holds tags but is flagged as plain text, so a reader of the mail sees the
    // characters of the tags and no bold type.
    EXPECT_FALSE(composer->isMessageBodyHTML());
    EXPECT_EQ(composer->mailComposeDelegate(), &recipient);
    EXPECT_TRUE(composer->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::Portrait));
    EXPECT_FALSE(composer->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
    // The same composer now gives a different answer, which shows that it checks the device when
    // asked and not when it was created.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    EXPECT_TRUE(composer->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
    // The device profile is shared by the process, so it goes back to Phone for the tests that
    // follow.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
}

TEST(PushRegistration, TheTokenIsSentAsItsHexDigitsInOrder)
{
    // Eight bytes give 16 digits. The service's text form adds angle brackets and a space, which
    // the digits leave out, while the leading zero of each byte stays: "0a", not "a".
    const QByteArray token = QByteArray::fromHex("0a0b0c0d01020304");
    EXPECT_EQ(kit::PushService::deviceTokenText(token), QStringLiteral("<0a0b0c0d 01020304>"));
    EXPECT_EQ(KaldoAppDelegate::deviceTokenDigits(token), QStringLiteral("0a0b0c0d01020304"));
}

// One value of the notification kinds, with the text expected for each of the three query
// parameters.
struct KindsCase {
    int kinds;
    const char *badge;
    const char *alert;
    const char *sound;
};

class PushKinds : public ::testing::TestWithParam<KindsCase> { };

TEST_P(PushKinds, OnlyOneToSevenAreDecoded)
{
    const QUrlQuery query(QUrl(KaldoAppDelegate::pushRegistrationAddress("\x01\x02", GetParam().kinds)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pushbadge")), QString::fromLatin1(GetParam().badge));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pushalert")), QString::fromLatin1(GetParam().alert));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pushsound")), QString::fromLatin1(GetParam().sound));
}

// From the rows, 5 turns on badge and alert, 2 turns on sound and 7 turns on all three. The row 13
// guards the range: it equals 8 + 5, so masking off the high bit would enable badge and alert, yet
// all three must read "disabled".
INSTANTIATE_TEST_SUITE_P(Kinds, PushKinds,
    ::testing::Values(KindsCase { 5, "enabled", "enabled", "disabled" }, KindsCase { 7, "enabled", "enabled", "enabled" },
        KindsCase { 2, "disabled", "disabled", "enabled" }, KindsCase { 0, "disabled", "disabled", "disabled" },
        KindsCase { 8, "disabled", "disabled", "disabled" }, KindsCase { 13, "disabled", "disabled", "disabled" }),
    [](const auto &info) { return "Kinds" + std::to_string(info.param.kinds); });

TEST_F(AppDelegate, RegistrationReachesThePushHostWithEveryValueEncoded)
{
    // The reply, the device name and the enabled types must be in place before the launch, because
    // the launch starts the registration that uses them.
    server->setReply("/app/football/tavrin_apns.php", ScriptedReply::withBody(200, "OK"));
    // The ampersand would end the parameter early if it were sent as it is; the space and the
    // apostrophe test the rest of the encoding.
    kit::Device::currentDevice().setName(QStringLiteral("Anna's phone & co"));
    kit::PushService::shared().setEnabledRemoteNotificationTypes(5);
    // The version is global to the process, so the old one is kept and put back once the request
    // has been captured.
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1 beta"));
    application().launch();
    // The shell's screens may ask the data server first: find the GET to the push host.
    std::optional<RecordedRequest> request;
    // Polls while events are processed. Asserting here also guarantees that the optional holds a
    // value when it is dereferenced below.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const RecordedRequest &sent : server->requests()) {
            if (sent.path == "/app/football/tavrin_apns.php")
                request = sent;
        }
        return request.has_value();
    }, 5000));
    delegate.waitForRegistrations();
    QCoreApplication::setApplicationVersion(version);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/app/football/tavrin_apns.php");
    EXPECT_TRUE(request->body.isEmpty());
    QStringList names;
    for (const auto &item : request->queryItems())
        names << item.first;
    // Compares the whole list, so an extra, missing or reordered parameter fails as well as a
    // misspelt one.
    EXPECT_EQ(names, (QStringList { "task", "appname", "appversion", "deviceuid", "devicetoken", "devicename", "devicemodel",
                         "deviceversion", "pushbadge", "pushalert", "pushsound" }));
    // Checked on the raw query, because the decoded value further down cannot show how the
    // characters were written on the wire.
    EXPECT_TRUE(request->query.contains("devicename=Anna%27s%20phone%20%26%20co"));
    // Gives the first value with this name, or an empty string if the name is absent.
    const auto value = [&](const char *name) {
        for (const auto &item : request->queryItems())
            if (item.first == QLatin1String(name))
                return item.second;
        return QString();
    };
    EXPECT_EQ(value("task"), QStringLiteral("register"));
    EXPECT_EQ(value("appname"), QStringLiteral("Tavrin_2011"));
    EXPECT_EQ(value("appversion"), QStringLiteral("4.1 beta"));
    EXPECT_TRUE(request->query.contains("appversion=4.1%20beta"));
    EXPECT_EQ(value("devicetoken"), KaldoAppDelegate::deviceTokenDigits(kit::PushService::shared().deviceToken()));
    EXPECT_EQ(value("devicename"), QStringLiteral("Anna's phone & co"));
    EXPECT_EQ(value("pushsound"), QStringLiteral("disabled"));
}

TEST(PushRegistration, QuittingDoesNotWaitForAPushHostThatDoesNotAnswer)
{
    ServerFixture server;
    ScriptedReply silent = ScriptedReply::withBody(200, "OK");
    // The server holds its answer for 30 seconds, far beyond the time allowed for quitting, so
    // waiting for the reply would fail the test.
    silent.delayMs = 30000;
    server->setReply("/app/football/tavrin_apns.php", silent);
    auto delegate = std::make_unique<KaldoAppDelegate>();
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application::shared(), QByteArray::fromHex("0a0b0c0d"));
    // Without this wait the delegate could be destroyed before the request was out, and the test
    // would not cover a pending transfer.
    ASSERT_TRUE(server->waitForRequest(1));

    QElapsedTimer quitting;
    quitting.start();
    // The destructor is what is being timed. It may use the grace period, and the extra 2000 ms
    // allow for a slow machine.
    delegate.reset();
    EXPECT_LT(quitting.elapsed(), KaldoAppDelegate::registrationGraceMs + 2000);
}
