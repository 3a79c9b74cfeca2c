#pragma once
// What the tests of the fixtures screens share: small fixtures replies, the
// task bodies the app sent, waits for a screen to have come on screen, and
// the fixture of the calendar tab on its stack.
#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "league/Team.h"
#include "league/calendarController.h"
#include "league/calendarFavoriteTeamsStorageHelper.h"

#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Window.h>

#include <QStringList>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace calendarTesting {

// Saturday 2026-05-02 12:00 UTC, and the next day at the same time.
constexpr qint64 saturdayNoon = 1777723200;
constexpr qint64 sundayNoon = saturdayNoon + 86400;

// One element of `fixtures`: clubs by identifier, each abbreviated as "C" and
// its identifier, so a row tells which fixture it shows.
inline QByteArray fixture(const char *matchId, const char *home, const char *away, qint64 kickOff, int week = 1)
{
    return QStringLiteral(R"({"match_id":"%1","match_week":%5,"match_time":%4,"match_status":"0",)"
                          R"("team_h":{"team_id":"%2","abbreviation":"C%2","team_alias":"arnsholm"},)"
                          R"("team_v":{"team_id":"%3","abbreviation":"C%3","team_alias":"brennock"}})")
        .arg(QLatin1String(matchId), QLatin1String(home), QLatin1String(away))
        .arg(kickOff)
        .arg(week)
        .toUtf8();
}

inline QByteArray fixturesReply(const QList<QByteArray> &fixtures)
{
    QByteArray list;
    for (const QByteArray &f : fixtures)
        list += (list.isEmpty() ? "" : ",") + f;
    return "{\"query\":1,\"fixtures\":[" + list + "]}";
}

// From now on the server answers every fixtures request with this body.
inline void answerFixtures(KaldoServerFixture &server, const QByteArray &body, int delayMs = 0)
{
    TaskFault fault;
    fault.body = body;
    fault.delayMs = delayMs;
    server->setTaskFault(QStringLiteral("getFixtures"), fault);
}

// Marks or unmarks a club in the favourites store, which lives as long as
// the test process.
inline void setStoredFavorite(const QString &teamId, bool favorite)
{
    Team team;
    team.team_id = teamId;
    calendarFavoriteTeamsStorageHelper::instance().setFavoriteTeam(team, favorite);
}

inline void clearStoredFavorites()
{
    for (const QString &id : calendarFavoriteTeamsStorageHelper::instance().favoriteTeamIdentifiers())
        setStoredFavorite(id, false);
}

// A reply that fails a load, and whether the screens alert for it: only a
// transport failure does.
struct FailedReply {
    const char *name;
    std::optional<int> status;
    QByteArray body;
    bool alert;
};
inline const FailedReply failedReplies[] = {
    { "transport", 500, {}, true },
    { "refused", std::nullopt, R"({"query":0})", false },
};

inline TaskFault faultOf(const FailedReply &reply, int delayMs = 0)
{
    TaskFault fault;
    fault.status = reply.status;
    if (!reply.body.isEmpty())
        fault.body = reply.body;
    fault.delayMs = delayMs;
    return fault;
}

// Whether an alert was on screen; it is dismissed.
inline bool dismissAlert()
{
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    if (alert)
        alert->dismissWithClickedButtonIndex(0, false);
    return alert != nullptr;
}

// Every task the server was sent, each without the common parameters.
inline QStringList taskBodies(KaldoServerFixture &server)
{
    QStringList bodies;
    const auto requests = server->http().requests();
    for (const auto &request : requests) {
        const QString body = QString::fromUtf8(request.body);
        if (body.startsWith(QStringLiteral("&task=")))
            bodies << body.left(body.indexOf(QStringLiteral("&udid=")));
    }
    return bodies;
}

// Until the screen is the top of the stack and shown: its push, with its
// animation, has ended.
inline bool waitUntilShown(kit::NavigationController *navigation, kit::ViewController *screen, int timeoutMs = 3000)
{
    return UIDriver::runUntil([&] {
        if (navigation->topViewController() != screen || !screen->isViewOnScreen())
            return false;
        const auto stack = navigation->viewControllers();
        return stack.size() < 2 || !stack.at(stack.size() - 2)->isViewOnScreen();
    }, timeoutMs);
}

// Until the popped screen has left the screen and the one under it shows:
// the pop, with its animation, has ended.
inline bool waitUntilPopped(kit::NavigationController *navigation, kit::ViewController *popped, int timeoutMs = 3000)
{
    return UIDriver::runUntil([&] {
        kit::ViewController *top = navigation->topViewController();
        return top && top != popped && top->isViewOnScreen() && !popped->isViewOnScreen();
    }, timeoutMs);
}

template <class T>
T *topAs(kit::NavigationController *navigation)
{
    return dynamic_cast<T *>(navigation->topViewController());
}

// The calendar tab on its navigation stack, not shown yet, against the
// sample server: no stored week, no favourite club, days in UTC; after the
// test no alert is left and the device is a portrait phone again.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        KaldoAppDelegate::sharedUserDefaults().remove(NSDefaultsWeekNumberKey);
        kit::Dates::setTimeZoneForTesting(QTimeZone::utc());
        clearStoredFavorites();
    }
    void TearDown() override
    {
        dismissAlert();
        kit::Dates::setTimeZoneForTesting(QTimeZone());
        kit::Application::sharedApplication()->setInterfaceOrientation(kit::InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
        KaldoAppDelegate::sharedUserDefaults().remove(NSDefaultsWeekNumberKey);
        clearStoredFavorites();
    }

    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<calendarController> calendar = kit::ViewController::create<calendarController>();
    std::shared_ptr<kit::NavigationController> navigation = std::make_shared<kit::NavigationController>(calendar);
};

} // namespace calendarTesting
