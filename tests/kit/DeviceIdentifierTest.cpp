/*
 * Checks that an identifier is either the MD5 text of a network hardware address or, when the
 * machine offers no address, a value generated once and kept in the preferences. The middle test
 * runs whichever branch the machine allows, so it passes with or without a network interface. The
 * last test works on the stored value directly.
 */
#include "kit/foundation/DeviceIdentifier.h"

#include "kit/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool isIdentifier(const QString &text)
{
    static const QRegularExpression format(QStringLiteral("^[0-9a-f]{32}$"));
    return format.match(text).hasMatch();
}

} // namespace

TEST(DeviceIdentifier, IsTheMd5OfTheHardwareAddressText)
{
    EXPECT_EQ(kit::DeviceIdentifier::fromHardwareAddress(QStringLiteral("00:1A:2B:3C:4D:5E")).toStdString(), "64ef59ed159b1cfd56057da3b82a7677");
}

TEST(DeviceIdentifier, IsThirtyTwoLowercaseHexDigitsAndStable)
{
    const QString identifier = kit::DeviceIdentifier::identifier();
    EXPECT_TRUE(isIdentifier(identifier)) << identifier.toStdString();
    EXPECT_EQ(kit::DeviceIdentifier::identifier(), identifier);

    const QString address = kit::DeviceIdentifier::primaryHardwareAddress();
    if (address.isEmpty()) {
        // With no address, identifier() must hand out the very value kept in the preferences, or
        // it would change from call to call.
        EXPECT_EQ(identifier, kit::DeviceIdentifier::storedFallback());
    } else {
        EXPECT_EQ(identifier, kit::DeviceIdentifier::fromHardwareAddress(address));
        // Recomputed from the interfaces, as the next run would: the same.
        EXPECT_EQ(kit::DeviceIdentifier::primaryHardwareAddress(), address);
        // An all-zero address would give many machines the same identifier, so it must not be
        // chosen.
        EXPECT_NE(address, QStringLiteral("00:00:00:00:00:00"));
    }
}

TEST(DeviceIdentifier, FallbackIsMadeOnceAndKeptInThePreferences)
{
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    // The preferences must start without this key; otherwise the call below would return an old
    // value instead of making one.
    EXPECT_FALSE(defaults.contains(kit::DeviceIdentifier::fallbackKey()));
    const QString first = kit::DeviceIdentifier::storedFallback();
    EXPECT_TRUE(isIdentifier(first)) << first.toStdString();
    EXPECT_EQ(defaults.string(kit::DeviceIdentifier::fallbackKey()), first);
    EXPECT_EQ(kit::DeviceIdentifier::storedFallback(), first);

    // A damaged stored value is replaced by a fresh valid one.
    defaults.setString(kit::DeviceIdentifier::fallbackKey(), QStringLiteral("not-an-identifier"));
    const QString replaced = kit::DeviceIdentifier::storedFallback();
    EXPECT_TRUE(isIdentifier(replaced));
    EXPECT_EQ(kit::DeviceIdentifier::storedFallback(), replaced);
}
