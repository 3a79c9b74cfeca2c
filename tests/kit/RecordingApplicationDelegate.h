#pragma once
// An application delegate that writes down every callback, in order.
#include "kit/sim/ApplicationLifecycle.h"
#include "kit/sim/ApplicationDelegate.h"

#include <QStringList>
#include <functional>

struct RecordingApplicationDelegate : kit::ApplicationDelegate {
    QStringList calls;
    QVariantMap launchOptions;
    QList<QVariantMap> payloads;
    QByteArray token;
    QString registrationError;
    kit::ApplicationState stateWhenReceived { kit::ApplicationState::NotRunning };
    // Runs inside did-finish-launching, to build the first screen.
    std::function<void(RecordingApplicationDelegate &)> onLaunch;

    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &options) override
    {
        calls << QStringLiteral("didFinishLaunching");
        launchOptions = options;
        if (onLaunch)
            onLaunch(*this);
        return true;
    }
    void applicationDidBecomeActive() override { calls << QStringLiteral("didBecomeActive"); }
    void applicationWillResignActive() override { calls << QStringLiteral("willResignActive"); }
    void applicationDidEnterBackground() override { calls << QStringLiteral("didEnterBackground"); }
    void applicationWillEnterForeground() override { calls << QStringLiteral("willEnterForeground"); }
    void applicationWillTerminate() override { calls << QStringLiteral("willTerminate"); }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &t) override
    {
        calls << QStringLiteral("didRegister");
        token = t;
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &error) override
    {
        calls << QStringLiteral("didFailToRegister");
        registrationError = error;
    }
    void applicationDidReceiveRemoteNotification(const QVariantMap &payload) override
    {
        stateWhenReceived = kit::ApplicationLifecycle::shared().applicationState();
        calls << QStringLiteral("didReceive");
        payloads << payload;
    }
};
