// A screen opened and then turned shows what the same screen shows when it
// is opened in the new orientation: the media screens, the club screens'
// headers, the empty states and the save offer, the comment screens, and the
// lists turned while another screen covered them (the fixtures under the
// favourites picker, the others under a screen pushed over them). Each case
// is opened twice on a tablet, in fresh windows, and the two screens' views
// are compared.
#include "app/KaldoAppDelegate.h"
#include "league/Match.h"
#include "league/Player.h"
#include "league/Team.h"
#include "league/calendarController.h"
#include "league/mapKitController.h"
#include "league/teamCalendarController.h"
#include "league/teamFormController.h"
#include "league/teamMemberController.h"
#include "league/teamMemberGoalsController.h"
#include "league/teamStadiumController.h"
#include "league/teamsRankController.h"
#include "match/Channel.h"
#include "match/Comment.h"
#include "match/channelsController.h"
#include "match/chatController.h"
#include "match/chatMessageController.h"
#include "match/chatNewMessageController.h"
#include "match/liveScoreController.h"
#include "match/matchCommentsController.h"
#include "match/satellitesController.h"
#include "media/iPhoneStreamingPlayerViewController.h"
#include "media/image.h"
#include "media/videoDownloadsController.h"
#include "media/webViewController.h"

#include "server/SampleSeason.h"
#include "support/KaldoServerFixture.h"
#include "support/SeasonRecords.h"
#include "support/UIDriver.h"

#include <kit/media/MoviePlayerViewController.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

namespace {

using kit::InterfaceOrientation;

// The screen under the one tested: it turns whichever way the device does.
class TurningRoot : public kit::ViewController {
public:
    // Also the class of the screen pushOver lays on top, which must let the device turn as well.
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return true; }
};

// What the cases open, as the app loads it from the sample server.
struct Season {
    // Filled in SetUp before a case is made. The make functions dereference these pointers without
    // a check, so SetUp stops the test if one is null.
    std::shared_ptr<Team> club;
    std::shared_ptr<Match> futureMatch;
    std::shared_ptr<Match> finishedMatch;
    // Holds the running server's own address, known only once the fixture exists, so it cannot be
    // written into the static table of cases.
    QString goalVideo;
};

// One window with a stack, in which a case opens its screen.
struct Stage {
    // The members are initialised before this body runs, so the navigation controller already has
    // its root when the window takes it.
    Stage()
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    // Being top of the stack is not enough, as that may be true while the push or pop is still
    // sliding; the view must be on screen and the animations over. Each of the two waits has its
    // own five seconds, and the second is skipped if the first fails.
    bool showOnTop(const std::shared_ptr<kit::ViewController> &screen) const
    {
        return UIDriver::runUntil([&] { return navigation->topViewController() == screen.get() && screen->isViewOnScreen(); }, 5000)
            && UIDriver::waitForAnimations(5000);
    }

    // Declared before the driver, which is built with its address.
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::NavigationController> navigation { kit::ViewController::create<kit::NavigationController>(
        kit::ViewController::create<TurningRoot>()) };
};

// Filled by position in turnCases, so the order of the fields is part of the table's format. The
// functions make and ready are called unconditionally and must be set, since calling an empty
// std::function throws. The other three may be empty and are tested first.
struct TurnCase {
    const char *name;
    // Makes the screen; the stage pushes it.
    std::function<std::shared_ptr<kit::ViewController>(const Season &)> make;
    // True once the screen shows what it has to show.
    std::function<bool(kit::ViewController *)> ready;
    // What a person does next before the screen is looked at.
    std::function<void(kit::ViewController *)> settle;
    // The screen covered while the device turns, and uncovered after.
    std::function<void(Stage &, kit::ViewController *)> cover;
    // Brings the screen back on top after the turn; the test then waits for that with showOnTop.
    std::function<void(Stage &, kit::ViewController *)> uncover;
};

// Found by GoogleTest through the type's namespace. Without it a failing case would be printed as
// raw bytes, not by name.
void PrintTo(const TurnCase &c, std::ostream *os)
{
    *os << c.name;
}

// For screens with no loading state to wait for. The field may not stay empty, and open still
// waits for the push and its animations.
bool always(kit::ViewController *)
{
    return true;
}

// The goal video plays over the screen first.
bool playerShown(kit::ViewController *screen)
{
    // The cast gives null both when nothing is presented and when another kind of screen is, so
    // the wait goes on until the player itself is up.
    return std::dynamic_pointer_cast<kit::MoviePlayerViewController>(screen->modalViewController()) != nullptr;
}

// Closed, the player leaves the offer to save the video.
void closePlayer(kit::ViewController *screen)
{
    // Runs as the settle step, after the wait on playerShown. The player's closing is waited for
    // by open, so the layout is read without it.
    std::dynamic_pointer_cast<kit::MoviePlayerViewController>(screen->modalViewController())->done();
}

// A person opens a row (another screen slides over this one), turns the
// device there and comes back.
void pushOver(Stage &stage, kit::ViewController *)
{
    // Animated, as in use; the test waits for the slide to end before it turns the device, so the
    // case's screen is fully covered by then.
    stage.navigation->pushViewController(kit::ViewController::create<TurningRoot>(), true);
}

// Pops whatever is on top of the stack: the screen from pushOver, or the favourites picker in the
// fixtures case.
void comeBack(Stage &stage, kit::ViewController *)
{
    stage.navigation->popViewControllerAnimated(true);
}

// Ready once the list's own reply has come.
template <class Screen>
bool loaded(kit::ViewController *screen)
{
    // The cast is unchecked, so Screen must be the class that the case's make function creates.
    return !static_cast<Screen *>(screen)->isLoading();
}

// Takes the club's own team_id, so player and club agree whatever club SetUp loaded.
std::shared_ptr<Player> scorer(const Season &s)
{
    auto player = std::make_shared<Player>();
    player->player_id = QStringLiteral("109");
    player->team_id = s.club->team_id;
    player->name = QStringLiteral("Corin Vale");
    return player;
}

// The comment is built here from fixed fields, with the author and the author's team as nested
// dictionaries, so there is no reply to wait for and both windows lay out the same text.
std::shared_ptr<kit::ViewController> commentMessage(const Season &s)
{
    const QVariantMap author { { QStringLiteral("username"), QStringLiteral("Harbour Fan") },
        { QStringLiteral("team"), QVariantMap { { QStringLiteral("team_id"), QStringLiteral("7") }, { QStringLiteral("team_name"), QStringLiteral("Harbour") } } } };
    const auto comment = VMModelObject::withFieldsDictionary<Comment>(QVariantMap {
        { QStringLiteral("comment_id"), QStringLiteral("31") },
        { QStringLiteral("comment"), QStringLiteral("What a second half: two goals and a save on the line.") },
        { QStringLiteral("user"), author },
    });
    return kit::ViewController::create<chatMessageController>(comment, s.finishedMatch, s.club);
}

std::shared_ptr<kit::ViewController> commentComposer(const Season &s)
{
    auto composer = kit::ViewController::create<chatNewMessageController>(s.finishedMatch, s.club);
    // Set before the stage pushes the screen, so the draft is there from the first layout and in
    // both windows alike.
    composer->setText(QStringLiteral("Harbour Fan, "));
    return composer;
}

// Takes a Season it does not need, to fit the signature of make.
std::shared_ptr<kit::ViewController> satellites(const Season &)
{
    return kit::ViewController::create<satellitesController>(VMModelObject::withFieldsDictionary<Channel>(
        QVariantMap { { QStringLiteral("channel_alias"), QStringLiteral("goalcast") }, { QStringLiteral("channel_name"), QStringLiteral("Goalcast HD") } }));
}

// Built before any test runs, when there is no server yet; that is why the entries hold functions
// taking a Season and not finished screens. After the name come make, ready, settle, cover and
// uncover. Where a screen appears twice, as CommentBoard and CommentBoardCovered, the first turns
// in view and the second under another screen. Names become part of test names, so they must be
// unique and free of blanks.
const TurnCase turnCases[] = {
    { "Anthem",
        [](const Season &s) { return kit::ViewController::create<iPhoneStreamingPlayerViewController>(s.club->team_hymn, s.club->hymn_text); },
        always, {}, {}, {} },
    { "PreviewPage", [](const Season &) { return webViewController::initWithHTML(QStringLiteral("<h1>Preview</h1><p>Both sides at full strength.</p>")); },
        always, {}, {}, {} },
    { "TeamPhoto", [](const Season &s) { return kit::ViewController::create<image>(s.club->image_team); },
        [](kit::ViewController *screen) { return !static_cast<image *>(screen)->picture()->image().isNull(); }, {}, {}, {} },
    { "Map",
        [](const Season &s) {
            const kit::LocationCoordinate2D where { s.club->stadium_coordinates.latitude, s.club->stadium_coordinates.longitude };
            return kit::ViewController::create<mapKitController>(where, s.club->team_name, s.club->stadium_name);
        },
        always, {}, {}, {} },
    { "PlayerCard",
        [](const Season &s) {
            // Only the two ids are given here, and the case is ready once the card is no longer
            // loading.
            auto player = std::make_shared<Player>();
            player->player_id = QStringLiteral("109");
            player->team_id = s.club->team_id;
            return kit::ViewController::create<teamMemberController>(player);
        },
        [](kit::ViewController *screen) { return !static_cast<teamMemberController *>(screen)->isLoading(); }, {}, {}, {} },
    { "Stadium", [](const Season &s) { return kit::ViewController::create<teamStadiumController>(s.club); }, always, {}, {}, {} },
    { "Kits", [](const Season &s) { return kit::ViewController::create<teamFormController>(s.club); }, always, {}, {}, {} },
    { "FutureMatchLive", [](const Season &s) { return kit::ViewController::create<liveScoreController>(*s.futureMatch); },
        [](kit::ViewController *screen) { auto *live = static_cast<liveScoreController *>(screen); return !live->isLoading() && !live->showsLoadingRow(); }, {}, {}, {} },
    { "GoalVideoSaveOffer", [](const Season &s) { return webViewController::initWithLink(s.goalVideo); }, playerShown, closePlayer, {}, {} },
    { "EmptyFanForum",
        [](const Season &) {
            auto forum = webViewController::initWithLink(QString());
            forum->setType(webViewController::TypeNews);
            return forum;
        },
        always, {}, {}, {} },
    { "FixturesUnderTheFavouritesPicker", [](const Season &) { return kit::ViewController::create<calendarController>(); },
        [](kit::ViewController *screen) { return !static_cast<calendarController *>(screen)->isLoading(); }, {},
        [](Stage &, kit::ViewController *screen) { static_cast<calendarController *>(screen)->leftBarButtonItemDidPress(); }, comeBack },
    { "CommentBoard", [](const Season &s) { return kit::ViewController::create<chatController>(s.finishedMatch, s.club); }, loaded<chatController>,
        {}, {}, {} },
    { "CommentBoardCovered", [](const Season &s) { return kit::ViewController::create<chatController>(s.finishedMatch, s.club); },
        loaded<chatController>, {}, pushOver, comeBack },
    { "CommentMessage", commentMessage, always, {}, {}, {} },
    { "CommentMessageCovered", commentMessage, always, {}, pushOver, comeBack },
    { "CommentComposer", commentComposer, always, {}, {}, {} },
    { "CommentComposerCovered", commentComposer, always, {}, pushOver, comeBack },
    { "LeagueTable", [](const Season &) { return kit::ViewController::create<teamsRankController>(); }, loaded<teamsRankController>, {}, {}, {} },
    { "LeagueTableCovered", [](const Season &) { return kit::ViewController::create<teamsRankController>(); }, loaded<teamsRankController>, {},
        pushOver, comeBack },
    { "ClubFixturesCovered", [](const Season &s) { return kit::ViewController::create<teamCalendarController>(*s.club); },
        loaded<teamCalendarController>, {}, pushOver, comeBack },
    { "GoalsCovered", [](const Season &s) { return kit::ViewController::create<teamMemberGoalsController>(scorer(s)); },
        loaded<teamMemberGoalsController>, {}, pushOver, comeBack },
    { "NoChannelsCovered", [](const Season &s) { return kit::ViewController::create<channelsController>(*s.futureMatch); },
        loaded<channelsController>, {}, pushOver, comeBack },
    { "SatellitesCovered", satellites, loaded<satellitesController>, {}, pushOver, comeBack },
    { "DownloadsCovered", [](const Season &) { return kit::ViewController::create<videoDownloadsController>(); }, always, {}, pushOver,
        comeBack },
    { "CommentaryCovered", [](const Season &s) { return kit::ViewController::create<matchCommentsController>(*s.finishedMatch); },
        loaded<matchCommentsController>, {}, pushOver, comeBack },
};

// The device stands in "from" when the first screen opens and ends in "to", the orientation in
// which the second one is opened.
struct Turn {
    InterfaceOrientation from;
    InterfaceOrientation to;
    const char *name;
};

void PrintTo(const Turn &t, std::ostream *os)
{
    *os << t.name;
}

// Both directions are needed, as a view may grow correctly to the wide layout yet fail to shrink
// back. The two entries also use opposite landscape sides.
const Turn turns[] = {
    { InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft, "ToLandscape" },
    { InterfaceOrientation::LandscapeRight, InterfaceOrientation::Portrait, "ToPortrait" },
};

// The tuple's order follows Combine at the end: the case first, then the turn. The test body and
// the name generator both rely on it.
class TurnedScreen : public ::testing::TestWithParam<std::tuple<TurnCase, Turn>> {
protected:
    void SetUp() override
    {
        // Set before any window or screen is made, so that everything is built for the tablet from
        // the start.
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
        // The server is a member of the fixture and so already exists when SetUp loads these
        // records from it.
        season.club = SeasonRecords::club(QStringLiteral("1"));
        season.futureMatch = SeasonRecords::match(QString::fromLatin1(SampleSeason::futureMatch));
        season.finishedMatch = SeasonRecords::match(QString::fromLatin1(SampleSeason::finishedMatch));
        season.goalVideo = server->baseUrl() + QStringLiteral("/media/video/goal-12401-1.mp4");
        // A fatal failure in SetUp makes GoogleTest skip the test body, though TearDown still
        // runs.
        ASSERT_TRUE(season.club && season.futureMatch && season.finishedMatch);
    }
    void TearDown() override
    {
        // Application and device are shared by the whole process, so a landscape tablet left
        // behind would change the tests that follow.
        kit::Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }

    // Opens the case's screen in the stage's orientation and waits until it
    // shows its content.
    std::shared_ptr<kit::ViewController> open(Stage &stage, const TurnCase &c)
    {
        // Makes a new screen on each call, so the turned and the freshly opened one share the
        // season's records but no views.
        auto screen = c.make(season);
        stage.navigation->pushViewController(screen, true);
        // EXPECT and not ASSERT, because the fatal macros return without a value and this function
        // has to return the screen.
        EXPECT_TRUE(stage.showOnTop(screen));
        EXPECT_TRUE(UIDriver::runUntil([&] { return c.ready(screen.get()); }, 10000));
        // Content that has just arrived may start animations of its own, after those of the push.
        EXPECT_TRUE(UIDriver::waitForAnimations(5000));
        if (c.settle) {
            c.settle(screen.get());
            EXPECT_TRUE(UIDriver::waitForAnimations(5000));
        }
        return screen;
    }

    // Declared first, so it goes last: no loader outlives the server.
    KaldoServerFixture server { SampleSeason::now() };
    KaldoAppDelegate app;
    Season season;
};

TEST_P(TurnedScreen, LooksAsWhenOpenedInTheNewOrientation)
{
    const auto &[c, turn] = GetParam();
    // Both lists live outside the blocks below. Each Stage ends with its block, so the first
    // window is gone before the second opens and only the text of its layout is kept.
    QStringList turned;
    {
        Stage stage;
        // The starting orientation is set before the screen is made, so the turn under test is the
        // first one the screen sees.
        ASSERT_TRUE(stage.driver.turnDevice(turn.from));
        auto screen = open(stage, c);
        if (c.cover) {
            c.cover(stage, screen.get());
            // Turning in the middle of the slide would test a half-covered screen, not a covered
            // one.
            ASSERT_TRUE(UIDriver::waitForAnimations(5000));
        }
        // A covered screen gets no chance to adapt in view here; it must have the new layout by
        // the time it is uncovered.
        ASSERT_TRUE(stage.driver.turnDevice(turn.to));
        if (c.uncover) {
            c.uncover(stage, screen.get());
            // Makes sure the covering screen has left and the layout read below belongs to the
            // case's screen in view.
            ASSERT_TRUE(stage.showOnTop(screen));
        }
        ASSERT_TRUE(UIDriver::waitForAnimations(5000));
        turned = stage.driver.layoutOf(screen->view());
    }
    QStringList opened;
    {
        Stage stage;
        // Here the device is turned before the screen exists, so its views are laid out for the
        // target orientation from the start. This gives the reference layout.
        ASSERT_TRUE(stage.driver.turnDevice(turn.to));
        auto screen = open(stage, c);
        opened = stage.driver.layoutOf(screen->view());
    }
    // The screen's own views are there to compare, not only its root.
    EXPECT_GT(opened.size(), 1);
    // The lists are equal only if they have the same entries in the same order, so a missing,
    // additional or reordered entry fails as well as a changed one.
    EXPECT_EQ(turned, opened);
}

// Every case runs with both turns, so 25 cases make 50 tests. Case and turn names are joined
// without a separator: Anthem with the first turn becomes AnthemToLandscape.
INSTANTIATE_TEST_SUITE_P(Screens, TurnedScreen, ::testing::Combine(::testing::ValuesIn(turnCases), ::testing::ValuesIn(turns)),
    [](const auto &info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

} // namespace
