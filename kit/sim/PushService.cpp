#include "kit/sim/PushService.h"

#include "kit/foundation/MainThread.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/sim/Application.h"
#include "kit/sim/ApplicationDelegate.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThreadPool>

namespace kit {

PushService &PushService::shared()
{
    static PushService service;
    return service;
}

void PushService::registerForRemoteNotificationTypes(int types)
{
    m_registeredTypes = types;
    const QString failure = m_failure;
    // The token is read, or made and written to the preferences file, off the
    // main thread: on a first start the main loop would otherwise wait for
    // the disk while the first screen's request waits to go out.
    QThreadPool::globalInstance()->start([this, failure] {
        const QByteArray token = failure.isEmpty() ? deviceToken() : QByteArray();
        MainThread::perform([failure, token] {
            Application &app = Application::shared();
            ApplicationDelegate *delegate = app.delegate();
            if (!delegate)
                return;
            if (!failure.isEmpty())
                delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(app, failure);
            else
                delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app, token);
        });
    });
}

int PushService::enabledRemoteNotificationTypes() const
{
    UserDefaults &defaults = UserDefaults::standard();
    return defaults.contains(enabledTypesKey()) ? int(defaults.integer(enabledTypesKey())) : AllTypes;
}

void PushService::setEnabledRemoteNotificationTypes(int types)
{
    UserDefaults::standard().setInteger(enabledTypesKey(), types);
}

QByteArray PushService::deviceToken() const
{
    // Two threads asking at once on a first start must not make two tokens.
    static QMutex making;
    const QMutexLocker lock(&making);
    UserDefaults &defaults = UserDefaults::standard();
    QByteArray token = QByteArray::fromHex(defaults.string(deviceTokenKey()).toLatin1());
    if (token.size() == TokenLength)
        return token;
    token.resize(TokenLength);
    QRandomGenerator::system()->generate(token.begin(), token.end());
    defaults.setString(deviceTokenKey(), QString::fromLatin1(token.toHex()));
    defaults.synchronize();
    return token;
}

QString PushService::deviceTokenText(const QByteArray &token)
{
    const QByteArray hex = token.toHex();
    QString text = QStringLiteral("<");
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 8));
    }
    return text + QLatin1Char('>');
}

} // namespace kit
