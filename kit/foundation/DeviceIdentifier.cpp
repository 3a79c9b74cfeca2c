/*
 * Derives one identifier for the machine and holds on to it. identifier() hashes the hardware
 * address, or takes the stored random value if there is no address, and keeps the result in a
 * static behind a mutex. A change of network interfaces therefore shows only after a restart.
 */
#include "kit/foundation/DeviceIdentifier.h"

#include "kit/foundation/UserDefaults.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace kit {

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
    static const QRegularExpression nonZero(QStringLiteral("[1-9A-Fa-f]"));
    for (const QNetworkInterface &interface : std::as_const(interfaces)) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = interface.hardwareAddress();
        // "00:00:00:00:00:00" holds no digit the pattern accepts and is passed over.
        if (!address.isEmpty() && address.contains(nonZero))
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
    static const QRegularExpression valid(QStringLiteral("^[0-9a-f]{32}$"));
    UserDefaults &defaults = UserDefaults::standard();
    QString stored = defaults.string(fallbackKey());
    // A missing or malformed entry is replaced. Id128 gives the 32 digits without braces or
    // hyphens that the pattern demands.
    if (!valid.match(stored).hasMatch()) {
        stored = QUuid::createUuid().toString(QUuid::Id128).toLower();
        defaults.setString(fallbackKey(), stored);
        defaults.synchronize();
    }
    return stored;
}

} // namespace kit
