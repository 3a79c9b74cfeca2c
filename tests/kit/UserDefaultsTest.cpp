/*
 * Checks kit::UserDefaults from two sides: through its own getters and through the settings file
 * it writes. Every test works on the one standard() instance and nothing here clears it in
 * between, so a key set by one test may still hold its value in the next. valueOnDisk reads the
 * file by hand, which keeps a change that exists only in memory from passing as a saved one.
 */
#include "kit/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(UserDefaults, StoresTextsNumbersAndListsAndRemovesKeys)
{
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    defaults.setString(QStringLiteral("NSDefaultsLangCodeKey"), QStringLiteral("de"));
    defaults.setInteger(QStringLiteral("NSDefaultsWeekNumberKey"), 17);
    defaults.setStringList(QStringLiteral("list"), { QStringLiteral("a"), QStringLiteral("b") });

    EXPECT_EQ(defaults.string(QStringLiteral("NSDefaultsLangCodeKey")), QStringLiteral("de"));
    EXPECT_EQ(defaults.integer(QStringLiteral("NSDefaultsWeekNumberKey")), 17);
    EXPECT_EQ(defaults.stringList(QStringLiteral("list")), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));

    defaults.remove(QStringLiteral("NSDefaultsLangCodeKey"));
    // Storing an invalid QVariant has to act like remove(): the key is gone, not present with an
    // empty value.
    defaults.setObject(QStringLiteral("list"), QVariant());
    EXPECT_FALSE(defaults.contains(QStringLiteral("NSDefaultsLangCodeKey")));
    // isNull is stricter than isEmpty: an empty but non-null string for the removed key would fail
    // here.
    EXPECT_TRUE(defaults.string(QStringLiteral("NSDefaultsLangCodeKey")).isNull());
    EXPECT_FALSE(defaults.contains(QStringLiteral("list")));
    EXPECT_EQ(defaults.integer(QStringLiteral("missing")), 0);
}

TEST(UserDefaults, ValuesLiveInTheConfigFolderAndSurviveARestart)
{
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    defaults.setInteger(QStringLiteral("NSDefaultsWeekNumberKey"), 44);
    // The literal is split after \xa7 because a hex escape swallows every hex digit that follows,
    // and the "a" of "ais" would count as one.
    defaults.setString(QStringLiteral("NSDefaultsLangNameKey"), QString::fromUtf8("Fran\xc3\xa7" "ais"));
    defaults.synchronize();

    // A second reader of the same file, as the next run of the app would be.
    QSettings file(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName());
    EXPECT_TRUE(file.fileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) << file.fileName().toStdString();
    // toString gives integerFromText a text whether QSettings hands back a number or what it
    // parsed from the file.
    EXPECT_EQ(kit::UserDefaults::integerFromText(file.value(QStringLiteral("NSDefaultsWeekNumberKey")).toString()), 44);
    EXPECT_EQ(file.value(QStringLiteral("NSDefaultsLangNameKey")).toString(), QString::fromUtf8("Fran\xc3\xa7" "ais"));
}

// The value as the file holds it, read as text: a second QSettings in this
// process would share the first one's unwritten changes (and write them out
// when it goes).
QString valueOnDisk(const QString &key)
{
    QFile file(QStringLiteral("%1/%2/%3.conf").arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QCoreApplication::organizationName(), QCoreApplication::applicationName()));
    // A file that can't be opened gives the same null string as a missing key, so an isNull check
    // alone doesn't prove that the file exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With the '=' included, a key that is merely the beginning of a longer key doesn't match that
    // key's line. The rest of the line is returned raw, with QSettings' escapes left in, so this
    // suits plain ASCII values.
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return {};
}

TEST(UserDefaults, EveryChangeIsOnDiskWhenTheCallReturnsWhicheverThreadMadeIt)
{
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    // Written from worker threads that end at once (their event loops never
    // run), and read back without a synchronize or a turn of the main loop.
    for (int week = 1; week <= 3; ++week) {
        std::thread worker([&] { defaults.setInteger(QStringLiteral("NSDefaultsWeekNumberKey"), week); });
        // Joining inside the loop keeps the captured week alive for the worker and makes sure its
        // call has returned before the file is read.
        worker.join();
        EXPECT_EQ(valueOnDisk(QStringLiteral("NSDefaultsWeekNumberKey")), QString::number(week));
    }
    defaults.setString(QStringLiteral("NSDefaultsLangCodeKey"), QStringLiteral("fr"));
    EXPECT_EQ(valueOnDisk(QStringLiteral("NSDefaultsLangCodeKey")), QStringLiteral("fr"));
    defaults.remove(QStringLiteral("NSDefaultsLangCodeKey"));
    EXPECT_TRUE(valueOnDisk(QStringLiteral("NSDefaultsLangCodeKey")).isNull());

    // Several values in one write: all on disk, an invalid one removed.
    defaults.setString(QStringLiteral("NSDefaultsTeamKey"), QStringLiteral("gry"));
    // The team key has just been given a text and the language code was removed above, so the
    // checks below can't pass on leftover state.
    defaults.setObjects({ { QStringLiteral("NSDefaultsWeekNumberKey"), qint64(7) },
        { QStringLiteral("NSDefaultsLangCodeKey"), QStringLiteral("de") }, { QStringLiteral("NSDefaultsTeamKey"), QVariant() } });
    EXPECT_EQ(valueOnDisk(QStringLiteral("NSDefaultsWeekNumberKey")), QStringLiteral("7"));
    EXPECT_EQ(valueOnDisk(QStringLiteral("NSDefaultsLangCodeKey")), QStringLiteral("de"));
    EXPECT_TRUE(valueOnDisk(QStringLiteral("NSDefaultsTeamKey")).isNull());
    EXPECT_FALSE(defaults.contains(QStringLiteral("NSDefaultsTeamKey")));

    // Readers on other threads while the main thread writes.
    std::atomic<bool> stop { false };
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            // The key holds 7 when the readers start and then runs from 1 to 50, while an absent
            // key reads as 0. A reader that caught the key missing in the middle of a write would
            // therefore fail.
            while (!stop)
                EXPECT_GE(defaults.integer(QStringLiteral("NSDefaultsWeekNumberKey")), 1);
        });
    for (int week = 1; week <= 50; ++week)
        defaults.setInteger(QStringLiteral("NSDefaultsWeekNumberKey"), week);
    // Must come before the joins, since the readers loop until they see it.
    stop = true;
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(valueOnDisk(QStringLiteral("NSDefaultsWeekNumberKey")), QStringLiteral("50"));
}

TEST(UserDefaults, IntegerReadsNumbersAndNumericTexts)
{
    // Texts are read up to the first character that doesn't fit: "  -3abc" skips the blanks, takes
    // the sign and the 3, and stops at the a. Without leading digits the result is 0, and the
    // double 3.9 loses its fraction.
    const struct {
        QVariant stored;
        qint64 expected;
    } cases[] = {
        { 7, 7 },
        { QStringLiteral("12"), 12 },
        { QStringLiteral("  -3abc"), -3 },
        { QStringLiteral("+5"), 5 },
        { QStringLiteral("abc"), 0 },
        { QStringLiteral(""), 0 },
        { 3.9, 3 },
    };
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    for (const auto &c : cases) {
        defaults.setObject(QStringLiteral("n"), c.stored);
        EXPECT_EQ(defaults.integer(QStringLiteral("n")), c.expected) << c.stored.toString().toStdString();
    }
}

TEST(UserDefaults, AppleLanguagesComeFromTheLocaleUnlessTheDeviceSetsThem)
{
    kit::UserDefaults &defaults = kit::UserDefaults::standard();
    // Only the language part of the locale is expected: German for Austria gives "de", without the
    // country.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(defaults.stringList(QStringLiteral("AppleLanguages")).value(0), QStringLiteral("de"));

    defaults.setAppleLanguages({ QStringLiteral("fr"), QStringLiteral("en") });
    EXPECT_EQ(defaults.stringList(QStringLiteral("AppleLanguages")), (QStringList { QStringLiteral("fr"), QStringLiteral("en") }));

    // An empty list withdraws the override instead of storing no languages, so the locale's "de"
    // is back.
    defaults.setAppleLanguages({});
    EXPECT_EQ(defaults.appleLanguages().value(0), QStringLiteral("de"));
    // The C locale names no language, and "en" is expected in its place. The default locale is
    // process-wide, so C also stays in force after this test.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(defaults.appleLanguages(), QStringList { QStringLiteral("en") });
}
