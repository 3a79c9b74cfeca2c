#pragma once
// The application delegate: brings up the tab shell at launch, registers the
// device with the push host, turns an opened push notification into the
// in-application notification the fixtures screen acts on, and offers the
// shared delegate, the preferences store, the network-activity counter and
// ready-filled mail composers.
#include <kit/sim/ApplicationDelegate.h>

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class QThread;
class mainController;

namespace kit {
class MailComposeViewController;
class MailComposeViewControllerDelegate;
class URLRequest;
class UserDefaults;
}

class KaldoAppDelegate : public kit::ApplicationDelegate {
public:
    static QString pushWithFixtureNotificationName() { return QStringLiteral("NSNotificationPushWithFixtureDidReceive"); }

    // The process's delegate; the newest one made is the shared one.
    KaldoAppDelegate();
    ~KaldoAppDelegate() override;
    KaldoAppDelegate(const KaldoAppDelegate &) = delete;
    KaldoAppDelegate &operator=(const KaldoAppDelegate &) = delete;

    static KaldoAppDelegate *sharedAppDelegate();
    static kit::UserDefaults &sharedUserDefaults();

    bool applicationDidFinishLaunchingWithOptions(kit::Application &application, const QVariantMap &launchOptions) override;
    void applicationDidBecomeActive(kit::Application &application) override;
    void applicationDidEnterBackground(kit::Application &application) override;
    void applicationWillEnterForeground(kit::Application &application) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application &application, const QByteArray &token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application &application, const QString &error) override;
    void applicationDidReceiveRemoteNotification(kit::Application &application, const QVariantMap &payload) override;

    // Posts "NSNotificationPushWithFixtureDidReceive" with the stored fixture
    // identifier, on the main thread, returning once the observers have run.
    void pushMatchControllerUsingContextString();

    void didStartNetworking();
    // Never below 0, so a stop without a start does no harm.
    void didStopNetworking();
    int networkingCount() const { return m_networkingCount; }
    // The shared delegate's didStartNetworking / didStopNetworking, when
    // there is one (screens and loaders also run without it in tests).
    static void countNetworkingStart();
    static void countNetworkingStop();

    // A mail composer with the address as its only recipient, the title as
    // subject and the body as plain text, full-screen, told the delegate.
    static std::shared_ptr<kit::MailComposeViewController> getEmailControllerWith(
        const QString &address, const QString &title, const QString &body, kit::MailComposeViewControllerDelegate *delegate);

    mainController *MainController() const { return m_mainController.get(); }
    bool isForeground() const { return m_isForeground; }
    bool isBackground() const { return m_isBackground; }
    QString pushContextFixtureIdentifierString() const { return m_pushContextFixtureIdentifierString; }

    // The registration address for a token and the enabled kinds (badge 1,
    // sound 2, alert 4), every value percent-encoded.
    static QString pushRegistrationAddress(const QByteArray &deviceToken, int enabledTypes);
    // The token's text form reduced to its hexadecimal digits.
    static QString deviceTokenDigits(const QByteArray &deviceToken);
    // `acme1` when it is text, else empty text.
    static QString fixtureIdentifier(const QVariantMap &payload);
    // Body of the registration thread: sends the request and logs the reply.
    static void sendRequest(const kit::URLRequest &request);

    // Waits for the registration threads started so far to end (tests).
    void waitForRegistrations();
    // How long going away waits for a registration still running before it
    // abandons that request.
    static constexpr int registrationGraceMs = 500;

private:
    std::shared_ptr<mainController> m_mainController;
    int m_networkingCount { 0 };
    bool m_isForeground { false };
    bool m_isBackground { false };
    QString m_pushContextFixtureIdentifierString;
    // Started and joined on the main thread only.
    std::vector<std::unique_ptr<QThread>> m_registrationThreads;
};
