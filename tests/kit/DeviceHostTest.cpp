#include "RecordingApplicationDelegate.h"

#include "kit/sim/Application.h"
#include "kit/sim/ControlSocket.h"
#include "kit/sim/DeviceHost.h"
#include "kit/ui/Application.h"
#include "kit/ui/Device.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include "support/UIDriver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kit::DeviceHost;
using Command = DeviceHost::Options::Command;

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
    EXPECT_EQ(o.orientation, 3);
    EXPECT_EQ(o.screenshotPath, QStringLiteral("/tmp/s.png"));
    EXPECT_EQ(o.launchPayload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("123")));

    const DeviceHost::Options defaults = DeviceHost::parseOptions(args({ "-platform", "offscreen" }));
    EXPECT_TRUE(defaults.error.isEmpty());
    EXPECT_EQ(defaults.device, QStringLiteral("phone"));
    EXPECT_EQ(defaults.orientation, 1);
}

TEST(DeviceHostOptions, ReadsTheClientCommands)
{
    const struct { QStringList arguments; Command command; } cases[] = {
        { args({ "--send-push", R"({"acme1":"7"})" }), Command::SendPush },
        { args({ "--background" }), Command::Background },
        { args({ "--foreground" }), Command::Foreground },
    };
    for (const auto &c : cases) {
        const DeviceHost::Options o = DeviceHost::parseOptions(c.arguments);
        EXPECT_TRUE(o.error.isEmpty());
        EXPECT_EQ(o.command, c.command) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(DeviceHost::parseOptions(args({ "--send-push", R"({"acme1":"7"})" })).pushPayload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("7")));
}

TEST(DeviceHostOptions, RefusesArgumentsThatMakeNoSense)
{
    for (const QStringList &arguments : { args({ "--device", "watch" }), args({ "--device" }), args({ "--orientation", "sideways" }),
             args({ "--orientation", "5" }), args({ "--push", "[1,2]" }), args({ "--send-push", "not json" }), args({ "--screenshot" }) })
        EXPECT_FALSE(DeviceHost::parseOptions(arguments).error.isEmpty()) << arguments.join(QLatin1Char(' ')).toStdString();
}

class DeviceHostTest : public ::testing::Test {
protected:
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
        host->start([&]() {
            auto made = std::make_unique<RecordingApplicationDelegate>();
            made->onLaunch = onLaunch;
            delegate = made.get();
            return made;
        });
        return host;
    }

    RecordingApplicationDelegate *delegate { nullptr };
    QTemporaryDir dir;
};

TEST_F(DeviceHostTest, ALaunchPayloadReachesTheLaunchOptions)
{
    const auto host = startHost(DeviceHost::parseOptions(args({ "--push", R"({"aps":{"alert":"Goal"},"acme1":"123"})" })));
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->calls, (QStringList { QStringLiteral("didFinishLaunching"), QStringLiteral("didBecomeActive") }));
    const QVariantMap payload = delegate->launchOptions.value(kit::Application::launchOptionsRemoteNotificationKey()).toMap();
    EXPECT_EQ(payload.value(QStringLiteral("acme1")), QVariant(QStringLiteral("123")));
    EXPECT_EQ(payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")), QVariant(QStringLiteral("Goal")));
}

TEST_F(DeviceHostTest, ALaunchWithoutPayloadHasNoRemoteNotificationOption)
{
    const auto host = startHost(DeviceHost::parseOptions(args({})));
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
        auto answer = std::async(std::launch::async, [arguments] {
            QString text;
            return DeviceHost::sendCommand(DeviceHost::parseOptions(arguments), &text);
        });
        EXPECT_TRUE(UIDriver::runUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        return answer.get();
    };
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
    EXPECT_FALSE(host->handleCommand({ { QStringLiteral("command"), QStringLiteral("reboot") } }).isEmpty());
    EXPECT_FALSE(host->handleCommand({ { QStringLiteral("command"), QStringLiteral("push") }, { QStringLiteral("payload"), 5 } }).isEmpty());
    EXPECT_FALSE(delegate->calls.contains(QStringLiteral("didReceive")));
}

TEST_F(DeviceHostTest, ControlArrowsTurnTheDevice)
{
    struct Turnable : kit::ViewController {
        bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) override { return true; }
    };
    const auto host = startHost(DeviceHost::parseOptions(args({ "--device", "tablet" })), [](RecordingApplicationDelegate &d) {
        d.window()->setRootViewController(kit::ViewController::create<Turnable>());
        d.window()->makeKeyAndVisible();
    });
    kit::Application *app = kit::Application::sharedApplication();
    QTest::keyClick(host->window(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(app->statusBarOrientation(), kit::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(host->window()->frame().size(), QSizeF(1024, 768));
    QTest::keyClick(host->window(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(host->window(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(app->statusBarOrientation(), kit::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(host->screenImage().size(), QSize(1024, 768));
}

struct ShotCase {
    const char *device;
    const char *orientation;
    QSize pixels;
};

void PrintTo(const ShotCase &c, std::ostream *out)
{
    *out << c.device << ' ' << c.orientation;
}

class DeviceHostScreenshotTest : public DeviceHostTest, public ::testing::WithParamInterface<ShotCase> { };

TEST_P(DeviceHostScreenshotTest, WritesAPictureOfTheSettledScreen)
{
    const QString path = dir.filePath(QStringLiteral("screen.png"));
    const auto host = startHost(DeviceHost::parseOptions(args({ "--device", GetParam().device, "--orientation", GetParam().orientation, "--screenshot", path.toUtf8().constData() })),
        [](RecordingApplicationDelegate &d) {
            // A first screen made of kit views only.
            auto root = kit::ViewController::create<kit::ViewController>();
            root->view()->setBackgroundColor(kit::Color::rgb(0, 81, 186));
            auto *label = new kit::Label(QRectF(10, 30, 200, 30));
            label->setText(QStringLiteral("League table"));
            root->view()->addSubview(label);
            d.window()->setRootViewController(root);
            d.window()->makeKeyAndVisible();
        });
    QSignalSpy finished(host.get(), &DeviceHost::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.first().first().toInt(), 0);
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), GetParam().pixels);
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 81, 186));
    // The first screen fills the turned screen to its far corner.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(0, 81, 186));
    // The label's white background, at the device's pixel scale.
    const double scale = kit::Device::currentDevice().screenScale();
    EXPECT_EQ(shot.pixelColor(int(15 * scale), int(35 * scale)), QColor(Qt::white));
    // The status bar across the top is not the screen's colour.
    EXPECT_NE(shot.pixelColor(shot.width() / 2, int(10 * scale)), QColor(0, 81, 186));
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceHostScreenshotTest,
    ::testing::Values(ShotCase { "phone", "portrait", QSize(320, 480) }, ShotCase { "phone-retina", "portrait", QSize(640, 960) },
        ShotCase { "tablet", "landscape-right", QSize(1024, 768) }, ShotCase { "tablet", "landscape", QSize(1024, 768) },
        ShotCase { "tablet", "portrait", QSize(768, 1024) }),
    [](const auto &info) {
        std::string name = std::string(info.param.device) + "_" + std::string(info.param.orientation);
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
