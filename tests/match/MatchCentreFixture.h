#pragma once
// What the match-centre screen tests share: the sample server with a fixed
// clock at the app's address, the app delegate (alerts, network activity),
// a window with a navigation stack, and the UI driver.
#include "app/KaldoAppDelegate.h"
#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "match/matchHeaderController.h"

#include "server/SampleSeason.h"
#include "support/KaldoServerFixture.h"
#include "support/SeasonRecords.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TableViewController.h>
#include <kit/ui/Window.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

class MatchCentreFixture : public ::testing::Test {
protected:
    static constexpr const char *dataPath = "/app/football/tavrin.php/";

    void SetUp() override
    {
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        while (kit::AlertView *alert = driver.visibleAlert()) {
            (void)alert;
            driver.tapAlertButton(0);
        }
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }

    // Pushes a screen and waits until it is on top and its transition ended.
    void push(const std::shared_ptr<kit::ViewController> &screen)
    {
        startPush(screen);
        finishPush(screen);
    }
    // The push begun: the screen's view is loaded, its transition runs.
    void startPush(const std::shared_ptr<kit::ViewController> &screen) { navigation->pushViewController(screen, true); }
    void finishPush(const std::shared_ptr<kit::ViewController> &screen)
    {
        ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == screen.get() && screen->isViewOnScreen(); }, 5000));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    // Waits for the number of data-server requests of one task since the start.
    // The match's reply may come before a band screen's own and end its
    // loading while the table still shows the loading row: the screen has
    // loaded once its own reply has replaced that row.
    static bool waitForOwnReply(const matchHeaderController &screen, int timeoutMs = 5000)
    {
        return UIDriver::runUntil([&] { return !screen.isLoading() && !screen.showsLoadingRow(); }, timeoutMs);
    }
    bool waitForTasks(const QString &task, int count, int timeoutMs = 5000)
    {
        return UIDriver::runUntil([&] { return tasks(task) >= count; }, timeoutMs);
    }
    int tasks(const QString &task)
    {
        int n = 0;
        for (const RecordedRequest &request : server->http().requests())
            n += request.formValue(QStringLiteral("task")) == task ? 1 : 0;
        return n;
    }
    // The fixture as the server has it now, loaded as the app loads it.
    std::shared_ptr<Match> fetchMatch(const QString &matchId)
    {
        std::shared_ptr<Match> match = SeasonRecords::match(matchId);
        EXPECT_TRUE(match != nullptr);
        server->http().clearRequests();
        return match;
    }
    // A match of Corrowmere ("3", at home) and Kestrel Bay ("10") that holds
    // nothing else but its identifier.
    static Match clubsMatch(const QString &matchId)
    {
        Match match;
        match.match_id = matchId;
        match.team1 = VMModelObject::withFieldsDictionary<Team>(
            QVariantMap { { QStringLiteral("team_id"), QStringLiteral("3") }, { QStringLiteral("team_name"), QStringLiteral("Corrowmere") } });
        match.team2 = VMModelObject::withFieldsDictionary<Team>(
            QVariantMap { { QStringLiteral("team_id"), QStringLiteral("10") }, { QStringLiteral("team_name"), QStringLiteral("Kestrel Bay") } });
        return match;
    }
    // The server answers base + "", "@1x" or "@2x" + ".png" with a picture of
    // one colour, as it does for a remote photo or logo.
    void servePicture(const QByteArray &base, QRgb colour)
    {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        picture.save(&buffer, "PNG");
        for (const char *postfix : { "", "@1x", "@2x" })
            server->http().setReply(base + postfix + ".png", ScriptedReply { .status = 200, .body = png });
    }
    // The colour in the middle of a picture; 0 for none.
    static QRgb centreColour(const kit::Image &image)
    {
        const QImage pixels = image.toQImage();
        return pixels.isNull() ? QRgb(0) : pixels.pixel(pixels.width() / 2, pixels.height() / 2);
    }
    static QString text(const char *key) { return kit::Strings::localized(QString::fromLatin1(key)); }
    QString alertMessage() const
    {
        kit::AlertView *alert = driver.visibleAlert();
        return alert ? alert->message() : QString();
    }

    KaldoAppDelegate app;
    KaldoServerFixture server { SampleSeason::now() };
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
};

// A first load that fails, for the screens' failure tables: the transport
// fails (the connection alert shows) or the server refuses the task (no
// alert). Each case is named after the failure.
struct FailureCase {
    const char *name;
    TaskFault fault;
    bool alert;
    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }
};

inline auto failureCases()
{
    return ::testing::Values(FailureCase { "Transport", TaskFault { .status = 500 }, true },
        FailureCase { "Refused", TaskFault { .body = QByteArrayLiteral("{\"query\":0}") }, false });
}

inline std::string failureCaseName(const ::testing::TestParamInfo<FailureCase> &info)
{
    return info.param.name;
}
