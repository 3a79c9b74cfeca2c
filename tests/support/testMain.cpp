// The one main of every test executable: an offscreen QApplication whose HOME
// and XDG folders live in a fresh temporary folder, so no test sees another's
// preferences, caches or downloads.
#include "kit/ui/Animation.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kaldo-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_VIDEOS_DIR", root + "/Videos");

    QStandardPaths::setTestModeEnabled(true);
    // As in the app, the GL context the web engine shares is made when the
    // engine is first loaded.
    QApplication app(argc, argv);
    // A name of its own per process: the keyring is shared by every test
    // running in parallel, and the secure store keys its item by this name.
    QCoreApplication::setOrganizationName(QStringLiteral("kaldo-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-test-%1").arg(QCoreApplication::applicationPid()));

    // Animations run as in the window, ten times faster, so the suite stays
    // quick while every animated path is the window's own.
    kit::Animation::setTimeScale(0.1);

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
