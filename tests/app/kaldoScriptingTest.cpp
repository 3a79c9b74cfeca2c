// A running kaldo driven from the command line, one step after another,
// through its control socket: each command answers once the app has settled.
#include "support/UIDriver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RunningKaldo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(program)) << "build kaldo first: " << program.toStdString();
        ASSERT_TRUE(dir.isValid());
        // A control socket of this test's own, so other running apps do not answer.
        environment.insert(QStringLiteral("KIT_CONTROL_SOCKET"), socket);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(program, { QStringLiteral("--device"), QStringLiteral("phone") });
        ASSERT_TRUE(app.waitForStarted(10000));
        ASSERT_TRUE(UIDriver::runUntil([&] { return QFileInfo::exists(socket) || app.state() != QProcess::Running; }, 20000));
        ASSERT_EQ(app.state(), QProcess::Running);
    }
    void TearDown() override
    {
        app.terminate();
        if (!app.waitForFinished(10000))
            app.kill();
        app.waitForFinished(5000);
    }

    struct Answer {
        int exitCode;
        QString text;
    };
    // One client command, as a script would run it.
    Answer send(const QStringList &arguments)
    {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(dir.path());
        client.start(program, arguments);
        if (!client.waitForFinished(40000))
            return { -1, QStringLiteral("no answer") };
        return { client.exitCode(), QString::fromUtf8(client.readAllStandardOutput() + client.readAllStandardError()).trimmed() };
    }
    QImage shot(const QString &name)
    {
        const Answer answer = send({ QStringLiteral("--save-screenshot"), name });
        EXPECT_EQ(answer.exitCode, 0) << answer.text.toStdString();
        return QImage(dir.filePath(name));
    }

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/kaldo");
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("control"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess app;
};

// The alert's dark blue box in the middle of the screen.
bool showsAlert(const QImage &screen)
{
    const QColor middle = screen.pixelColor(160, 170);
    return middle.blue() > 50 && middle.blue() > middle.red() + 30 && middle.green() < 60;
}

TEST_F(RunningKaldo, OpensTheDownloadsTabAndWritesItsScreenshot)
{
    QImage first = shot(QStringLiteral("first.png"));
    ASSERT_EQ(first.size(), QSize(320, 480));
    // Without a data server on this machine each screen that loads at the
    // start says so in an alert; alerts take every touch until their button
    // is tapped, and show one after another.
    for (int alerts = 0; showsAlert(first); ++alerts) {
        ASSERT_LT(alerts, 6) << "an alert that does not go";
        const Answer dismissed = send({ QStringLiteral("--tap"), QStringLiteral("160,297") });
        EXPECT_EQ(dismissed.exitCode, 0) << dismissed.text.toStdString();
        first = shot(QStringLiteral("answered.png"));
    }

    // The Downloads tab, fourth in the phone's tab bar.
    const Answer tapped = send({ QStringLiteral("--tap"), QStringLiteral("224,455") });
    EXPECT_EQ(tapped.exitCode, 0) << tapped.text.toStdString();
    const QImage downloads = shot(QStringLiteral("downloads.png"));
    ASSERT_EQ(downloads.size(), QSize(320, 480));
    const QRect title(60, 25, 200, 35);
    const QRect tab(194, 432, 60, 46);
    EXPECT_NE(first.copy(title), downloads.copy(title)) << "the bar shows the new tab's title";
    EXPECT_NE(first.copy(tab), downloads.copy(tab)) << "the tab is selected";

    // The phone's screens stay upright; nothing takes text here.
    const Answer turned = send({ QStringLiteral("--turn"), QStringLiteral("landscape-left") });
    EXPECT_EQ(turned.exitCode, 1);
    EXPECT_TRUE(turned.text.contains(QStringLiteral("does not turn"))) << turned.text.toStdString();
    const Answer typed = send({ QStringLiteral("--type"), QStringLiteral("Goal") });
    EXPECT_EQ(typed.exitCode, 1);
    EXPECT_TRUE(typed.text.contains(QStringLiteral("taking text"))) << typed.text.toStdString();
    const Answer dragged = send({ QStringLiteral("--drag"), QStringLiteral("160,300"), QStringLiteral("160,150") });
    EXPECT_EQ(dragged.exitCode, 0) << dragged.text.toStdString();
    const Answer outside = send({ QStringLiteral("--tap"), QStringLiteral("400,100") });
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.text.contains(QStringLiteral("off the screen"))) << outside.text.toStdString();

    EXPECT_EQ(app.state(), QProcess::Running);
}

} // namespace
