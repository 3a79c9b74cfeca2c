#pragma once

#include <QString>

namespace kit {

// The device's identifier: 32 lowercase hexadecimal digits, the MD5 of the
// primary network interface's hardware address ("AA:BB:CC:DD:EE:FF" text).
// The primary interface is the first by name that is not loopback and has a
// non-zero address, so the choice is stable across runs. A machine with none
// gets a random identifier made once and kept in the preferences.
class DeviceIdentifier {
public:
    static QString identifier();
    // Empty when the machine has no such interface.
    static QString primaryHardwareAddress();
    static QString fromHardwareAddress(const QString &hardwareAddress);
    static QString storedFallback();
    static QString fallbackKey() { return QStringLiteral("DeviceIdentifierFallback"); }
};

} // namespace kit
