/*
 * Lets tests compare a whole sequence of application events with an expected list of short names.
 * Each callback appends its name, and those with data also keep the latest value, or every payload
 * in the case of notifications. A hook lets a test build its screens during launch.
 */
#pragma once
// An application delegate that writes down every callback, in order.
#include "kit/sim/Application.h"
#include "kit/sim/ApplicationDelegate.h"

#include <QStringList>
#include <functional>

struct RecordingApplicationDelegate : kit::ApplicationDelegate {
    QStringList calls;
    QVariantMap launchOptions;
    QList<QVariantMap> payloads;
    QByteArray token;
    QString registrationError;
    // Holds the state at the latest notification; it stays at not running until one arrives.
    kit::ApplicationState stateWhenReceived { kit::ApplicationState::NotRunning };
    // Runs inside did-finish-launching, to build the first screen.
    std::function<void(RecordingApplicationDelegate &)> onLaunch;

    bool applicationDidFinishLaunchingWithOptions(kit::Application &, const QVariantMap &options) override
    {
        calls << QStringLiteral("didFinishLaunching");
        launchOptions = options;
        // The call and the options are recorded first, so the hook can already read them. An empty
        // hook is skipped, since calling it would throw.
        if (onLaunch)
            onLaunch(*this);
        return true;
    }
    void applicationDidBecomeActive(kit::Application &) override { calls << QStringLiteral("didBecomeActive"); }
    void applicationWillResignActive(kit::Application &) override { calls << QStringLiteral("willResignActive"); }
    void applicationDidEnterBackground(kit::Application &) override { calls << QStringLiteral("didEnterBackground"); }
    void applicationWillEnterForeground(kit::Application &) override { calls << QStringLiteral("willEnterForeground"); }
    void applicationWillTerminate(kit::Application &) override { calls << QStringLiteral("willTerminate"); }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application &, const QByteArray &t) override
    {
        calls << QStringLiteral("didRegister");
        token = t;
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(kit::Application &, const QString &error) override
    {
        calls << QStringLiteral("didFailToRegister");
        registrationError = error;
    }
    void applicationDidReceiveRemoteNotification(kit::Application &app, const QVariantMap &payload) override
    {
        // The state is taken during the callback, because it may have changed by the time a test
        // looks.
        stateWhenReceived = app.applicationState();
        calls << QStringLiteral("didReceive");
        payloads << payload;
    }
};
