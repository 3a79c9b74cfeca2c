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
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>

#include <iterator>
#include <ostream>
#include <utility>

namespace {

// Home club "3", visiting club "10": a home goal with a video, an away own
// goal with a video (no number, no type name), an away penalty goal with a
// video (an empty type name), a home penalty goal without video, a card
// without player id or name, and half time, which is nobody's. No two rows
// share a text, a minute, a player or a picture.
const QByteArray events = R"({"query":1,"match":[
 {"event_alias":"goal","event_icon":"event-goal","event_text":"Goal!","minutes":"13'","side":"1",
  "goal_url":"GOAL_URL","player":{"player_id":"306","team_id":"3","name":"Gideon Nettleby","number":"6","type_name":"Defender"},
  "team":{"team_id":"3","team_alias":"corrowmere","team_name":"Corrowmere"}},
 {"event_alias":"goal_og","event_icon":"event-goal_og","event_text":"Own goal","minutes":"20'","side":"2",
  "goal_url":"GOAL_URL","player":{"player_id":"1002","team_id":"10","name":"Isak Brisco","number":""},
  "team":{"team_id":"10","team_alias":"kestrelbay","team_name":"Kestrel Bay"}},
 {"event_alias":"goal_p","event_icon":"event-goal_p","event_text":"Penalty","minutes":"30'","side":"2","goal_url":"GOAL_URL",
  "player":{"player_id":"1009","team_id":"10","name":"Pavel Vantry","number":"9","type_name":""},"team":{"team_id":"10","team_alias":"kestrelbay"}},
 {"event_alias":"goal_p","event_icon":"event-goal_p","event_text":"Spot kick","minutes":"35'","side":"1","goal_url":"",
  "player":{"player_id":"311","team_id":"3","name":"Olan Ruddick","number":"11","type_name":"Forward"},"team":{"team_id":"3","team_alias":"corrowmere"}},
 {"event_alias":"yellow_card","event_icon":"event-yellow_card","event_text":"Booked","minutes":"40'","side":"1",
  "player":{"name":""},"team":{"team_id":"3","team_alias":"corrowmere"}},
 {"event_alias":"half_time","event_icon":"event-half_time","event_text":"Half time","minutes":"45'","side":"0","team":{"team_id":"100"}}
]})";

// The picture an image view shows is the named one.
void expectPicture(kit::ImageView *view, const QString &name)
{
    // A missing file gives a null image, and two null images could compare as equal, so the
    // expected picture has to exist before the comparison means anything. ASSERT leaves this
    // helper, not the test that called it.
    const kit::Image expected = kit::Image::named(name);
    ASSERT_FALSE(expected.isNull()) << qPrintable(name);
    EXPECT_EQ(view->image().toQImage(), expected.toQImage()) << qPrintable(name);
}

// Base of the live score tests. A test first decides what the server answers, then calls open(),
// which makes the screen, sees the request go out and pushes it; waitLoaded() then waits for the
// reply. The fixtures for rows, taps and failures derive from it and add a parameter.
class LiveScoreScreen : public MatchCentreFixture {
protected:
    // The request goes out while the screen is being made, so a fault for "getLiveScore" must be
    // set on the server before this is called. The reply may still be pending on return: call
    // waitLoaded() before looking at rows.
    void open(const Match &match)
    {
        screen = kit::ViewController::create<liveScoreController>(match);
        table = screen->tableView();
        // Made, not shown: the request is already on its way.
        ASSERT_TRUE(waitForTasks(QStringLiteral("getLiveScore"), 1));
        push(screen);
    }
    void openWithFixture()
    {
        // The events are const and the server's address is known when the test runs, so a copy is
        // filled in. The replacement hits each GOAL_URL, that is the rows at 13', 20' and 30'; the
        // lower-case key "goal_url" does not match, and the empty address at 35' stays empty.
        QByteArray body = events;
        body.replace(QByteArrayLiteral("GOAL_URL"), QByteArray(server->baseUrl().toUtf8() + "/media/video/goal-1.mp4"));
        // Set before open(), since making the screen already sends the request that this body
        // answers.
        server->setTaskFault(QStringLiteral("getLiveScore"), TaskFault { .body = body });
        Match match = clubsMatch(QStringLiteral("12403"));
        open(match);
        ASSERT_TRUE(waitLoaded());
    }
    bool waitLoaded() { return waitForOwnReply(*screen); }
    // A missing cell stays null through the cast, which is why the row test checks the pointer
    // before using it.
    liveScoreControllerCell *row(int r) const { return static_cast<liveScoreControllerCell *>(driver.cell(table, { 0, r })); }
    // Null when the header is some other view, such as the match view shown above a filled table,
    // so a non-null result is itself the sign of the empty state.
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }
    kit::MoviePlayerViewController *presentedPlayer() const
    {
        // Looks at the last modal of the window and gives null when there is none or when it is
        // something other than a movie player. The tests poll this both for the player's arrival
        // and for its departure.
        const auto modals = window.modalControllers();
        return modals.empty() ? nullptr : dynamic_cast<kit::MoviePlayerViewController *>(modals.back().get());
    }

    // Holds the screen for the length of the test; the table below is a plain pointer taken from
    // it, usable after open() has run.
    std::shared_ptr<liveScoreController> screen;
    kit::TableView *table { nullptr };
};

// What a row shows: the minute, the text, the player line and the event
// picture (none: not in the row), the club's emblem (none: no emblem).
struct ShownRow {
    const char *minute;
    const char *text;
    const char *player;
    const char *icon;
    const char *emblem;
};

// In feed order, so the index here is the row number. The type name follows the text whenever the
// feed sends one, even an empty one: "Penalty" with type_name "" gives "Penalty - ", while "Own
// goal" without the key stays bare. An empty number drops the brackets, as for Isak Brisco.
const ShownRow shownRows[] = {
    { "13'", "Goal! - Defender", "Gideon Nettleby (6)", "event-goal", "corrowmere" },
    { "20'", "Own goal", "Isak Brisco", "event-goal_og", "kestrelbay" },
    { "30'", "Penalty - ", "Pavel Vantry (9)", "event-goal_p", "kestrelbay" },
    { "35'", "Spot kick - Forward", "Olan Ruddick (11)", "event-goal_p", "corrowmere" },
    { "40'", "Booked", nullptr, "event-yellow_card", "corrowmere" },
    { "45'", "Half time", nullptr, nullptr, nullptr },
};

// The row's geometry on one device: B the base height; the fonts of the
// minute (bold), the text (plain) and the player line.
struct RowLayout {
    const char *name;
    kit::Device::Profile profile;
    // The height of one line in a row. A club event takes two of them, 44 on the phone and 80 on
    // the tablet; half time takes one.
    double base;
    QRectF emblem;
    QRectF minute;
    kit::Font minuteFont;
    kit::Font textFont;
    // Just right of the minute column: on the phone that ends at 30 + 40 = 70 and the text starts
    // at 72, on the tablet at 50 + 50 = 100 and the text starts at 105.
    double textX;
    double textWidth;
    kit::Font playerFont;
    // Its y equals the base height, which puts the picture on the second line, beside the player.
    QRectF picture;
    // Goes between a picture's name and ".png": nothing on the phone, "@1x" on the tablet.
    const char *postfix;
    double headerHeight;
    friend void PrintTo(const RowLayout &c, std::ostream *os) { *os << c.name; }
};

class LiveScoreRows : public LiveScoreScreen, public ::testing::WithParamInterface<RowLayout> { };

TEST_P(LiveScoreRows, ClubEventsAreDoubleRowsWithPlayerAndPictureOthersSingleWithout)
{
    const RowLayout &layout = GetParam();
    // The profile comes first: the window takes its size from the device, and the screen is then
    // made for that device and width.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    openWithFixture();
    // Fatal on a mismatch, because the loop below indexes the table's rows by the expected ones.
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(shownRows)));
    // With events loaded the header is the match view, not the "no content" view of the empty
    // state.
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_EQ(screen->matchView()->frame(), QRectF(0, 0, window.frame().width(), layout.headerHeight));
    EXPECT_EQ(screen->title(), text("NSLocalizedStringLiveScore"));

    const QString postfix = QString::fromLatin1(layout.postfix);
    for (int r = 0; r < int(std::size(shownRows)); ++r) {
        SCOPED_TRACE(r);
        const ShownRow &shown = shownRows[r];
        // The event picture tells the two kinds of row apart. The player cannot: the booking at
        // 40' has no name to show, yet it is a club event and keeps its double height, arrow and
        // blue selection.
        const bool club = shown.icon != nullptr;
        liveScoreControllerCell *cell = row(r);
        ASSERT_NE(cell, nullptr);
        const double height = club ? 2 * layout.base : layout.base;
        EXPECT_EQ(driver.rowHeight(table, { 0, r }), height);
        EXPECT_EQ(driver.accessory(table, { 0, r }),
            club ? kit::TableViewCell::AccessoryType::DisclosureIndicator : kit::TableViewCell::AccessoryType::None);
        EXPECT_EQ(cell->selectionStyle(), club ? kit::TableViewCell::SelectionStyle::Blue : kit::TableViewCell::SelectionStyle::None);
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), r % 2 == 0 ? kit::Color::whiteColor() : kit::Color::rgb(245, 245, 245));

        EXPECT_EQ(cell->minuteLabel()->text(), QString::fromUtf8(shown.minute));
        EXPECT_EQ(cell->minuteLabel()->frame(), layout.minute);
        // The separator shares the minute's column but runs down the whole row, so in a double row
        // on the phone it is 44 high beside a minute label of 22.
        EXPECT_EQ(cell->separator()->frame(), QRectF(layout.minute.x(), 0, layout.minute.width(), height));

        EXPECT_EQ(cell->textLabel()->text(), QString::fromUtf8(shown.text));
        const double textLine = layout.textFont.lineHeight();
        // Centred in the first line, not in the whole row, so the text sits at the same height in
        // single and double rows. With a line height of 18 on the phone, y would be (22 - 18) / 2
        // = 2.
        EXPECT_EQ(cell->textLabel()->frame(), QRectF(layout.textX, (layout.base - textLine) / 2, layout.textWidth, textLine));

        EXPECT_EQ(cell->detailTextLabel()->isHidden(), shown.player == nullptr);
        if (shown.player) {
            EXPECT_EQ(cell->detailTextLabel()->text(), QString::fromUtf8(shown.player));
            const double playerLine = layout.playerFont.lineHeight();
            // The same centring, moved down by one base height into the second line: a line height
            // of 16 on the phone would give (22 - 16) / 2 + 22 = 25.
            EXPECT_EQ(cell->detailTextLabel()->frame(),
                QRectF(layout.textX, (layout.base - playerLine) / 2 + layout.base, layout.textWidth, playerLine));
        }

        EXPECT_EQ(cell->imageView()->isHidden(), !club);
        if (club) {
            expectPicture(cell->imageView(), QStringLiteral("images.bundle/%1%2.png").arg(QLatin1String(shown.icon), postfix));
            EXPECT_EQ(cell->imageView()->frame(), layout.picture);
        }
        // Checked for half time too: the emblem view keeps its place there, though it has no
        // image.
        EXPECT_EQ(cell->teamEmblemImageView()->frame(), layout.emblem);
        if (shown.emblem)
            expectPicture(cell->teamEmblemImageView(), QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(QLatin1String(shown.emblem), postfix));
        else
            EXPECT_TRUE(cell->teamEmblemImageView()->image().isNull()) << "the null club has no emblem";
    }

    // The first row shows all three labels, so it serves for the fonts. Size and weight are
    // compared one by one.
    liveScoreControllerCell *first = row(0);
    for (const auto &[label, font] : { std::pair { first->minuteLabel(), layout.minuteFont }, std::pair { first->textLabel(), layout.textFont },
             std::pair { first->detailTextLabel(), layout.playerFont } }) {
        EXPECT_EQ(label->font().pointSize(), font.pointSize());
        EXPECT_EQ(label->font().isBold(), font.isBold());
    }
}

// The numbers are written out per device, not computed from each other, so a change to one measure
// of the cell shows up as a mismatch here. The last argument names each test after its device.
INSTANTIATE_TEST_SUITE_P(Devices, LiveScoreRows,
    ::testing::Values(RowLayout { "Phone", kit::Device::Profile::Phone, 22, { 5, 1, 20, 20 }, { 30, 0, 40, 22 }, kit::Font::boldSystemFont(13),
                          kit::Font::systemFont(15), 72, 200, kit::Font::systemFont(13), { 40, 22, 20, 20 }, "", 67 },
        RowLayout { "Tablet", kit::Device::Profile::Tablet, 40, { 5, 4, 40, 40 }, { 50, 0, 50, 40 }, kit::Font::boldSystemFont(18),
            kit::Font::systemFont(18), 105, 600, kit::Font::boldSystemFont(16), { 55, 40, 40, 40 }, "@1x", 124 }),
    [](const auto &info) { return std::string(info.param.name); });

// What a tap on one row leads to. The title is looked at first, then the player; with both null
// the tap must leave the live score on top.
struct TapCase {
    const char *name;
    int row;
    // Holds a %1 where the localized "versus" word goes in.
    const char *title;  // of the video screen; none for the player card
    const char *player; // the card's player; none for nothing at all
    friend void PrintTo(const TapCase &c, std::ostream *os) { *os << c.name; }
};

class LiveScoreTap : public LiveScoreScreen, public ::testing::WithParamInterface<TapCase> { };

TEST_P(LiveScoreTap, OpensTheGoalVideoOrThePlayerCardOrNothing)
{
    openWithFixture();
    ASSERT_TRUE(driver.tapRow(table, { 0, GetParam().row }));
    if (GetParam().title) {
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<webViewController *>(navigation->topViewController()); }, 5000));
        // The wait above has just proved the type with a dynamic_cast, so a static_cast is enough
        // here.
        auto *video = static_cast<webViewController *>(navigation->topViewController());
        EXPECT_EQ(video->type(), webViewController::TypeVideo);
        // Scorer, opposing club, minute. The club named is the one the event does not belong to:
        // side "1" at 13' gives Kestrel Bay, side "2" at 20' gives Corrowmere, also for the own
        // goal.
        EXPECT_EQ(video->title(), QString::fromUtf8(GetParam().title).arg(text("NSLocalizedStringVersus")));
        // The movie player comes up as a modal over the video screen, some time after the push. It
        // is dismissed and waited for, so the test does not end with it still showing.
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 5000));
        presentedPlayer()->dismissModalViewControllerAnimated(false);
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() == nullptr; }));
    } else if (GetParam().player) {
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<teamMemberController *>(navigation->topViewController()); }, 5000));
        EXPECT_EQ(static_cast<teamMemberController *>(navigation->topViewController())->player()->player_id, QString::fromLatin1(GetParam().player));
    } else {
        EXPECT_EQ(navigation->topViewController(), screen.get());
        // The live score and the one screen below it: nothing was pushed.
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
    }
}

// Rows 0 to 2 have a goal address and open the video. Row 3 is a goal with an empty address and
// falls back to its scorer, 311. Row 4 has a club but no player_id, and row 5 has side "0", so
// neither leads anywhere.
INSTANTIATE_TEST_SUITE_P(Rows, LiveScoreTap,
    ::testing::Values(TapCase { "HomeGoalNamesTheVisitors", 0, "Gideon Nettleby, %1 Kestrel Bay - 13'", nullptr },
        TapCase { "AwayGoalNamesTheHomeClub", 1, "Isak Brisco, %1 Corrowmere - 20'", nullptr },
        TapCase { "PenaltyGoalOpensItsVideo", 2, "Pavel Vantry, %1 Corrowmere - 30'", nullptr },
        TapCase { "GoalWithoutVideoOpensTheScorer", 3, nullptr, "311" },
        TapCase { "ClubEventWithoutPlayerIdDoesNothing", 4, nullptr, nullptr },
        TapCase { "NobodysEventDoesNothing", 5, nullptr, nullptr }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LiveScoreScreen, AGoalVideoCanBeSavedUnderItsTitle)
{
    QList<QVariantMap> saved;
    // Registered before the first tap so that no notification is missed. The handler writes to a
    // local list through a reference, hence the removal, under the same observer key, once the
    // alert is answered.
    kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("NSNotificationSaveVideoInGallery"),
        [&](const kit::Notification &notification) { saved.append(notification.object.toMap()); });
    openWithFixture();
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 5000));
    presentedPlayer()->dismissModalViewControllerAnimated(false);
    // Both conditions matter: the save button belongs to the video screen's bar, which can be used
    // once the player has gone and that screen is on top.
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() == nullptr && dynamic_cast<webViewController *>(navigation->topViewController()); }));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(driver.tapAlertButton(1));
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // One save, one notification. Fatal, because first() below needs a list that is not empty.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().value(QStringLiteral("video_url")).toString(), server->baseUrl() + QStringLiteral("/media/video/goal-1.mp4"));
    EXPECT_EQ(saved.first().value(QStringLiteral("video_name")).toString(),
        QStringLiteral("Gideon Nettleby, %1 Kestrel Bay - 13'").arg(text("NSLocalizedStringVersus")));
}

TEST_F(LiveScoreScreen, AMatchWithoutEventsShowsOnlyTheEmptyState)
{
    // No fault is set here: the match and its lack of events both come from the server's sample
    // season.
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::futureMatch));
    ASSERT_TRUE(match);
    open(*match);
    ASSERT_TRUE(waitLoaded());
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringLivescoreNoMessages"));
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
}

class LiveScoreFailure : public LiveScoreScreen, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(LiveScoreFailure, AFailedFirstLoadLooksLikeNoEvents)
{
    server->setTaskFault(QStringLiteral("getLiveScore"), GetParam().fault);
    // The id is all this match gets, so the empty state has to appear without club names or a
    // result.
    Match match;
    match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    open(match);
    ASSERT_TRUE(waitLoaded());
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringLivescoreNoMessages"));
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    // Compares two yes-or-no values, so an alert that should not be there fails the test just as a
    // missing one does.
    EXPECT_EQ(driver.visibleAlert() != nullptr, GetParam().alert);
}

INSTANTIATE_TEST_SUITE_P(Replies, LiveScoreFailure, failureCases(), failureCaseName);

struct AliasCase {
    const char *alias;
    int type;
};

TEST(LiveScoreEvent, KindsComeFromTheAliasExactly)
{
    // The kinds run from 1 to 16 and 0 means unknown. The last four rows pin the exact match:
    // another case ("Goal", "GOAL_P"), a near word ("penalty") and the empty alias all give 0.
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
    // The code is matched as text, not read as a number: parsed, "01" would be 1, but it gives 0,
    // like a null string.
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QStringLiteral("01")), 0);
    EXPECT_EQ(liveScoreEvent::getSideFromCode(QString()), 0);
}

} // namespace
