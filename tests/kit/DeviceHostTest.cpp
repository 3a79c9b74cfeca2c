/*
 * Tests a simulated device that hosts an app: how its command line is parsed, how a launch reaches
 * the app's delegate, and how a running app is moved, tapped, turned and photographed. The option
 * tests only call parseOptions(). The others start a DeviceHost in this process with a recording
 * delegate, often with a small screen, and drive it by socket, key press or handleCommand().
 * Answers and pictures come once the screen has settled, so these tests run the event loop until a
 * signal or callback arrives. The application object and the device outlive a host, so the base
 * fixture resets them after a test.
 */
#include "RecordingApplicationDelegate.h"

#include "kit/sim/Application.h"
#include "kit/sim/ControlSocket.h"
#include "kit/sim/DeviceHost.h"
#include "kit/net/URLConnection.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Application.h"
#include "kit/ui/Device.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <optional>
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <algorithm>
#include <limits>
#include <gtest/gtest.h>

namespace {

using kit::DeviceHost;
using Command = DeviceHost::Options::Command;

// Puts a program name in front, because parseOptions() takes the arguments as main() gets them and
// does not read the first one as an option.
QStringList args(std::initializer_list<const char *> list)
{
    QStringList out { QStringLiteral("kaldo") };
    for (const char *a : list)
        out << QString::fromUtf8(a);
    return out;
}

TEST(DeviceHostOptions, ReadsTheDeviceOptions)
{
    const DeviceHost::Options o = DeviceHost::parseOptions(args({ "--device", "tablet", "--orientation", "landscape-left", "--screenshot", "/tmp/s.png",
        "--push", R"({"aps":{"alert":"Goal"},"acme1":"123"})" }));
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.command, Command::Run);
    EXPECT_EQ(o.device, QStringLiteral("tablet"));
    // Orientations are kept as numbers: landscape-left is 3, and 1 applies when none is given.
    EXPECT_EQ(o.orientation, 3);
    EXPECT_EQ(o.screenshotPath, QStringLiteral("/tmp/s.png"));
    EXPECT_EQ(o.launchPayload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("123")));

    const DeviceHost::Options defaults = DeviceHost::parseOptions(args({ "-platform", "offscreen" }));
    EXPECT_TRUE(defaults.error.isEmpty());
    EXPECT_EQ(defaults.device, QStringLiteral("phone"));
    EXPECT_EQ(defaults.orientation, 1);
    EXPECT_FALSE(defaults.help);
    EXPECT_FALSE(defaults.version);

    // Qt's own options, with their values, are left to the application object.
    const DeviceHost::Options withQt = DeviceHost::parseOptions(args({ "-style=fusion", "-reverse", "--device", "tablet", "-platform", "offscreen" }));
    // The three Qt forms differ in how they carry a value: after an equals sign, not at all, or as
    // the next argument. The parser has to know that "-platform" takes "offscreen" with it, since
    // a bare word left over is an error, as "tablet" is further down.
    EXPECT_TRUE(withQt.error.isEmpty()) << withQt.error.toStdString();
    EXPECT_EQ(withQt.device, QStringLiteral("tablet"));

    // Help is honoured after other options too, not just in first place.
    for (const char *help : { "--help", "-h" })
        EXPECT_TRUE(DeviceHost::parseOptions(args({ "--device", "tablet", help })).help) << help;
    EXPECT_TRUE(DeviceHost::parseOptions(args({ "--version" })).version);
}

TEST(DeviceHostOptions, ReadsTheClientCommands)
{
    // One client option to a row, with the command it selects. The values that go with some of
    // them are checked after the loop.
    const struct { QStringList arguments; Command command; } cases[] = {
        { args({ "--send-push", R"({"acme1":"7"})" }), Command::SendPush },
        { args({ "--background" }), Command::Background },
        { args({ "--foreground" }), Command::Foreground },
        { args({ "--tap", "224,455" }), Command::Tap },
        { args({ "--drag", "160,300", "160.5,100" }), Command::Drag },
        { args({ "--type", "Goal!" }), Command::Type },
        { args({ "--turn", "landscape-right" }), Command::Turn },
        { args({ "--save-screenshot", "shot.png" }), Command::SaveScreenshot },
    };
    for (const auto &c : cases) {
        const DeviceHost::Options o = DeviceHost::parseOptions(c.arguments);
        EXPECT_TRUE(o.error.isEmpty());
        EXPECT_EQ(o.command, c.command) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    // The JSON object becomes a map, and "7" stays a string rather than turning into a number.
    EXPECT_EQ(DeviceHost::parseOptions(args({ "--send-push", R"({"acme1":"7"})" })).pushPayload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("7")));
    const DeviceHost::Options drag = DeviceHost::parseOptions(args({ "--drag", "160,300", "160.5,100" }));
    // Coordinates are points and may be fractions, as in 160.5.
    EXPECT_EQ(drag.point, QPointF(160, 300));
    EXPECT_EQ(drag.endPoint, QPointF(160.5, 100));
    EXPECT_EQ(DeviceHost::parseOptions(args({ "--turn", "landscape-right" })).turnTo, int(kit::InterfaceOrientation::LandscapeRight));
    // The running app writes where the script is, not where the app started.
    EXPECT_EQ(DeviceHost::parseOptions(args({ "--save-screenshot", "shot.png" })).savePath, QDir::current().absoluteFilePath(QStringLiteral("shot.png")));
}

TEST(DeviceHostOptions, RefusesArgumentsThatMakeNoSense)
{
    // These cover a value left out at the end, a value outside the known set, JSON that is an
    // array or no JSON at all, a point with one number or none, a drag without its end, a misspelt
    // option, a bare word, and an unknown option after a valid Qt one. Only the presence of an
    // error is checked, not its wording.
    for (const QStringList &arguments : { args({ "--device", "watch" }), args({ "--device" }), args({ "--orientation", "sideways" }),
             args({ "--orientation", "5" }), args({ "--push", "[1,2]" }), args({ "--send-push", "not json" }), args({ "--screenshot" }),
             args({ "--tap", "12" }), args({ "--tap", "a,b" }), args({ "--drag", "1,2" }), args({ "--turn", "sideways" }), args({ "--type" }),
             args({ "--save-screenshot" }), args({ "--devcie", "tablet" }), args({ "tablet" }), args({ "-platform", "offscreen", "-x" }) })
        EXPECT_FALSE(DeviceHost::parseOptions(arguments).error.isEmpty()) << arguments.join(QLatin1Char(' ')).toStdString();
}

class DeviceHostTest : public ::testing::Test {
protected:
    // A turn or a tablet profile would otherwise carry over into the next test, since both belong
    // to single objects shared by the process. A host kept in a test's own variable is already
    // gone at this point, while one kept in a fixture member still exists.
    void TearDown() override
    {
        kit::Application::shared().resetForTesting();
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
        kit::Application::sharedApplication()->setInterfaceOrientation(kit::InterfaceOrientation::Portrait);
    }

    // A host whose delegate is recorded here; the delegate itself belongs to the host.
    std::unique_ptr<DeviceHost> startHost(const DeviceHost::Options &options,
        std::function<void(RecordingApplicationDelegate &)> onLaunch = {})
    {
        auto host = std::make_unique<DeviceHost>(options);
        // start() runs the factory before it returns: the tests read delegate straight afterwards,
        // and the lambda refers to this function's parameters. The plain pointer is taken before
        // the unique_ptr is handed over, as that is the last chance to get it.
        host->start([&]() {
            auto made = std::make_unique<RecordingApplicationDelegate>();
            made->onLaunch = onLaunch;
            delegate = made.get();
            return made;
        });
        return host;
    }

    // Null until a host has started, and valid only as long as that host lives.
    RecordingApplicationDelegate *delegate { nullptr };
    // Receives the pictures; the folder is deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(DeviceHostTest, ALaunchPayloadReachesTheLaunchOptions)
{
    const auto host = startHost(DeviceHost::parseOptions(args({ "--push", R"({"aps":{"alert":"Goal"},"acme1":"123"})" })));
    ASSERT_NE(delegate, nullptr);
    // There is no "didReceive" here: a payload present at launch comes through the launch options
    // alone, so an app does not handle it twice.
    EXPECT_EQ(delegate->calls, (QStringList { QStringLiteral("didFinishLaunching"), QStringLiteral("didBecomeActive") }));
    const QVariantMap payload = delegate->launchOptions.value(kit::Application::launchOptionsRemoteNotificationKey()).toMap();
    EXPECT_EQ(payload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("123")));
    EXPECT_EQ(payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")), QVariant(QStringLiteral("Goal")));
}

TEST_F(DeviceHostTest, ALaunchWithoutPayloadHasNoRemoteNotificationOption)
{
    const auto host = startHost(DeviceHost::parseOptions(args({})));
    // The key is missing altogether, rather than there with an empty map, so an app can use
    // contains() to tell how it was launched.
    EXPECT_FALSE(delegate->launchOptions.contains(kit::Application::launchOptionsRemoteNotificationKey()));
    EXPECT_EQ(delegate->window(), host->window());
    EXPECT_EQ(host->window()->frame().size(), QSizeF(320, 480));
}

TEST_F(DeviceHostTest, TheControlSocketMovesTheAppAndDeliversPushes)
{
    const auto host = startHost(DeviceHost::parseOptions(args({})));
    ASSERT_TRUE(host->controlSocket()->isListening());
    delegate->calls.clear();

    // The client blocks, as the command-line client does, so it runs off the main loop.
    auto send = [](const QStringList &arguments) {
        // The arguments are copied into the task, which runs on a thread of its own.
        auto answer = std::async(std::launch::async, [arguments] {
            QString text;
            return DeviceHost::sendCommand(DeviceHost::parseOptions(arguments), &text);
        });
        // The host answers from this thread's event loop. Waiting on the future directly would
        // stop the loop that the client is waiting for, and neither side would go on. So the loop
        // runs, for at most 5 seconds, and looks at the future without blocking.
        EXPECT_TRUE(UIDriver::runUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        return answer.get();
    };
    // The push arrives while the app is in the background and brings it forward by itself, with
    // "didReceive" between "willEnterForeground" and "didBecomeActive". That is why the second
    // "--background" has something to do, and the last "--foreground" shows the same return
    // without a push.
    EXPECT_TRUE(send(args({ "--background" })));
    EXPECT_TRUE(send(args({ "--send-push", R"({"aps":{"alert":"Goal"},"acme1":"42"})" })));
    EXPECT_TRUE(send(args({ "--background" })));
    EXPECT_TRUE(send(args({ "--foreground" })));
    EXPECT_EQ(delegate->calls, (QStringList { QStringLiteral("willResignActive"), QStringLiteral("didEnterBackground"),
                                   QStringLiteral("willEnterForeground"), QStringLiteral("didReceive"), QStringLiteral("didBecomeActive"),
                                   QStringLiteral("willResignActive"), QStringLiteral("didEnterBackground"),
                                   QStringLiteral("willEnterForeground"), QStringLiteral("didBecomeActive") }));
    ASSERT_EQ(delegate->payloads.size(), 1);
    EXPECT_EQ(delegate->payloads.first().value(QStringLiteral("acme1")), QVariant(QStringLiteral("42")));
}

TEST_F(DeviceHostTest, UnknownCommandsAreRefused)
{
    const auto host = startHost(DeviceHost::parseOptions(args({})));
    // This form returns the error text, so an answer that is not empty means refusal.
    EXPECT_FALSE(host->handleCommand({ { QStringLiteral("command"), QStringLiteral("reboot") } }).isEmpty());
    // A known command with a number where a map belongs. It must be refused before the delegate
    // hears of it, which the last check confirms.
    EXPECT_FALSE(host->handleCommand({ { QStringLiteral("command"), QStringLiteral("push") }, { QStringLiteral("payload"), 5 } }).isEmpty());
    EXPECT_FALSE(delegate->calls.contains(QStringLiteral("didReceive")));
}

TEST_F(DeviceHostTest, ControlArrowsTurnTheDevice)
{
    // Agrees to every orientation, so that the key presses decide the outcome. A screen can hold
    // the device upright, as the last screenshot case shows.
    struct Turnable : kit::ViewController {
        bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) override { return true; }
    };
    const auto host = startHost(DeviceHost::parseOptions(args({ "--device", "tablet" })), [](RecordingApplicationDelegate &d) {
        d.window()->setRootViewController(kit::ViewController::create<Turnable>());
        d.window()->makeKeyAndVisible();
    });
    kit::Application *app = kit::Application::sharedApplication();
    // Right turns portrait into LandscapeLeft. Of the two left turns that follow, the first leads
    // back to portrait and the second on to LandscapeRight.
    QTest::keyClick(host->window(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(app->statusBarOrientation(), kit::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(host->window()->frame().size(), QSizeF(1024, 768));
    QTest::keyClick(host->window(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(host->window(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(app->statusBarOrientation(), kit::InterfaceOrientation::LandscapeRight);
    // Both landscapes measure 1024 x 768; an upright picture would be 768 x 1024.
    EXPECT_EQ(host->screenImage().size(), QSize(1024, 768));
}

struct ShotCase {
    const char *device;
    const char *orientation;
    // The expected size of the written file in pixels, after turning, and not in points:
    // "phone-retina" gives 640 x 960 where "phone" gives 320 x 480.
    QSize pixels;
    bool turnable { true }; // the first screen allows every orientation, else portrait only
};

// With turnable false it accepts portrait only. The host then starts upright whatever was asked
// for: the last case requests landscape-left and still expects 640 x 960.
struct ShotScreen : kit::ViewController {
    explicit ShotScreen(bool turnable) : turnable(turnable) { }
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation o) override
    {
        return turnable || o == kit::InterfaceOrientation::Portrait;
    }
    bool turnable;
};

void PrintTo(const ShotCase &c, std::ostream *out)
{
    *out << c.device << ' ' << c.orientation << (c.turnable ? "" : " portrait only");
}

// DeviceHostTest already derives from ::testing::Test. TestWithParam would bring in that base a
// second time, so only the parameter interface is added.
class DeviceHostScreenshotTest : public DeviceHostTest, public ::testing::WithParamInterface<ShotCase> { };

TEST_P(DeviceHostScreenshotTest, WritesAPictureOfTheSettledScreen)
{
    const QString path = dir.filePath(QStringLiteral("screen.png"));
    // The bytes from toUtf8() live until the end of this statement and args() copies them into
    // strings, so the bare pointer is valid for as long as it is read.
    const auto host = startHost(DeviceHost::parseOptions(args({ "--device", GetParam().device, "--orientation", GetParam().orientation, "--screenshot", path.toUtf8().constData() })),
        [turnable = GetParam().turnable](RecordingApplicationDelegate &d) {
            // A first screen made of kit views only.
            auto root = kit::ViewController::create<ShotScreen>(turnable);
            root->view()->setBackgroundColor(kit::Color::rgb(0, 81, 186));
            auto *label = new kit::Label(QRectF(10, 30, 200, 30));
            label->setText(QStringLiteral("League table"));
            root->view()->addSubview(label);
            d.window()->setRootViewController(root);
            d.window()->makeKeyAndVisible();
        });
    // The spy is attached after start() has returned, so it relies on finished() being emitted
    // later, from the event loop. Its first argument is 0 when the picture was written.
    QSignalSpy finished(host.get(), &DeviceHost::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.first().first().toInt(), 0);
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), GetParam().pixels);
    // The centre is clear of the label, which ends at y 60; even the lowest screen here, 320
    // points high, has its centre at 160.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 81, 186));
    // The first screen fills the turned screen to its far corner.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(0, 81, 186));
    // The label's white background, at the device's pixel scale.
    const double scale = kit::Device::currentDevice().screenScale();
    // Five points in from the label's corner. At scale 2, point (15, 35) is pixel (30, 70).
    EXPECT_EQ(shot.pixelColor(int(15 * scale), int(35 * scale)), QColor(Qt::white));
    // The status bar across the top is not the screen's colour.
    EXPECT_NE(shot.pixelColor(shot.width() / 2, int(10 * scale)), QColor(0, 81, 186));
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceHostScreenshotTest,
    ::testing::Values(ShotCase { "phone", "portrait", QSize(320, 480) }, ShotCase { "phone-retina", "portrait", QSize(640, 960) },
        ShotCase { "tablet", "landscape-right", QSize(1024, 768) }, ShotCase { "tablet", "landscape", QSize(1024, 768) },
        ShotCase { "tablet", "portrait", QSize(768, 1024) }, ShotCase { "phone", "landscape", QSize(480, 320) },
        ShotCase { "phone-retina", "landscape-left", QSize(640, 960), false }),
    [](const auto &info) {
        std::string name = std::string(info.param.device) + "_" + std::string(info.param.orientation)
            + (info.param.turnable ? "" : "_PortraitOnlyStartsUpright");
        // Test names may hold only letters, digits and underscores, so the hyphens have to go:
        // "phone-retina" and "landscape" give "phone_retina_landscape".
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A first screen that is still busy when it first shows: it loads from the
// server, then runs queued work of no delay, then an animation; only at the
// end of all three is its square green and on the right.
struct BusyScreen : kit::ViewController, kit::URLConnectionDelegate {
    explicit BusyScreen(const QString &address) : address(address) { }
    void viewDidLoad() override
    {
        view()->setBackgroundColor(kit::Color::whiteColor());
        // Starts at the left in red, so a picture taken too early differs from the final one in
        // both place and colour.
        square = new kit::View(QRectF(0, 100, 40, 40));
        square->setBackgroundColor(kit::Color::rgb(200, 0, 0));
        view()->addSubview(square);
        // Creating the connection is all it takes to start the transfer. It comes last because its
        // delegate method queues work on the square, which has to exist by then.
        connection = std::make_unique<kit::URLConnection>(kit::URLRequest(address), this);
    }
    void didFinishLoading(kit::URLConnection *) override { queueSteps(3); }
    // Posts itself to the event loop until nothing is left: queueSteps(3) leads to three queued
    // calls, run with 2, 1 and 0 left, and the last starts the animation. A step is posted only
    // while the one before it runs, so a host that emptied its queue once would still be too
    // early.
    void queueSteps(int left)
    {
        if (left > 0) {
            // The square is the receiver, so Qt drops a pending call if the view is destroyed
            // first.
            QMetaObject::invokeMethod(square, [this, left] { queueSteps(left - 1); }, Qt::QueuedConnection);
            return;
        }
        // The move belongs to the animation, but the colour is set in the second block, which runs
        // when the slide is over. Green therefore shows that the animation has ended, not merely
        // begun.
        kit::Animation::animate(0.3, [this] { square->setFrame(QRectF(200, 100, 40, 40)); },
            [this] { square->setBackgroundColor(kit::Color::rgb(0, 160, 0)); });
    }
    QString address;
    kit::View *square { nullptr };
    // Owned by the screen it reports to, so it goes when its delegate goes.
    std::unique_ptr<kit::URLConnection> connection;
};

TEST_F(DeviceHostTest, TheScreenshotWaitsForTransfersQueuedWorkAndAnimations)
{
    ServerFixture server;
    // The delay keeps the transfer open for a while after the screen first shows, when an early
    // picture would catch the red square.
    server->setReply("/slow", ScriptedReply { .body = "done", .delayMs = 300 });
    const QString path = dir.filePath(QStringLiteral("busy.png"));
    std::shared_ptr<BusyScreen> screen;
    const auto host = startHost(DeviceHost::parseOptions(args({ "--screenshot", path.toUtf8().constData() })), [&](RecordingApplicationDelegate &d) {
        screen = kit::ViewController::create<BusyScreen>(server.directUrl(QStringLiteral("/slow")));
        d.window()->setRootViewController(screen);
        d.window()->makeKeyAndVisible();
    });
    QSignalSpy finished(host.get(), &DeviceHost::finished);
    ASSERT_TRUE(finished.wait(10000));
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    // (220, 120) is the middle of the square where it ends, x 200 to 240. (20, 120) is the middle
    // of where it began, x 0 to 40.
    EXPECT_EQ(shot.pixelColor(220, 120), QColor(0, 160, 0)) << "the square, moved and turned green";
    EXPECT_EQ(shot.pixelColor(20, 120), QColor(Qt::white)) << "nothing left where the square began";
}

// A screen to script: a button counting taps, a text field, and a long
// scroll view below them.
struct ScriptedScreen : kit::ViewController {
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) override { return true; }
    void viewDidLoad() override
    {
        view()->setBackgroundColor(kit::Color::whiteColor());
        // Spans x 20 to 140 and y 40 to 80, so the tests tap its middle, (80, 60).
        button = new kit::Button(kit::Button::Type::RoundedRect, QRectF(20, 40, 120, 40));
        button->setTitle(QStringLiteral("Tap me"));
        button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control *) { ++taps; });
        view()->addSubview(button);
        field = new kit::TextField(QRectF(20, 100, 200, 30));
        view()->addSubview(field);
        // Covers y 150 to 450. With 2000 points of content in 300 points of height there are 1700
        // to scroll, so a drag of 200 is not cut short by the end.
        scroll = new kit::ScrollView(QRectF(0, 150, 320, 300));
        scroll->setContentSize(QSizeF(320, 2000));
        view()->addSubview(scroll);
    }
    int taps { 0 };
    kit::Button *button { nullptr };
    kit::TextField *field { nullptr };
    kit::ScrollView *scroll { nullptr };
};

class ScriptedCommands : public DeviceHostTest {
protected:
    void SetUp() override
    {
        // The launch callback runs within start(), so the screen is set by the time a test body
        // begins. No device or orientation is given, which means an upright phone.
        host = startHost(DeviceHost::parseOptions(args({})), [&](RecordingApplicationDelegate &d) {
            screen = kit::ViewController::create<ScriptedScreen>();
            d.window()->setRootViewController(screen);
            d.window()->makeKeyAndVisible();
        });
    }
    // Sends a command as the socket does and waits for its answer: "ok" or
    // the error.
    QString run(const QVariantMap &command)
    {
        // The optional tells "not answered yet" from an empty text, which means success. The
        // answer may come during the call or later from the event loop; after 10 seconds without
        // one the result is "no answer", so a silent host fails the test instead of hanging it.
        std::optional<QString> answer;
        host->handleCommand(command, [&](const QString &text) { answer = text.isEmpty() ? QStringLiteral("ok") : text; });
        EXPECT_TRUE(UIDriver::runUntil([&] { return answer.has_value(); }, 10000));
        return answer.value_or(QStringLiteral("no answer"));
    }
    // The values are taken by copy, so the name can be added to the map without touching the
    // caller's.
    static QVariantMap command(const char *name, QVariantMap values = {})
    {
        values.insert(QStringLiteral("command"), QString::fromLatin1(name));
        return values;
    }
    std::unique_ptr<DeviceHost> host;
    std::shared_ptr<ScriptedScreen> screen;
};

TEST_F(ScriptedCommands, TapDragAndTypeReachTheScreenAndAnswerWhenSettled)
{
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 80, 60 } } })), QStringLiteral("ok"));
    EXPECT_EQ(screen->taps, 1);

    // Up by 200 points: the content follows the finger and stays there.
    EXPECT_EQ(run(command("drag", { { QStringLiteral("from"), QVariantList { 160, 400 } }, { QStringLiteral("to"), QVariantList { 160, 200 } } })),
        QStringLiteral("ok"));
    // The offset matches the finger's path, 400 - 200, to within a point, and the view is at rest.
    // No flick is left over to carry the content further, so a script can count on the distance it
    // asked for.
    EXPECT_NEAR(screen->scroll->contentOffset().y(), 200, 1);
    EXPECT_FALSE(screen->scroll->isDragging());
    EXPECT_FALSE(screen->scroll->isDecelerating());

    // Text goes to whatever has the focus. Nothing has it yet, so typing is refused with an error;
    // the tap at (60, 115) lands inside the field, x 20 to 220 and y 100 to 130, and the same
    // command then works.
    EXPECT_EQ(run(command("type", { { QStringLiteral("text"), QStringLiteral("Goal") } })), QStringLiteral("no text field or text view is taking text"));
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 60, 115 } } })), QStringLiteral("ok"));
    EXPECT_TRUE(screen->field->isFirstResponder());
    EXPECT_EQ(run(command("type", { { QStringLiteral("text"), QStringLiteral("Goal!") } })), QStringLiteral("ok"));
    EXPECT_EQ(screen->field->text(), QStringLiteral("Goal!"));
}

// A drag whose view is detached under the finger (as a push or a pop does
// to the screen it covers) while the view lives on.
TEST_F(ScriptedCommands, AFingerWhoseViewLeavesTheWindowIsCancelled)
{
    struct Detacher : kit::ScrollViewDelegate {
        void scrollViewDidScroll(kit::ScrollView *view) override
        {
            // Detaches on the first scroll only. Later calls, including one caused by the removal
            // itself, must not take the view a second time.
            if (detached)
                return;
            // Taken over before the parent is cleared: a widget without a parent is deleted by
            // nobody else, and the guard above is already in force when setParent() runs.
            detached.reset(view);
            // Noted before the view leaves, as the mark that its offset must still match once the
            // drag is over.
            offsetWhenDetached = view->contentOffset().y();
            view->setParent(nullptr);
        }
        std::unique_ptr<kit::ScrollView> detached;
        double offsetWhenDetached { 0 };
    } detacher;
    screen->scroll->setScrollDelegate(&detacher);

    EXPECT_EQ(run(command("drag", { { QStringLiteral("from"), QVariantList { 160, 400 } }, { QStringLiteral("to"), QVariantList { 160, 200 } } })),
        QStringLiteral("ok"));
    ASSERT_TRUE(detacher.detached);
    // Nothing reached it once it had left: it stays where the finger left it.
    EXPECT_GT(detacher.offsetWhenDetached, 0);
    EXPECT_EQ(detacher.detached->contentOffset().y(), detacher.offsetWhenDetached);
    // The detacher owns the view and is also its delegate. Clearing the pointer keeps the view
    // from calling back into a detacher that is being destroyed.
    detacher.detached->setScrollDelegate(nullptr);

    // The app goes on taking commands.
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 80, 60 } } })), QStringLiteral("ok"));
    EXPECT_EQ(screen->taps, 1);
}

// Whatever a client sends, the app answers with an error and goes on.
TEST_F(ScriptedCommands, MalformedCommandsAnswerAnError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity get rows of their own because a bounds check made of comparisons can miss
    // NaN. The point at y 4000 is a proper number but off the screen, and 99 is a number but no
    // orientation. The last two rows have a list for a command name and no name at all.
    const QVariantMap commands[] = {
        command("tap"),
        command("tap", { { QStringLiteral("point"), QVariantList { nan, 10 } } }),
        command("tap", { { QStringLiteral("point"), QVariantList { 10, inf } } }),
        command("tap", { { QStringLiteral("point"), QVariantList { 10 } } }),
        command("tap", { { QStringLiteral("point"), QStringLiteral("10,10") } }),
        command("drag", { { QStringLiteral("from"), QVariantList { 160, 400 } } }),
        command("drag", { { QStringLiteral("from"), QVariantList { 160, 400 } }, { QStringLiteral("to"), QVariantList { -inf, 0 } } }),
        command("drag", { { QStringLiteral("from"), QVariantList { 160, 400 } }, { QStringLiteral("to"), QVariantList { 160, 4000 } } }),
        command("turn", { { QStringLiteral("orientation"), QStringLiteral("sideways") } }),
        command("turn", { { QStringLiteral("orientation"), 99 } }),
        command("screenshot"),
        command("type"),
        { { QStringLiteral("command"), QVariantList { 1, 2 } } },
        {},
    };
    for (const QVariantMap &c : commands) {
        const QString answer = run(c);
        EXPECT_NE(answer, QStringLiteral("ok")) << QJsonDocument(QJsonObject::fromVariantMap(c)).toJson().toStdString();
        // Silence would pass the check above, as "no answer" is not "ok" either, so it is ruled
        // out separately.
        EXPECT_NE(answer, QStringLiteral("no answer"));
    }
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 80, 60 } } })), QStringLiteral("ok"));
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ScriptedCommands, PointsAreDevicePointsOfTheCurrentOrientation)
{
    // The sizes and points below are those of the phone, 320 x 480 upright and 480 x 320 turned.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    EXPECT_EQ(run(command("turn", { { QStringLiteral("orientation"), int(kit::InterfaceOrientation::LandscapeLeft) } })), QStringLiteral("ok"));
    EXPECT_EQ(host->window()->frame().size(), QSizeF(480, 320));
    // Beyond the portrait width, inside the landscape one.
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 400, 300 } } })), QStringLiteral("ok"));
    // y 400 exists on the upright phone, but the turned screen ends at 320, so the point is judged
    // by the current orientation and refused.
    EXPECT_TRUE(run(command("tap", { { QStringLiteral("point"), QVariantList { 100, 400 } } })).contains(QStringLiteral("off the screen")));
    // The button keeps its frame through the turn. The taps at (400, 300) and (100, 400) missed
    // it, so this one makes the count 1.
    EXPECT_EQ(run(command("tap", { { QStringLiteral("point"), QVariantList { 80, 60 } } })), QStringLiteral("ok"));
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ScriptedCommands, AScreenshotIsWrittenOnceTheScreenHasSettled)
{
    // A slide still running when the command arrives.
    auto *marker = new kit::View(QRectF(0, 84, 40, 12));
    marker->setBackgroundColor(kit::Color::rgb(0, 0, 200));
    screen->view()->addSubview(marker);
    // animate() returns while the slide still has half a second to run, so the command below meets
    // a moving screen and has to wait for it.
    kit::Animation::animate(0.5, [&] { marker->setFrame(QRectF(260, 84, 40, 12)); });
    const QString path = dir.filePath(QStringLiteral("running.png"));
    EXPECT_EQ(run(command("screenshot", { { QStringLiteral("path"), path } })), QStringLiteral("ok"));
    const QImage shot(path);
    ASSERT_EQ(shot.size(), QSize(320, 480));
    // x 20 is the middle of the marker's first place and x 280 the middle of its last, 260 to 300.
    // A picture taken halfway would fail at least one of the two checks.
    EXPECT_EQ(shot.pixelColor(20, 90), QColor(Qt::white)) << "the marker has left";
    EXPECT_EQ(shot.pixelColor(280, 90), QColor(0, 0, 200)) << "and arrived";
    // Folders that do not exist are not created. The failed write comes back to the client as an
    // error text, not as "ok".
    EXPECT_TRUE(run(command("screenshot", { { QStringLiteral("path"), dir.filePath(QStringLiteral("no/such/folder.png")) } }))
                    .startsWith(QStringLiteral("could not write")));
}

} // namespace
