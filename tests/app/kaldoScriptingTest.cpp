// A running kaldo driven from the command line, one step after another,
// through its control socket: each command answers once the app has settled.
// The app talks to this test's own sample server, handed to it through the
// host map in its environment, so it opens on its filled table.
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/net/HostMap.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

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
        // Preferences of this test's own, kept from one launch to the next.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QString::fromLatin1(kit::HostMap::environmentVariable),
            QStringLiteral("%1=%2").arg(QString::fromLatin1(KaldoServerFixture::defaultHost)).arg(server->port()));
        launch();
    }
    void TearDown() override
    {
        app.terminate();
        if (!app.waitForFinished(10000))
            app.kill();
        app.waitForFinished(5000);
    }

    // Starts kaldo and waits for its control socket.
    void launch()
    {
        // A socket left by a killed run would answer nothing.
        QFile::remove(socket);
        app.setProcessEnvironment(environment);
        app.setStandardOutputFile(logPath, QIODevice::Append);
        app.setStandardErrorFile(logPath, QIODevice::Append);
        app.start(program, { QStringLiteral("--device"), QStringLiteral("phone") });
        ASSERT_TRUE(app.waitForStarted(10000));
        ASSERT_TRUE(UIDriver::runUntil([&] { return QFileInfo::exists(socket) || app.state() != QProcess::Running; }, 20000));
        ASSERT_EQ(app.state(), QProcess::Running);
    }
    void expectOk(const QStringList &arguments)
    {
        const Answer answer = send(arguments);
        EXPECT_EQ(answer.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": " << answer.text.toStdString();
    }
    // The preferences file as the next launch reads it.
    QVariant storedValue(const QString &key) const
    {
        return QSettings(dir.filePath(QStringLiteral("config/kaldo/kaldo.conf")), QSettings::IniFormat).value(key);
    }
    // The week of the last fixtures request that reached this test's server.
    QString lastRequestedWeek()
    {
        QString week;
        for (const RecordedRequest &request : server->http().requests()) {
            if (request.formValue(QStringLiteral("task")) == QLatin1String("getFixtures"))
                week = request.formValue(QStringLiteral("week"));
        }
        return week;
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

// Points on a portrait phone: the fixtures tab, second in the tab bar, and
// the week switcher's right arrow at the top of its list.
const QString fixturesTab = QStringLiteral("96,455");
const QString nextWeek = QStringLiteral("292,85");
// The week switcher's label between its arrows.
const QRect weekLabel(40, 66, 240, 38);

TEST_F(RunningKaldo, AWeekChosenJustBeforeAKillIsTheWeekOfTheNextLaunch)
{
    expectOk({ QStringLiteral("--tap"), fixturesTab });
    const QImage firstWeek = shot(QStringLiteral("week1.png"));
    EXPECT_EQ(lastRequestedWeek(), QStringLiteral("1"));
    expectOk({ QStringLiteral("--tap"), nextWeek });
    expectOk({ QStringLiteral("--tap"), nextWeek });
    const QImage thirdWeek = shot(QStringLiteral("week3.png"));
    ASSERT_EQ(lastRequestedWeek(), QStringLiteral("3"));
    ASSERT_NE(firstWeek.copy(weekLabel), thirdWeek.copy(weekLabel)) << "the label shows the new week";

    // Killed the moment its last answer came: nothing can be written after.
    app.kill();
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(kit::UserDefaults::integerFromText(storedValue(QStringLiteral("NSDefaultsWeekNumberKey")).toString()), 3);

    launch();
    expectOk({ QStringLiteral("--tap"), fixturesTab });
    EXPECT_EQ(lastRequestedWeek(), QStringLiteral("3"));
    const QImage relaunched = shot(QStringLiteral("relaunched.png"));
    EXPECT_EQ(relaunched.copy(weekLabel), thirdWeek.copy(weekLabel)) << "the switcher opens on the week chosen before";
}

// Preferences an earlier version wrote, with no organisation name, into
// the folder Qt names for that case: the first start with the new file
// opens on the week chosen then.
TEST_F(RunningKaldo, TakesOverThePreferencesOfAnEarlierVersion)
{
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    const QString current = dir.filePath(QStringLiteral("config/kaldo/kaldo.conf"));
    ASSERT_TRUE(QFile::remove(current));
    {
        QSettings earlier(dir.filePath(QStringLiteral("config/Unknown Organization/kaldo.conf")), QSettings::IniFormat);
        earlier.setValue(QStringLiteral("NSDefaultsWeekNumberKey"), 4);
    }

    launch();
    expectOk({ QStringLiteral("--tap"), fixturesTab });
    EXPECT_EQ(lastRequestedWeek(), QStringLiteral("4"));
    EXPECT_EQ(kit::UserDefaults::integerFromText(storedValue(QStringLiteral("NSDefaultsWeekNumberKey")).toString()), 4);
}

TEST_F(RunningKaldo, QuitsCleanlyOnTerminationSignals)
{
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        expectOk({ QStringLiteral("--tap"), fixturesTab });
        expectOk({ QStringLiteral("--tap"), nextWeek });
        const QString week = lastRequestedWeek();
        ASSERT_FALSE(week.isEmpty());

        ASSERT_EQ(::kill(pid_t(app.processId()), signal), 0);
        ASSERT_TRUE(app.waitForFinished(20000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << appLog().toStdString();
        EXPECT_TRUE(appLog().contains(QStringLiteral("Quitting on signal %1").arg(signal))) << appLog().toStdString();
        EXPECT_EQ(storedValue(QStringLiteral("NSDefaultsWeekNumberKey")).toString(), week);
        launch();
    }
}

// The command line answered before any display or socket is opened: a
// platform that cannot start (xcb without a display) would fail the run.
TEST(KaldoCommandLine, HelpVersionAndUnknownOptionsAnswerWithoutStartingTheApp)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/kaldo");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KIT_CONTROL_SOCKET"), dir.filePath(QStringLiteral("control")));

    // Every launch option and every command for a running app.
    const QStringList options = { QStringLiteral("--device"), QStringLiteral("phone-retina"), QStringLiteral("--orientation"),
        QStringLiteral("landscape-left"), QStringLiteral("--screenshot"), QStringLiteral("--push"), QStringLiteral("--send-push"),
        QStringLiteral("--background"), QStringLiteral("--foreground"), QStringLiteral("--tap"), QStringLiteral("--drag"),
        QStringLiteral("--type"), QStringLiteral("--turn"), QStringLiteral("--save-screenshot"), QStringLiteral("--help"),
        QStringLiteral("--version") };
    const struct {
        QStringList arguments;
        int exitCode;
        bool usageOnStdout;
        bool usageOnStderr;
        QString said;
    } cases[] = {
        { { QStringLiteral("--help") }, 0, true, false, {} },
        { { QStringLiteral("-h") }, 0, true, false, {} },
        { { QStringLiteral("--device"), QStringLiteral("tablet"), QStringLiteral("--help") }, 0, true, false, {} },
        { { QStringLiteral("--version") }, 0, false, false, QStringLiteral("kaldo %1").arg(QStringLiteral(KALDO_VERSION)) },
        { { QStringLiteral("--devcie"), QStringLiteral("tablet") }, 2, false, true, QStringLiteral("unknown option --devcie") },
        { { QStringLiteral("tablet") }, 2, false, true, QStringLiteral("unknown option tablet") },
        { { QStringLiteral("--tap"), QStringLiteral("1,2"), QStringLiteral("-x") }, 2, false, true, QStringLiteral("unknown option -x") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess kaldo;
        kaldo.setProcessEnvironment(environment);
        kaldo.start(program, c.arguments);
        ASSERT_TRUE(kaldo.waitForFinished(20000));
        const QString out = QString::fromUtf8(kaldo.readAllStandardOutput());
        const QString err = QString::fromUtf8(kaldo.readAllStandardError());
        EXPECT_EQ(kaldo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kaldo.exitCode(), c.exitCode) << err.toStdString();
        for (const QString &option : options) {
            EXPECT_EQ(out.contains(option), c.usageOnStdout) << option.toStdString();
            EXPECT_EQ(err.contains(option), c.usageOnStderr) << option.toStdString();
        }
        const QString said = out + err;
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("control"))));
    }
}

} // namespace
