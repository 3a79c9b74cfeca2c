#pragma once
// What the account tests share: a delegate that records every loader
// callback as a short text, the sample account registered for this device on
// the in-process server, and the stored password.
#include "account/countryLoaderDelegate.h"
#include "account/getUserLoaderDelegate.h"
#include "account/languageLoaderDelegate.h"
#include "account/resetPasswordLoaderDelegate.h"
#include "account/updatePushLoaderDelegate.h"
#include "account/updateUserLoaderDelegate.h"
#include "account/User.h"
#include "account/VMUserCountry.h"
#include "model/Language.h"

#include <kit/foundation/Strings.h>

#include <QStringList>
#include <memory>
#include <optional>

class KaldoServerFixture;

namespace AccountTest {

inline constexpr const char *samplePassword = "north-stand-11";
inline constexpr const char *sampleUdid = "5a3f0c9e2b7d4e18a6c1f0d2e3b4a596";
inline constexpr const char *bareUdid = "0f0e0d0c0b0a09080706050403020100";
inline const QByteArray dataPath = "/app/football/tavrin.php/";

// The app's text of a text key, as the screens show it.
inline QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Each callback appends "userDidLoad", "userLoadingFail:-1", … in order.
class RecordingDelegate : public getUserLoaderDelegate,
                          public updateUserLoaderDelegate,
                          public resetPasswordLoaderDelegate,
                          public updatePushLoaderDelegate,
                          public countryLoaderDelegate,
                          public languageLoaderDelegate {
public:
    QStringList events;
    std::shared_ptr<User> user;
    QList<std::shared_ptr<VMUserCountry>> countries;
    QList<std::shared_ptr<Language>> languages;

    void userDidLoad(const std::shared_ptr<User> &loaded) override;
    void userLoadingFail(int code) override { events << QStringLiteral("userLoadingFail:%1").arg(code); }
    void userUpdated() override { events << QStringLiteral("userUpdated"); }
    void userUpdateFail(int code) override { events << QStringLiteral("userUpdateFail:%1").arg(code); }
    void passwordDidReset() override { events << QStringLiteral("passwordDidReset"); }
    void passwordResetDidFail(int code) override { events << QStringLiteral("passwordResetDidFail:%1").arg(code); }
    void pushDidUpdated() override { events << QStringLiteral("pushDidUpdated"); }
    void pushUpdateDidFail(int code) override { events << QStringLiteral("pushUpdateDidFail:%1").arg(code); }
    void countriesDidLoad(const QList<std::shared_ptr<VMUserCountry>> &loaded) override;
    void countriesLoadingFail(int code) override { events << QStringLiteral("countriesLoadingFail:%1").arg(code); }
    void languagesDidLoad(const QList<std::shared_ptr<Language>> &loaded) override;
    void languagesLoadingFail(int code) override { events << QStringLiteral("languagesLoadingFail:%1").arg(code); }

    // Runs the loop until there are `count` events; false on time-out.
    bool waitForEvents(int count = 1, int timeoutMs = 5000) const;
};

// Registers the sample account (its profile and password) under this
// device's identifier, as signing up from this machine would.
void addSampleAccountForThisDevice(KaldoServerFixture &server, const QString &password = QString::fromLatin1(samplePassword),
    const char *fromUdid = sampleUdid);

// The password item: a value, or none (never stored). Waits for the keyring.
void setStoredPassword(const std::optional<QString> &password);
std::optional<QString> storedPassword();

} // namespace AccountTest
