#pragma once
// The simulated push service: it hands the app a device token that stays the
// same on this machine (random bytes kept in the preferences), keeps which
// kinds the user allows, and can be told to refuse the registration.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace kit {

class PushService : public QObject {
    Q_OBJECT
public:
    static PushService &shared();

    static QString deviceTokenKey() { return QStringLiteral("KitPushDeviceToken"); }
    static QString enabledTypesKey() { return QStringLiteral("KitPushEnabledTypes"); }
    static constexpr int AllTypes = 7; // badge 1, sound 2, alert 4
    static constexpr int TokenLength = 32;

    // Answers the application delegate from the main loop: the token, or the
    // failure set by setRegistrationFailure().
    void registerForRemoteNotificationTypes(int types);
    int registeredTypes() const { return m_registeredTypes; }

    // The kinds the user allows, as a bit set; all of them until set.
    int enabledRemoteNotificationTypes() const;
    void setEnabledRemoteNotificationTypes(int types);

    QByteArray deviceToken() const;
    // The token as the phone writes it: "<1a2b3c4d 5e6f...>", lowercase
    // hexadecimal in groups of eight digits.
    static QString deviceTokenText(const QByteArray &token);

    // A non-empty error makes every registration fail with it.
    void setRegistrationFailure(const QString &error) { m_failure = error; }

private:
    PushService() = default;
    int m_registeredTypes { 0 };
    QString m_failure;
};

} // namespace kit
