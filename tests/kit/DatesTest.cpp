/*
 * Checks how Dates reads the clock and turns seconds since 1970 into calendar days and texts. The
 * clock, the time zone and Qt's default locale are process-wide settings, so the fixture fixes
 * locale and zone before each test and undoes all three overrides afterwards. The tests then set
 * the clock or pass a known instant, and compare the results for different locales and zones.
 */
#include "kit/foundation/Dates.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class DatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // British English and Berlin are fixed here, so the expected texts do not depend on the
        // machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        kit::Dates::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    }
    void TearDown() override
    {
        kit::Dates::clearNowForTesting();
        kit::Dates::setTimeZoneForTesting(QTimeZone());
        QLocale::setDefault(QLocale::system());
    }
};

// 2026-05-01 18:30:00 UTC, 20:30 in Berlin (summer time).
constexpr qint64 kMayDay = 1777660200;

} // namespace

TEST_F(DatesTest, TheClockTestsSetIsTheOneEveryoneReads)
{
    kit::Dates::setNowForTesting(kMayDay);
    EXPECT_EQ(kit::Dates::now(), kMayDay);
    kit::Dates::advanceNowForTesting(24 * 3600);
    EXPECT_EQ(kit::Dates::now(), kMayDay + 24 * 3600);
    EXPECT_EQ(kit::Dates::currentDateTime().date(), QDate(2026, 5, 2));
    kit::Dates::clearNowForTesting();
    // Back on the system clock. The two times are read one after the other, so a second may tick
    // over between them, hence the tolerance of 2.
    EXPECT_NEAR(static_cast<double>(kit::Dates::now()), static_cast<double>(QDateTime::currentSecsSinceEpoch()), 2.0);
}

TEST_F(DatesTest, SecondsAreSixtyFourBitsBeyond2038)
{
    // The largest signed 32-bit value is 2147483647, reached in January 2038. This instant is
    // nearly twice that and would turn negative if it were narrowed anywhere on the way.
    const qint64 year2100 = 4102444800; // 2100-01-01 00:00 UTC
    kit::Dates::setNowForTesting(year2100);
    EXPECT_EQ(kit::Dates::now(), year2100);
    EXPECT_EQ(kit::Dates::defaultText(year2100), QStringLiteral("2100-01-01 00:00:00 +0000"));
}

TEST_F(DatesTest, TextsFollowTheLocaleAndTimeZone)
{
    EXPECT_EQ(kit::Dates::shortTimeText(kMayDay), QStringLiteral("20:30"));
    EXPECT_EQ(kit::Dates::text(kMayDay, kit::Dates::Style::Short, kit::Dates::Style::None), QStringLiteral("01/05/2026"));
    EXPECT_EQ(kit::Dates::text(kMayDay, kit::Dates::Style::Full, kit::Dates::Style::None), QStringLiteral("Friday, 1 May 2026"));
    // The default text ignores the zone set in the fixture: it gives 18:30 with +0000, although
    // the short time above is 20:30 in Berlin.
    EXPECT_EQ(kit::Dates::defaultText(kMayDay), QStringLiteral("2026-05-01 18:30:00 +0000"));

    // Same instant, new settings. The texts follow the locale and zone in force at the call, so
    // 18:30 UTC becomes 2:30 PM in New York, four hours behind in summer.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    kit::Dates::setTimeZoneForTesting(QTimeZone("America/New_York"));
    EXPECT_EQ(kit::Dates::shortTimeText(kMayDay), QStringLiteral("2:30 PM"));
    EXPECT_EQ(kit::Dates::text(kMayDay, kit::Dates::Style::Short, kit::Dates::Style::Short), QStringLiteral("5/1/26 2:30 PM"));

    // The C locale's short time form has seconds; a short time has none.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(kit::Dates::shortTimeText(kMayDay), QStringLiteral("14:30"));
}

TEST_F(DatesTest, CalendarDayIsTakenInTheCurrentTimeZone)
{
    // 23:30 UTC on 1 May is already 2 May in Berlin.
    const qint64 lateEvening = kMayDay + 5 * 3600;
    EXPECT_EQ(kit::Dates::dateTime(lateEvening).date(), QDate(2026, 5, 2));
    // The instant is unchanged and just the zone differs, which moves the date back from 01:30 on
    // 2 May to 23:30 on 1 May.
    kit::Dates::setTimeZoneForTesting(QTimeZone("UTC"));
    EXPECT_EQ(kit::Dates::dateTime(lateEvening).date(), QDate(2026, 5, 1));
}
