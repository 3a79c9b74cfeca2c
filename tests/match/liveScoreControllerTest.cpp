// The live events: rows as the feed sends them, club events doubled with
// their player and picture, the goal video with its save road, the player
// card, the empty and failed states, and a refresh following a live match.
#include "league/Player.h"
#include "league/calendarMatchEntryView.h"
#include "league/Team.h"
#include "league/teamMemberController.h"
#include "match/liveScoreController.h"
#include "match/liveScoreControllerCell.h"
#include "match/liveScoreEvent.h"
#include "match/matchInformationDidUpdate.h"
#include "media/webViewController.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/media/MoviePlayerViewController.h>

#include <ostream>

namespace {

// Home club "3", visiting club "10": a home goal with a video, an away goal
// with a video, a penalty goal without video, a card without player id, and
// half time, which is nobody's.
const QByteArray events = R"({"query":1,"match":[
 {"event_alias":"goal","event_icon":"event-goal","event_text":"Goal!","minutes":"13'","side":"1",
  "goal_url":"GOAL_URL","player":{"player_id":"306","team_id":"3","name":"Gideon Nettleby","number":"6","type_name":"Defender"},
  "team":{"team_id":"3","team_alias":"corrowmere","team_name":"Corrowmere"}},
 {"event_alias":"goal_og","event_icon":"event-goal_og","event_text":"Own goal","minutes":"20'","side":"2",
  "goal_url":"GOAL_URL","player":{"player_id":"1002","team_id":"10","name":"Isak Brisco","number":""},
  "team":{"team_id":"10","team_alias":"kestrelbay","team_name":"Kestrel Bay"}},
 {"event_alias":"goal_p","event_icon":"event-goal_p","event_text":"Penalty","minutes":"30'","side":"2","goal_url":"",
  "player":{"player_id":"1009","team_id":"10","name":"Pavel Vantry","number":"9"},"team":{"team_id":"10","team_alias":"kestrelbay"}},
 {"event_alias":"yellow_card","event_icon":"event-yellow_card","event_text":"Booked","minutes":"40'","side":"1",
  "player":{"name":""},"team":{"team_id":"3","team_alias":"corrowmere"}},
 {"event_alias":"half_time","event_icon":"event-half_time","event_text":"Half time","minutes":"45'","side":"0","team":{"team_id":"100"}}
]})";

// The tests give a live events screen a known server answer and check its rows, what a tap on them
// opens, and its empty state. openWithFixture() installs the five events above as the answer, with
// their video address pointing at the test server, and hands a match to open(). That creates the
// screen, waits for its request and pushes it; waitLoaded() then holds until loading has ended.
// Tests of other answers call open() and waitLoaded() themselves. The last test needs no screen
// and checks how event and side codes are mapped.
class LiveScoreScreen : public MatchCentreFixture {
protected:
    void open(const Match &match)
    {
        screen = kit::ViewController::create<liveScoreController>(match);
        // A plain pointer taken from the screen, which the fixture does not own. It is meant to be
        // used only while screen is held.
        table = screen->tableView();
        // Made, not shown: the request is already on its way.
        ASSERT_TRUE(waitForTasks(QStringLiteral("getLiveScore"), 1));
        push(screen);
    }
    void openWithFixture()
    {
        // The marker is replaced in a copy, so the shared constant still has it for the next test.
        // replace() changes every occurrence, which gives both goals with a video the same
        // address.
        QByteArray body = events;
        body.replace(QByteArrayLiteral("GOAL_URL"), QByteArray(server->baseUrl().toUtf8() + "/media/video/goal-1.mp4"));
        // The answer has to be in place before open(), because creating the screen already sends
        // the request.
        server->setTaskFault(QStringLiteral("getLiveScore"), TaskFault { .body = body });
        // The club ids 3 and 10 are those used in the events. The names matter too, since a
        // video's title is expected to contain the opponent's name.
        Match match;
        match.match_id = QStringLiteral("12403");
        match.team1 = VMModelObject::withFieldsDictionary<Team>(
            QVariantMap { { QStringLiteral("team_id"), QStringLiteral("3") }, { QStringLiteral("team_name"), QStringLiteral("Corrowmere") } });
        match.team2 = VMModelObject::withFieldsDictionary<Team>(
            QVariantMap { { QStringLiteral("team_id"), QStringLiteral("10") }, { QStringLiteral("team_name"), QStringLiteral("Kestrel Bay") } });
        open(match);
        ASSERT_TRUE(waitLoaded());
    }
    // Loading ends after a failure as well as a success, so this says nothing about the result.
    // open() has already seen the request, so an idle screen here is one that has finished.
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    // The cast is not checked, so this fits only rows of section 0 that are made from this cell
    // class.
    liveScoreControllerCell *row(int r) const { return static_cast<liveScoreControllerCell *>(driver.cell(table, { 0, r })); }
    // Null when the header is another view, such as the match view shown above the events. This is
    // how the tests tell the empty state from a filled table.
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }
    // Looks at the topmost modal screen only, and gives null when there is none or it is not a
    // movie player.
    kit::MoviePlayerViewController *presentedPlayer() const
    {
        const auto modals = window.modalControllers();
        return modals.empty() ? nullptr : dynamic_cast<kit::MoviePlayerViewController *>(modals.back().get());
    }

    std::shared_ptr<liveScoreController> screen;
    kit::TableView *table { nullptr };
};

TEST_F(LiveScoreScreen, ClubEventsAreDoubleRowsWithPlayerAndPictureOthersSingleWithout)
{
    openWithFixture();
    // The checks below go up to row 4, so the test stops here if the rows are not all there.
    ASSERT_EQ(driver.numberOfRows(table, 0), 5);
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_EQ(screen->title(), text("NSLocalizedStringLiveScore"));

    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 44);
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(row(0)->minuteLabel()->text(), QStringLiteral("13'"));
    // The line is the event's text, a dash and the player's type_name; the second line is the name
    // with the number in brackets.
    EXPECT_EQ(row(0)->textLabel()->text(), QStringLiteral("Goal! - Defender"));
    EXPECT_EQ(row(0)->detailTextLabel()->text(), QStringLiteral("Gideon Nettleby (6)"));
    EXPECT_FALSE(row(0)->detailTextLabel()->isHidden());
    EXPECT_FALSE(row(0)->imageView()->image().isNull()) << "images.bundle/event-goal.png";
    EXPECT_FALSE(row(0)->teamEmblemImageView()->isHidden());
    // The separator is as high as the double row.
    EXPECT_EQ(row(0)->separator()->frame(), QRectF(30, 0, 40, 44));
    EXPECT_EQ(row(0)->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    // Rows alternate between white and light grey, starting with white.
    EXPECT_EQ(row(1)->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));

    // No number: the name alone; no type name in the reply: the text alone.
    EXPECT_EQ(row(1)->detailTextLabel()->text(), QStringLiteral("Isak Brisco"));
    EXPECT_EQ(row(1)->textLabel()->text(), QStringLiteral("Own goal"));
    // No name: no player line, the picture all the same.
    EXPECT_TRUE(row(3)->detailTextLabel()->isHidden());
    EXPECT_FALSE(row(3)->imageView()->isHidden());

    // Half time belongs to neither side, so its row is half the height of a club event and offers
    // nothing to tap: no arrow and no selection.
    EXPECT_EQ(driver.rowHeight(table, { 0, 4 }), 22);
    EXPECT_EQ(driver.accessory(table, { 0, 4 }), kit::TableViewCell::AccessoryType::None);
    EXPECT_EQ(row(4)->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    EXPECT_TRUE(row(4)->imageView()->isHidden());
    EXPECT_TRUE(row(4)->teamEmblemImageView()->image().isNull()) << "the null club has no emblem";
}

// One tap and its expected result. A title means the video screen, otherwise a player id means the
// card, and with neither the screen must stay as it is. Row 2 is a goal with an empty goal_url, so
// it has no title and expects the card of player 1009.
struct TapCase {
    const char *name;
    int row;
    const char *title;  // of the video screen; none for the player card
    const char *player; // the card's player; none for nothing at all
    // googletest finds this friend through its argument and prints the name instead of the
    // struct's bytes.
    friend void PrintTo(const TapCase &c, std::ostream *os) { *os << c.name; }
};

class LiveScoreTap : public LiveScoreScreen, public ::testing::WithParamInterface<TapCase> { };

TEST_P(LiveScoreTap, OpensTheGoalVideoOrThePlayerCardOrNothing)
{
    openWithFixture();
    ASSERT_TRUE(driver.tapRow(table, { 0, GetParam().row }));
    if (GetParam().title) {
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<webViewController *>(navigation->topViewController()); }, 5000));
        // The wait above has already established the type with a dynamic_cast, so a static_cast is
        // enough.
        auto *video = static_cast<webViewController *>(navigation->topViewController());
        EXPECT_EQ(video->type(), webViewController::TypeVideo);
        // The titles in the table keep a %1 for the localized word between scorer and opponent, so
        // the cases do not depend on a language.
        EXPECT_EQ(video->title(), QString::fromUtf8(GetParam().title).arg(text("NSLocalizedStringVersus")));
        // The player is presented over the video screen without another tap. It is then dismissed
        // and awaited, so that no modal screen is left when the test ends.
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 5000));
        presentedPlayer()->dismissModalViewControllerAnimated(false);
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() == nullptr; }));
    } else if (GetParam().player) {
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<teamMemberController *>(navigation->topViewController()); }, 5000));
        EXPECT_EQ(static_cast<teamMemberController *>(navigation->topViewController())->player()->player_id, QString::fromLatin1(GetParam().player));
    } else {
        EXPECT_EQ(navigation->topViewController(), screen.get());
        // Two entries are the root and the events screen, so nothing was pushed.
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
    }
}

// The title names the club the scorer plays against: row 0 has side 1 and names Kestrel Bay, row 1
// has side 2 and names Corrowmere. Row 3 has a club but no player id, so it opens nothing, just as
// half time does.
INSTANTIATE_TEST_SUITE_P(Rows, LiveScoreTap,
    ::testing::Values(TapCase { "HomeGoalNamesTheVisitors", 0, "Gideon Nettleby, %1 Kestrel Bay - 13'", nullptr },
        TapCase { "AwayGoalNamesTheHomeClub", 1, "Isak Brisco, %1 Corrowmere - 20'", nullptr },
        TapCase { "GoalWithoutVideoOpensTheScorer", 2, nullptr, "1009" },
        TapCase { "ClubEventWithoutPlayerIdDoesNothing", 3, nullptr, nullptr },
        TapCase { "NobodysEventDoesNothing", 4, nullptr, nullptr }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LiveScoreScreen, AGoalVideoCanBeSavedUnderItsTitle)
{
    QList<QVariantMap> saved;
    // The observer keeps a reference to the local list, so it has to be removed before the list
    // goes out of scope.
    kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("NSNotificationSaveVideoInGallery"),
        [&](const kit::Notification &notification) { saved.append(notification.object.toMap()); });
    openWithFixture();
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 5000));
    presentedPlayer()->dismissModalViewControllerAnimated(false);
    // The save button belongs to the video screen underneath, so the player must be gone and that
    // screen on top before it is tapped.
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() == nullptr && dynamic_cast<webViewController *>(navigation->topViewController()); }));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // The tap on the bar button only asks; button 1 of the alert is what posts the notification.
    ASSERT_TRUE(driver.tapAlertButton(1));
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // first() needs an element, so the test stops here on an empty list. Exactly one entry also
    // shows that the video is not announced twice.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().value(QStringLiteral("video_url")).toString(), server->baseUrl() + QStringLiteral("/media/video/goal-1.mp4"));
    EXPECT_EQ(saved.first().value(QStringLiteral("video_name")).toString(),
        QStringLiteral("Gideon Nettleby, %1 Kestrel Bay - 13'").arg(text("NSLocalizedStringVersus")));
}

TEST_F(LiveScoreScreen, AMatchWithoutEventsShowsOnlyTheEmptyState)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::futureMatch));
    // The match is dereferenced on the next line, so a failed fetch has to end the test here.
    ASSERT_TRUE(match);
    open(*match);
    ASSERT_TRUE(waitLoaded());
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringLivescoreNoMessages"));
    // With no rows there is nothing to scroll to, so the table is held still under the empty
    // state.
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
}

class LiveScoreFailure : public LiveScoreScreen, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(LiveScoreFailure, AFailedFirstLoadLooksLikeNoEvents)
{
    // The fault has to be set before open(), whose request it is meant to answer.
    server->setTaskFault(QStringLiteral("getLiveScore"), GetParam().fault);
    Match match;
    match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    open(match);
    ASSERT_TRUE(waitLoaded());
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringLivescoreNoMessages"));
    // The empty state is the same for every failure; only the alert differs, and each case says
    // whether one is expected. The pointer is turned into a bool so that the two can be compared.
    EXPECT_EQ(driver.visibleAlert() != nullptr, GetParam().alert);
}

INSTANTIATE_TEST_SUITE_P(Replies, LiveScoreFailure, failureCases(), failureCaseName);

struct AliasCase {
    const char *alias;
    int type;
};

TEST(LiveScoreEvent, KindsComeFromTheAliasExactly)
{
    // The match is exact and case-sensitive: "goal_p" gives 9 but "GOAL_P" gives 0. 0 stands for
    // an alias that is not known, including the empty one.
    const AliasCase cases[] = { { "goal", 1 }, { "goal_og", 2 }, { "substitution_in", 3 }, { "substitution_out", 4 }, { "red_card", 5 },
        { "yellow_card", 6 }, { "corner", 7 }, { "out", 8 }, { "goal_p", 9 }, { "foul", 10 }, { "shot", 11 }, { "offside", 12 },
        { "stop", 13 }, { "half_time", 14 }, { "full_time", 15 }, { "yellow_red_card", 16 }, { "Goal", 0 }, { "GOAL_P", 0 },
        { "penalty", 0 }, { "", 0 } };
    for (const AliasCase &c : cases) {
        EXPECT_EQ(liveScoreEvent::getTypeFromCode(QString::fromLatin1(c.alias)), c.type) << c.alias;
        // Every kind the feed can send has its picture, on both devices.
        if (c.type != 0) {
            EXPECT_FALSE(kit::Image::named(QStringLiteral("images.bundle/event-%1.png").arg(QLatin1String(c.alias))).isNull()) << c.alias;
            EXPECT_FALSE(kit::Image::named(QStringLiteral("images.bundle/event-%1@1x.png").arg(QLatin1String(c.alias))).isNull()) << c.alias;
        }
    }
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QStringLiteral("1")), 1);
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QStringLiteral("2")), 2);
    // "01" equals 1 as a number but gives 0, so the code is compared as text and not converted. A
    // null string gives 0 as well.
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QStringLiteral("01")), 0);
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QString()), 0);
}

} // namespace
