// A fixture push through the simulated device: at launch (`kaldo --push`) and
// to the running app over its control socket, as the command-line client
// sends it. Either way the fixtures tab comes forward, popped to the
// calendar, with the match card of the pushed fixture on top.
#include "calendarControllerTestSupport.h"

#include "app/KaldoAppDelegate.h"
#include "app/mainController.h"
#include "league/Match.h"
#include "league/calendarController.h"
#include "match/matchController.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/sim/Application.h>
#include <kit/sim/DeviceHost.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/Window.h>

#include <future>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace calendarTesting;

namespace {

QStringList args(std::initializer_list<const char *> list)
{
    QStringList out { QStringLiteral("kaldo") };
    for (const char *a : list)
        out << QString::fromUtf8(a);
    return out;
}

class FixturePush : public ::testing::Test {
protected:
    void TearDown() override
    {
        host.reset();
        kit::Application::shared().resetForTesting();
    }

    void start(const QStringList &arguments)
    {
        host = std::make_unique<kit::DeviceHost>(kit::DeviceHost::parseOptions(arguments));
        host->start([] { return std::make_unique<KaldoAppDelegate>(); });
        tabs = static_cast<KaldoAppDelegate *>(host->delegate())->MainController()->tabBarController().get();
        fixtures = stack(1);
        calendar = dynamic_cast<calendarController *>(fixtures->viewControllers().front().get());
        ASSERT_NE(calendar, nullptr);
    }
    kit::NavigationController *stack(int tab) const
    {
        return dynamic_cast<kit::NavigationController *>(tabs->viewControllers().at(tab).get());
    }
    // The command-line client blocks, so it runs off the main loop.
    static bool send(const QStringList &arguments)
    {
        auto answer = std::async(std::launch::async, [arguments] {
            QString text;
            return kit::DeviceHost::sendCommand(kit::DeviceHost::parseOptions(arguments), &text);
        });
        if (!UIDriver::runUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000))
            return false;
        return answer.get();
    }
    // The fixtures tab is selected and shows exactly the calendar under a
    // match card for the fixture.
    bool showsCardFor(const QString &matchId) const
    {
        if (tabs->selectedIndex() != 1 || fixtures->viewControllers().size() != 2)
            return false;
        auto *card = topAs<matchController>(fixtures);
        return card && card->match()->match_id == matchId && card->isViewOnScreen() && !calendar->isViewOnScreen();
    }

    KaldoServerFixture server;
    std::unique_ptr<kit::DeviceHost> host;
    kit::TabBarController *tabs { nullptr };
    kit::NavigationController *fixtures { nullptr };
    calendarController *calendar { nullptr };
};

} // namespace

TEST_F(FixturePush, ALaunchFromANotificationOpensTheFixturesTabWithItsMatchCard)
{
    // Fixtures replies come late, so the card still holds what it was made from.
    TaskFault late;
    late.delayMs = 1500;
    server->setTaskFault(QStringLiteral("getFixtures"), late);
    start(args({ "--push", R"({"aps":{"alert":"Goal"},"acme1":"1234"})" }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return showsCardFor(QStringLiteral("1234")); }, 5000));
    // The card was made from the identifier alone and reloads the fixture by it.
    const Match &match = *topAs<matchController>(fixtures)->match();
    EXPECT_EQ(match.team1, nullptr);
    EXPECT_EQ(match.team2, nullptr);
    EXPECT_FALSE(match.date.has_value());
    EXPECT_TRUE(UIDriver::runUntil([&] { return taskBodies(server).contains(QStringLiteral("&task=getFixtures&id=1234")); }, 5000));
    // The calendar's view was built on the way and loads its week; its
    // request may reach the server after the card's.
    EXPECT_TRUE(calendar->isViewLoaded());
    EXPECT_TRUE(UIDriver::runUntil([&] { return taskBodies(server).contains(QStringLiteral("&task=getFixtures&week=1")); }, 5000));
}

TEST_F(FixturePush, APushOpenedWhileRunningPopsTheFixturesStackAndLeavesOtherTabsAlone)
{
    start(args({}));
    UIDriver driver { host->window() };
    // The fixtures stack holds the card of a fixture of week 1; the user is
    // three screens deep in the first tab.
    ASSERT_TRUE(driver.tapTab(tabs, 1));
    ASSERT_TRUE(waitUntilShown(fixtures, calendar));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !calendar->isLoading(); }, 5000));
    ASSERT_TRUE(driver.tapRow(calendar->tableView(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(waitUntilShown(fixtures, fixtures->topViewController()));
    ASSERT_NE(topAs<matchController>(fixtures), nullptr);
    ASSERT_NE(topAs<matchController>(fixtures)->match()->match_id, QStringLiteral("1234"));
    ASSERT_TRUE(driver.tapTab(tabs, 0));
    for (int i = 0; i < 2; ++i) {
        auto screen = kit::ViewController::create<kit::ViewController>();
        stack(0)->pushViewController(screen, true);
        ASSERT_TRUE(waitUntilShown(stack(0), screen.get()));
    }

    ASSERT_TRUE(send(args({ "--background" })));
    ASSERT_TRUE(send(args({ "--send-push", R"({"aps":{"alert":"Goal"},"acme1":"1234"})" })));
    ASSERT_TRUE(UIDriver::runUntil([&] { return showsCardFor(QStringLiteral("1234")); }, 5000));
    EXPECT_EQ(stack(0)->viewControllers().size(), 3u);

    // A second push replaces the card.
    ASSERT_TRUE(send(args({ "--background" })));
    ASSERT_TRUE(send(args({ "--send-push", R"({"aps":{"alert":"Goal"},"acme1":"88"})" })));
    ASSERT_TRUE(UIDriver::runUntil([&] { return showsCardFor(QStringLiteral("88")); }, 5000));
}

TEST_F(FixturePush, AnIdentifierThatIsNotTextOpensACardForAnEmptyIdentifier)
{
    start(args({}));
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(KaldoAppDelegate::pushWithFixtureNotificationName(), 1234);
    ASSERT_TRUE(UIDriver::runUntil([&] { return showsCardFor(QString()); }, 5000));
}
