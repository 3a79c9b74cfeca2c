/*
 * Checks that tests run on Qt's offscreen platform with the cache folder located under HOME.
 */
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(TestHarness, RunsOffscreenWithAPrivateHome)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::CacheLocation).startsWith(qEnvironmentVariable("HOME")));
}
