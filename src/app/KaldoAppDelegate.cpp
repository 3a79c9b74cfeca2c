/*
 * Carries the application through the platform's life-cycle calls. Launch asks for push
 * registration, puts the tab shell into the window and then handles a notification that started
 * the application. A device token, once granted, is turned into a query address that a worker
 * thread sends, and the delegate holds that thread until it has ended. Later notifications are
 * routed by two flags that activation and backgrounding set as a pair: in the background the
 * fixture identifier is stored and posted to the screens, in the foreground the alert text is
 * shown.
 */
#include "app/KaldoAppDelegate.h"

#include "app/KaldoConfiguration.h"
#include "app/mainController.h"
#include "net/OKNSUrlConnectionLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/showAlert.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/PercentEncoding.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/net/URLConnection.h>
#include <kit/net/URLRequest.h>
#include <kit/sim/PushService.h>
#include <kit/sim/RatingPrompt.h>
#include <kit/ui/Application.h>
#include <kit/ui/Bundle.h>
#include <kit/ui/Device.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/Window.h>

#include <QDeadlineTimer>
#include <QThread>

namespace {

// Not owning: the constructor sets it and the destructor clears it, so it is null before the first
// delegate and after the shared one has gone.
KaldoAppDelegate *sharedDelegate = nullptr;

constexpr int pushBadge = kit::Application::RemoteNotificationTypeBadge;
constexpr int pushSound = kit::Application::RemoteNotificationTypeSound;
constexpr int pushAlert = kit::Application::RemoteNotificationTypeAlert;
constexpr int allPushTypes = pushBadge | pushSound | pushAlert;

// These two words are what the push host receives for each kind, so they are protocol text and not
// for display.
QString enabledText(bool enabled)
{
    return enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

} // namespace

KaldoAppDelegate::KaldoAppDelegate()
{
    sharedDelegate = this;
    // Done in the constructor so that the prompt has its texts and version before launch reports
    // appLaunched to it.
    kit::RatingPrompt::shared().configure(appName, templateReviewURL, APP_ID, kit::Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString());
    // Every mail composer the application shows turns as its screens do.
    kit::MailComposeViewController::setAutorotationRule([](kit::InterfaceOrientation orientation) { return DeviceDetection::shouldAutorotate(orientation); });
}

KaldoAppDelegate::~KaldoAppDelegate()
{
    // Quitting never waits on the push host: a registration still running
    // after a short grace has its request abandoned (the worker's event loop
    // is told to end, which ends the synchronous request at once), and the
    // thread is joined before anything it could touch goes away.
    const QDeadlineTimer grace(registrationGraceMs);
    // One deadline covers the whole list, so quitting with three stuck threads spends the 500 ms
    // once, not three times. When it has passed, the remaining threads are only checked and, if
    // still running, told to end at once.
    for (const std::unique_ptr<QThread> &thread : m_registrationThreads) {
        if (!thread->wait(grace)) {
            thread->exit();
            // This second wait has no limit, because destroying a QThread that still runs ends the
            // process.
            thread->wait();
        }
    }
    // A delegate made later may already have taken the pointer, and destroying the older one must
    // leave that in place.
    if (sharedDelegate == this)
        sharedDelegate = nullptr;
}

KaldoAppDelegate *KaldoAppDelegate::sharedAppDelegate()
{
    return sharedDelegate;
}

kit::UserDefaults &KaldoAppDelegate::sharedUserDefaults()
{
    return kit::UserDefaults::standard();
}

bool KaldoAppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application &application, const QVariantMap &launchOptions)
{
    // The first screen's request needs the password from the keyring: its
    // read runs while the screens are built.
    OKNSUrlConnectionLoader::prefetchParameters();
    // The outcome comes back through one of the two registration callbacks below, with either a
    // token or an error text.
    application.registerForRemoteNotificationTypes(allPushTypes);
    application.setStatusBarHidden(false);

    m_mainController = kit::ViewController::create<mainController>();
    if (kit::Window *window = this->window()) {
        window->setRootViewController(m_mainController->tabBarController());
        window->makeKeyAndVisible();
    }
    application.setApplicationIconBadgeNumber(0);

    const QVariantMap payload = launchOptions.value(kit::Application::launchOptionsRemoteNotificationKey()).toMap();
    // A normal start has no such launch option, which gives an empty map, an empty identifier and
    // no post. The post stays behind the creation of the main controller, since it is meant for
    // the screens.
    m_pushContextFixtureIdentifierString = fixtureIdentifier(payload);
    if (!m_pushContextFixtureIdentifierString.isEmpty())
        pushMatchControllerUsingContextString();

    kit::RatingPrompt::shared().appLaunched(true);
    return true;
}

void KaldoAppDelegate::applicationDidBecomeActive(kit::Application &application)
{
    application.setApplicationIconBadgeNumber(0);
    m_isForeground = true;
    m_isBackground = false;
}

void KaldoAppDelegate::applicationDidEnterBackground(kit::Application &)
{
    m_isForeground = false;
    m_isBackground = true;
}

// The flags stay as they are here, so a notification that arrives between this call and activation
// still counts as opened from the background.
void KaldoAppDelegate::applicationWillEnterForeground(kit::Application &)
{
    kit::RatingPrompt::shared().appEnteredForeground(true);
}

// The type is checked first because toString would also convert a number: a numeric 42 gives empty
// text here, not "42".
QString KaldoAppDelegate::fixtureIdentifier(const QVariantMap &payload)
{
    const QVariant value = payload.value(QStringLiteral("acme1"));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// For example, the text "<0a1b 2c3d>" becomes "0a1b2c3d".
QString KaldoAppDelegate::deviceTokenDigits(const QByteArray &deviceToken)
{
    QString text = kit::PushService::deviceTokenText(deviceToken);
    text.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char(' '));
    return text;
}

QString KaldoAppDelegate::pushRegistrationAddress(const QByteArray &deviceToken, int enabledTypes)
{
    // Only the values 1 to 7 are read; anything else reports every kind off.
    const bool decoded = enabledTypes >= 1 && enabledTypes <= allPushTypes;
    // With 5 (1 + 4) badge and alert are enabled and sound is disabled. With 9 the badge bit is
    // set too, but the value is out of range, so all three are disabled.
    const bool badge = decoded && (enabledTypes & pushBadge);
    const bool sound = decoded && (enabledTypes & pushSound);
    const bool alert = decoded && (enabledTypes & pushAlert);

    const kit::Device &device = kit::Device::currentDevice();
    // Matched with the names below by position alone: a new parameter has to go into both lists at
    // the same index. Alert stands before sound in both.
    const QStringList values {
        QStringLiteral("register"),
        systemAppName,
        kit::Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString(),
        kit::DeviceIdentifier::identifier(),
        deviceTokenDigits(deviceToken),
        device.name(),
        device.model(),
        device.systemVersion(),
        enabledText(badge),
        enabledText(alert),
        enabledText(sound),
    };
    static const QStringList names { QStringLiteral("task"), QStringLiteral("appname"), QStringLiteral("appversion"),
        QStringLiteral("deviceuid"), QStringLiteral("devicetoken"), QStringLiteral("devicename"), QStringLiteral("devicemodel"),
        QStringLiteral("deviceversion"), QStringLiteral("pushbadge"), QStringLiteral("pushalert"), QStringLiteral("pushsound") };
    QString query;
    // The first pair is led by "?" and the later ones by "&". Only the values are encoded, as the
    // names are fixed plain words.
    for (qsizetype i = 0; i < names.size(); ++i)
        query += (i ? QStringLiteral("&") : QStringLiteral("?")) + names.at(i) + QLatin1Char('=') + kit::PercentEncoding::formValue(values.at(i));
    return QStringLiteral("http://") + PUSH_SERVER_HOST + QStringLiteral("/tavrin_apns.php") + query;
}

void KaldoAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application &application, const QByteArray &token)
{
    // The address is built here, before the thread starts, and the lambda holds its own copy of
    // the request, so the worker touches neither the delegate nor the application object.
    const kit::URLRequest request(pushRegistrationAddress(token, application.enabledRemoteNotificationTypes()));
    // Drops threads left from earlier registrations so the list does not grow with each token.
    // Only finished ones may go, since erasing destroys the QThread.
    std::erase_if(m_registrationThreads, [](const std::unique_ptr<QThread> &thread) { return thread->isFinished(); });
    std::unique_ptr<QThread> thread(QThread::create([request] { sendRequest(request); }));
    thread->setObjectName(QStringLiteral("push registration"));
    thread->start();
    m_registrationThreads.push_back(std::move(thread));
}

void KaldoAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application &, const QString &error)
{
    kit::log(QStringLiteral("Error in registration. Error: %1").arg(error));
}

void KaldoAppDelegate::sendRequest(const kit::URLRequest &request)
{
    if (!request.url().isValid())
        return;
    // Blocks the calling thread until the request ends, which is why it runs on a worker. The
    // reply is only logged, so its content changes nothing in the application.
    const QByteArray reply = kit::URLConnection::sendSynchronousRequest(request);
    kit::log(QStringLiteral("Return Data: %1").arg(QString::fromUtf8(reply)));
}

// Has no time limit, unlike the destructor, and leaves the finished threads in the list for the
// next registration or the destructor to remove.
void KaldoAppDelegate::waitForRegistrations()
{
    for (const std::unique_ptr<QThread> &thread : m_registrationThreads)
        thread->wait();
}

void KaldoAppDelegate::applicationDidReceiveRemoteNotification(kit::Application &, const QVariantMap &payload)
{
    // Before the first activation both flags are false and the notification is ignored. A
    // background payload without a fixture identifier still overwrites the stored one with empty
    // text, but posts nothing.
    if (m_isBackground) {
        m_pushContextFixtureIdentifierString = fixtureIdentifier(payload);
        if (!m_pushContextFixtureIdentifierString.isEmpty())
            pushMatchControllerUsingContextString();
    } else if (m_isForeground) {
        // An alert that is not text (payloads allow a dictionary) counts as absent.
        const QVariant alert = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
        showAlert(QString(), alert.typeId() == QMetaType::QString ? alert.toString() : QString());
    }
}

void KaldoAppDelegate::pushMatchControllerUsingContextString()
{
    kit::log(QStringLiteral("pushMatchControllerUsingContextString %1").arg(m_pushContextFixtureIdentifierString));
    // Blocks until the observers are done, so an observer must not wait for the caller of this
    // method.
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(pushWithFixtureNotificationName(), m_pushContextFixtureIdentifierString);
}

void KaldoAppDelegate::countNetworkingStart()
{
    if (KaldoAppDelegate *app = sharedAppDelegate())
        app->didStartNetworking();
}

void KaldoAppDelegate::countNetworkingStop()
{
    if (KaldoAppDelegate *app = sharedAppDelegate())
        app->didStopNetworking();
}

void KaldoAppDelegate::didStartNetworking()
{
    ++m_networkingCount;
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void KaldoAppDelegate::didStopNetworking()
{
    // Two starts and one stop leave 1, and the indicator stays on until the second stop. Holding
    // the count at 0 means that a surplus stop cannot cancel out the next start.
    m_networkingCount = std::max(0, m_networkingCount - 1);
    kit::Application::shared().setNetworkActivityIndicatorVisible(m_networkingCount != 0);
}

std::shared_ptr<kit::MailComposeViewController> KaldoAppDelegate::getEmailControllerWith(
    const QString &address, const QString &title, const QString &body, kit::MailComposeViewControllerDelegate *delegate)
{
    // kit presents every modal screen full-screen.
    auto composer = kit::ViewController::create<kit::MailComposeViewController>();
    composer->setMailComposeDelegate(delegate);
    composer->setSubject(title);
    // The address becomes a single list entry as it stands, so an empty address gives one empty
    // recipient, not an empty list.
    composer->setToRecipients({ address });
    composer->setMessageBody(body, false);
    // The composer is returned filled but not yet shown; presenting it is left to the caller.
    return composer;
}
