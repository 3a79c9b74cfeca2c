/*
 * Checks the configuration constants without a server or an application object. The two server
 * addresses are tested by their form, since their hosts may differ between builds, while names and
 * keys that must stay fixed are compared exactly.
 */
#include "app/KaldoConfiguration.h"

#include <QUrl>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Whatever hosts the build chose, the addresses keep the fixed shape the
// data server and the push host expect.
TEST(KaldoConfiguration, TheDataServerIsOneCompleteAddressEndingInTheScriptPath)
{
    // Strict mode rejects a malformed address; the default mode would quietly repair some mistakes
    // and hide them.
    const QUrl url(DATA_SERVER_URL, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_TRUE(url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_EQ(url.path(), QStringLiteral("/app/football/tavrin.php/"));
    EXPECT_TRUE(url.query().isEmpty());
}

TEST(KaldoConfiguration, ThePushHostHasNoSchemeAndEndsInThePathPrefix)
{
    EXPECT_FALSE(PUSH_SERVER_HOST.contains(QStringLiteral("://")));
    EXPECT_TRUE(PUSH_SERVER_HOST.endsWith(QStringLiteral("/app/football")));
    EXPECT_FALSE(PUSH_SERVER_HOST.startsWith(QLatin1Char('/')));
    // A scheme in front and the script name behind must give a valid address, which is why the
    // constant carries neither.
    EXPECT_TRUE(QUrl(QStringLiteral("http://") + PUSH_SERVER_HOST + QStringLiteral("/tavrin_apns.php"), QUrl::StrictMode).isValid());
}

TEST(KaldoConfiguration, TheReviewAddressTakesTheStoreIdentifierOnce)
{
    // QString::arg replaces every occurrence of the lowest-numbered marker, so a second %1 would
    // insert the identifier twice.
    EXPECT_EQ(templateReviewURL.count(QStringLiteral("%1")), 1);
    const QUrl review(templateReviewURL.arg(APP_ID));
    EXPECT_EQ(review.scheme(), QStringLiteral("itms-apps"));
    EXPECT_TRUE(review.toString().contains(QString::number(APP_ID)));
}

TEST(KaldoConfiguration, PreferenceKeysAreTheirOwnNamesButThePasswords)
{
    EXPECT_EQ(NSDefaultsWeekNumberKey, QStringLiteral("NSDefaultsWeekNumberKey"));
    EXPECT_EQ(NSDefaultsLangCodeKey, QStringLiteral("NSDefaultsLangCodeKey"));
    EXPECT_EQ(NSDefaultsLangNameKey, QStringLiteral("NSDefaultsLangNameKey"));
    EXPECT_EQ(NSDefaultsLangIDKey, QStringLiteral("NSDefaultsLangIDKey"));
    // The one preference key here whose text differs from its constant's name. Changing any of
    // these texts would leave values already stored under the old key unread.
    EXPECT_EQ(NSDefaultsUserPasswordKey, QStringLiteral("password"));
    EXPECT_EQ(systemAppName, QStringLiteral("Tavrin_2011"));
    EXPECT_EQ(TOTAL_SEASON_WEEK_COUNT, 44);
}
