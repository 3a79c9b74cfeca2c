// A running kaldo driven from the command line, one step after another,
// through its control socket: each command answers once the app has settled.
// The app talks to this test's own sample server, handed to it through the
// host map in its environment, so it opens on its filled table.
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include "kit/net/HostMap.h"

#include <QCoreApplication>
#include <QFile>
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
        environment.insert(QString::fromLatin1(kit::HostMap::environmentVariable),
            QStringLiteral("%1=%2").arg(QString::fromLatin1(KaldoServerFixture::defaultHost)).arg(server->port()));
        app.setProcessEnvironment(environment);
        app.setStandardOutputFile(logPath);
        app.setStandardErrorFile(logPath, QIODevice::Append);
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
    QString appLog() const
    {
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The app's requests for a data-server task that reached this test's server.
    int requestsFor(const QString &task)
    {
        int count = 0;
        for (const RecordedRequest &request : server->http().requests())
            count += request.formValue(QStringLiteral("task")) == task;
        return count;
    }
    QImage shot(const QString &name)
    {
        const Answer answer = send({ QStringLiteral("--save-screenshot"), name });
        EXPECT_EQ(answer.exitCode, 0) << answer.text.toStdString();
        return QImage(dir.filePath(name));
    }

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/kaldo");
    KaldoServerFixture server;
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("control"));
    const QString logPath = dir.filePath(QStringLiteral("kaldo.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess app;
};

TEST_F(RunningKaldo, OpensTheDownloadsTabAndWritesItsScreenshot)
{
    const QImage first = shot(QStringLiteral("first.png"));
    ASSERT_EQ(first.size(), QSize(320, 480));
    // The first screen is the league table, filled from this test's server.
    EXPECT_GE(requestsFor(QStringLiteral("getTeam")), 1);
    EXPECT_TRUE(appLog().contains(QStringLiteral("teamRanksDidLoad: 12 rows"))) << appLog().toStdString();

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
