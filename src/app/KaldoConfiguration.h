#pragma once
// The application's settings, fixed when it is built. The two hosts come from
// the CMake cache variables KALDO_DATA_SERVER_URL and KALDO_PUSH_SERVER_HOST;
// nothing changes any of these values while the application runs (tests reach
// their own server through kit's host map instead).
#include <QString>
#include <cstdint>

// The data server's single entry point; every data request is a POST to
// exactly this address.
inline const QString DATA_SERVER_URL = QStringLiteral(KALDO_DATA_SERVER_URL);
// Host and path prefix of the push-registration script, without scheme or
// final slash.
inline const QString PUSH_SERVER_HOST = QStringLiteral(KALDO_PUSH_SERVER_HOST);
// Code name sent as `appname` with every request and the push registration.
inline const QString systemAppName = QStringLiteral("Tavrin_2011");
// The store's review page; "%1" takes APP_ID as decimal text.
inline const QString templateReviewURL = QStringLiteral("itms-apps://store.kaldo.example/app/review?id=%1");
inline constexpr std::int32_t APP_ID = 700123456;
inline const QString SUPPORT_EMAIL = QStringLiteral("support@kaldo.example");
inline const QString INFO_EMAIL = QStringLiteral("info@kaldo.example");
inline const QString SUPPORT_SITE = QStringLiteral("https://kaldo.example/support");
// Display title, put in front of the About screen's mail subjects.
inline const QString appName = QStringLiteral("Kaldo");
inline constexpr std::int32_t TOTAL_SEASON_WEEK_COUNT = 44;

// Preference keys: stored choices are found by them, so they never change.
inline const QString NSDefaultsWeekNumberKey = QStringLiteral("NSDefaultsWeekNumberKey");
inline const QString NSDefaultsLangCodeKey = QStringLiteral("NSDefaultsLangCodeKey");
inline const QString NSDefaultsLangNameKey = QStringLiteral("NSDefaultsLangNameKey");
inline const QString NSDefaultsLangIDKey = QStringLiteral("NSDefaultsLangIDKey");
// Name of the password item in the secure credential store.
inline const QString NSDefaultsUserPasswordKey = QStringLiteral("password");
