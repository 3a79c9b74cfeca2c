#include "kit/sim/PushService.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/sim/Application.h"
#include "kit/sim/ApplicationDelegate.h"

#include <QRandomGenerator>
#include <QTimer>

namespace kit {

PushService &PushService::shared()
{
    static PushService service;
    return service;
}

void PushService::registerForRemoteNotificationTypes(int types)
{
    m_registeredTypes = types;
    QTimer::singleShot(0, this, [this] {
        Application &app = Application::shared();
        ApplicationDelegate *delegate = app.delegate();
        if (!delegate)
            return;
        if (!m_failure.isEmpty())
            delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(app, m_failure);
        else
            delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app, deviceToken());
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
