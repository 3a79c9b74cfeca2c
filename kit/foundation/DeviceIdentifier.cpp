#include "kit/foundation/DeviceIdentifier.h"

#include "kit/foundation/UserDefaults.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QUuid>

#include <algorithm>
#include <cctype>

namespace kit {

namespace {

bool isHexDigit(QChar c)
{
    return c.unicode() < 0x80 && std::isxdigit(c.unicode());
}

} // namespace

QString DeviceIdentifier::identifier()
{
    static QMutex mutex;
    static QString cached;
    const QMutexLocker locker(&mutex);
    if (cached.isEmpty()) {
        const QString address = primaryHardwareAddress();
        // An empty address must not be hashed, or all machines without one would share an
        // identifier.
        cached = address.isEmpty() ? storedFallback() : fromHardwareAddress(address);
    }
    return cached;
}

QString DeviceIdentifier::primaryHardwareAddress()
{
    QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    std::sort(interfaces.begin(), interfaces.end(), [](const QNetworkInterface &a, const QNetworkInterface &b) { return a.name() < b.name(); });
    // An address of zeros only names no hardware.
    const auto nonZero = [](const QString &address) {
        return std::any_of(address.cbegin(), address.cend(), [](QChar c) { return c != QLatin1Char('0') && isHexDigit(c); });
    };
    for (const QNetworkInterface &interface : std::as_const(interfaces)) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = interface.hardwareAddress();
        if (nonZero(address))
            return address.toUpper();
    }
    return {};
}

QString DeviceIdentifier::fromHardwareAddress(const QString &hardwareAddress)
{
    // The digest depends on letter case, so callers pass upper-case text, as
    // primaryHardwareAddress() returns it, to get the same identifier.
    return QString::fromLatin1(QCryptographicHash::hash(hardwareAddress.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString DeviceIdentifier::storedFallback()
{
    const auto valid = [](const QString &id) {
        return id.size() == 32 && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return isHexDigit(c) && !c.isUpper(); });
    };
    UserDefaults &defaults = UserDefaults::standard();
    QString stored = defaults.string(fallbackKey());
    if (!valid(stored)) {
        stored = QUuid::createUuid().toString(QUuid::Id128).toLower();
        defaults.setString(fallbackKey(), stored);
        defaults.synchronize();
    }
    return stored;
}

} // namespace kit
