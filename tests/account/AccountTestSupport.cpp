/*
 * Records loader callbacks for the account tests and prepares the two sides of a sign-in, the
 * server's account and the password stored on the device. The callbacks that bring data keep it
 * before they append their event, so a test that has seen the event can read the data.
 */
#include "AccountTestSupport.h"

#include "app/KaldoConfiguration.h"
#include "support/KaldoServerFixture.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/SecureStore.h>

#include <QTest>

namespace AccountTest {

void RecordingDelegate::userDidLoad(const std::shared_ptr<User> &loaded)
{
    user = loaded;
    events << QStringLiteral("userDidLoad");
}

void RecordingDelegate::countriesDidLoad(const QList<std::shared_ptr<VMUserCountry>> &loaded)
{
    countries = loaded;
    events << QStringLiteral("countriesDidLoad");
}

void RecordingDelegate::languagesDidLoad(const QList<std::shared_ptr<Language>> &loaded)
{
    languages = loaded;
    events << QStringLiteral("languagesDidLoad");
}

bool RecordingDelegate::waitForEvents(int count, int timeoutMs) const
{
    // Counts the whole list, not just new events: a test that waits again must clear events first
    // or ask for a higher count.
    return QTest::qWaitFor([&] { return events.size() >= count; }, timeoutMs);
}

void addSampleAccountForThisDevice(KaldoServerFixture &server, const QString &password, const char *fromUdid)
{
    Accounts &accounts = server->accounts();
    // The profile fields come from the sample record fromUdid but are filed under this device's
    // identifier.
    accounts.add(kit::DeviceIdentifier::identifier(), password, accounts.fields(QString::fromLatin1(fromUdid)));
}

void setStoredPassword(const std::optional<QString> &password)
{
    if (password)
        kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, *password);
    else
        kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
    // Returns after the write is through, so the steps that follow do not race it.
    kit::SecureStore::shared().waitForPendingWrites();
}

std::optional<QString> storedPassword()
{
    return kit::SecureStore::shared().value(NSDefaultsUserPasswordKey);
}

} // namespace AccountTest
