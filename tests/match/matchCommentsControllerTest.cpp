// The text commentary: rows as high as their wrapped text, the minute on the
// first line, the player card from a club event's comment, the empty state.
#include "league/Player.h"
#include "league/calendarMatchEntryView.h"
#include "league/teamMemberController.h"
#include "match/matchCommentsController.h"
#include "match/matchCommentsControllerCell.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <kit/ui/Font.h>

#include <iterator>
#include <ostream>

namespace {

// Goes into JSON replies as it stands, so it must hold no double quote, backslash or line break.
// It must also stay long enough to fill more than two lines at the phone's text width of 250.
const QString longText = QStringLiteral(
    "A long spell of pressure from the visitors: three corners in a row, a header against the bar and a scramble on the line before "
    "the keeper finally gathers the ball and the home supporters can breathe again.");

// A screen that turns with the tablet, as the match card does.
class TurningScreen : public kit::ViewController {
public:
    // Agrees to each orientation. The last test turns the device while this is the one screen on
    // the stack, before the commentary is pushed over it.
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) override { return true; }
};

// Base of the commentary tests. openWith() takes the whole reply and returns once it has been
// handled, so a test can look at rows straight away.
class CommentaryScreen : public MatchCentreFixture {
protected:
    void openWith(const QByteArray &reply)
    {
        // Must come before the screen is made, because making it sends the request.
        server->setTaskFault(QStringLiteral("getLiveScoreText"), TaskFault { .body = reply });
        Match match;
        match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
        screen = kit::ViewController::create<matchCommentsController>(match);
        ASSERT_TRUE(waitForTasks(QStringLiteral("getLiveScoreText"), 1)) << "the request starts as the screen is made";
        push(screen);
        table = screen->tableView();
        ASSERT_TRUE(waitForOwnReply(*screen));
    }
    // Gives null for a cell the driver does not have; the cast keeps it null.
    matchCommentsControllerCell *row(int r) const { return static_cast<matchCommentsControllerCell *>(driver.cell(table, { 0, r })); }

    std::shared_ptr<matchCommentsController> screen;
    kit::TableView *table { nullptr };
};

TEST_F(CommentaryScreen, RowsAreExactlyAsHighAsTheirWrappedTextWithTheMinuteOnTheFirstLine)
{
    // Three cases in one reply: a comment of nobody's, a long one from a club event with a player,
    // and one whose text sits under the key "commentary" in place of "comentary".
    openWith(QStringLiteral(R"({"query":1,"match":[
        {"minutes":"1'","side":"0","comentary":"Kick-off."},
        {"minutes":"12'","side":"2","comentary":"%1","player":{"player_id":"1007","team_id":"10","name":"Nilo Orrin"},"team":{"team_id":"10"}},
        {"minutes":"14'","side":"1","commentary":"Spelled otherwise.","player":{"player_id":"306"}}]})").arg(longText).toUtf8());
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_EQ(screen->title(), text("NSLocalizedStringMatchCommentary"));

    const kit::Font font = kit::Font::systemFont(15);
    // The phone's width less the minute column: 250 for the text.
    const double width = 320 - 70;
    EXPECT_EQ(driver.rowHeight(table, { 0, 1 }), font.heightOfText(longText, width));
    // Guards the check above, which would also hold for a text that fits on one line.
    EXPECT_GT(driver.rowHeight(table, { 0, 1 }), 2 * font.lineHeight()) << "a long comment wraps";
    EXPECT_EQ(row(1)->textLabel()->text(), longText);
    EXPECT_EQ(row(1)->textLabel()->frame().height(), driver.rowHeight(table, { 0, 1 }));
    // One line high although the row is taller, which keeps the minute beside the first line of
    // the comment.
    EXPECT_EQ(row(1)->minuteLabel()->frame(), QRectF(0, 0, 70, kit::Font::boldSystemFont(15).lineHeight()));
    EXPECT_EQ(row(1)->separator()->frame().height(), driver.rowHeight(table, { 0, 1 }));
    // The row is still counted among the three; without a text under the expected key it has no
    // height.
    EXPECT_EQ(driver.rowHeight(table, { 0, 2 }), 0) << "the text comes only from \"comentary\"";

    EXPECT_EQ(row(0)->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    EXPECT_EQ(row(1)->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    // Row 1 is a club event with a player and a tap on such a row opens the card, yet it shows
    // neither an arrow nor a selection, unlike the rows of the live score.
    EXPECT_EQ(driver.accessory(table, { 0, 1 }), kit::TableViewCell::AccessoryType::None);
    EXPECT_EQ(row(1)->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
}

struct CommentaryLayout {
    const char *name;
    kit::Device::Profile profile;
    // Fixes three things: the width of the minute label and the separator, the x of the text, and,
    // taken from the window's width, the width the text wraps at.
    double minuteWidth;
    // Shared by the minute, in bold, and the text, in plain.
    double fontSize;
    double headerHeight;
    friend void PrintTo(const CommentaryLayout &c, std::ostream *os) { *os << c.name; }
};

class CommentaryRows : public CommentaryScreen, public ::testing::WithParamInterface<CommentaryLayout> { };

TEST_P(CommentaryRows, EveryCommentShowsItsMinuteAndItsWrappedTextInPlace)
{
    const CommentaryLayout &layout = GetParam();
    // Set before the window is resized and the screen is made, as both follow the device.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    const struct {
        const char *minute;
        // Put into the reply and expected in the cell. The minutes are written out again in the
        // JSON below, so the two places must be changed together.
        QString text;
    } comments[] = { { "3'", QStringLiteral("Kick-off delayed.") }, { "17'", longText }, { "29'", QStringLiteral("A shot wide of the post.") } };
    // The three texts go in with a single arg() call, which fills all places in one pass and does
    // not search an inserted text for further markers.
    openWith(QStringLiteral(R"({"query":1,"match":[
        {"minutes":"3'","side":"0","comentary":"%1"},
        {"minutes":"17'","side":"1","comentary":"%2","player":{"player_id":"306"},"team":{"team_id":"3"}},
        {"minutes":"29'","side":"2","comentary":"%3"}]})")
                 .arg(comments[0].text, comments[1].text, comments[2].text)
                 .toUtf8());
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(comments)));
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_EQ(screen->matchView()->frame(), QRectF(0, 0, window.frame().width(), layout.headerHeight));

    const kit::Font textFont = kit::Font::systemFont(layout.fontSize);
    const kit::Font minuteFont = kit::Font::boldSystemFont(layout.fontSize);
    const double textWidth = window.frame().width() - layout.minuteWidth;
    for (int r = 0; r < int(std::size(comments)); ++r) {
        SCOPED_TRACE(r);
        matchCommentsControllerCell *cell = row(r);
        ASSERT_NE(cell, nullptr);
        // Measured with the same font and width the cell should use, so the row has to be exactly
        // as high as its text, without padding: on the phone at 320 - 70 = 250, on the tablet at
        // 768 - 120 = 648.
        const double height = textFont.heightOfText(comments[r].text, textWidth);
        EXPECT_EQ(driver.rowHeight(table, { 0, r }), height);
        EXPECT_EQ(driver.accessory(table, { 0, r }), kit::TableViewCell::AccessoryType::None);
        EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), r % 2 == 0 ? kit::Color::whiteColor() : kit::Color::rgb(245, 245, 245));

        EXPECT_EQ(cell->minuteLabel()->text(), QLatin1String(comments[r].minute));
        EXPECT_EQ(cell->minuteLabel()->frame(), QRectF(0, 0, layout.minuteWidth, minuteFont.lineHeight()));
        EXPECT_EQ(cell->minuteLabel()->font().pointSize(), layout.fontSize);
        EXPECT_TRUE(cell->minuteLabel()->font().isBold());
        EXPECT_EQ(cell->minuteLabel()->textAlignment(), kit::TextAlignment::Center);

        EXPECT_EQ(cell->textLabel()->text(), comments[r].text);
        // Starts at the top of the row and fills it, unlike the live score's text, which is
        // centred in its line.
        EXPECT_EQ(cell->textLabel()->frame(), QRectF(layout.minuteWidth, 0, textWidth, height));
        EXPECT_EQ(cell->textLabel()->font().pointSize(), layout.fontSize);
        EXPECT_FALSE(cell->textLabel()->font().isBold());
        EXPECT_EQ(cell->separator()->frame(), QRectF(0, 0, layout.minuteWidth, height));
        EXPECT_EQ(cell->separator()->backgroundColor(), kit::Color::rgb(240, 240, 240));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CommentaryRows,
    ::testing::Values(CommentaryLayout { "Phone", kit::Device::Profile::Phone, 70, 15, 67 },
        CommentaryLayout { "Tablet", kit::Device::Profile::Tablet, 120, 18, 124 }),
    [](const auto &info) { return std::string(info.param.name); });

// A card needs both a side and a player id. Row 0 has the id but no side, row 2 has the side but
// no id, and row 1 has both; the reply names no team for it, and the card opens all the same.
TEST_F(CommentaryScreen, OnlyAClubEventsCommentWithAKnownPlayerOpensTheCard)
{
    openWith(QByteArrayLiteral(R"({"query":1,"match":[
        {"minutes":"1'","comentary":"No side.","player":{"player_id":"306"}},
        {"minutes":"12'","side":"2","comentary":"Corner.","player":{"player_id":"1007","name":"Nilo Orrin"}},
        {"minutes":"15'","side":"1","comentary":"Unknown scorer.","player":{"name":"Someone"}}]})"));
    // The rows that do nothing are tapped first, while the commentary is still on top; the tap on
    // row 1 covers it with the card.
    for (int nothing : { 0, 2 }) {
        ASSERT_TRUE(driver.tapRow(table, { 0, nothing }));
        // Lets a push that should not happen finish, so that it would be seen on the next line.
        ASSERT_TRUE(UIDriver::waitForAnimations());
        EXPECT_EQ(navigation->topViewController(), screen.get()) << nothing;
    }
    ASSERT_TRUE(driver.tapRow(table, { 0, 1 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<teamMemberController *>(navigation->topViewController()); }, 5000));
    EXPECT_EQ(static_cast<teamMemberController *>(navigation->topViewController())->player()->player_id, QStringLiteral("1007"));
}

TEST_F(CommentaryScreen, NoCommentsShowOnlyTheEmptyState)
{
    openWith(QByteArrayLiteral(R"({"query":1,"match":[]})"));
    // The cast gives null if the header is still the match view, so the check below also tells
    // which header is shown.
    auto *noContent = qobject_cast<UINoContentView *>(table->tableHeaderView());
    ASSERT_NE(noContent, nullptr);
    EXPECT_EQ(noContent->text(), text("NSLocalizedStringMatchCommentaryNoMessages"));
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
}

TEST_F(CommentaryScreen, TurnedWiderTheSameCommentTakesFewerLines)
{
    // The profile is set before the tablet window is made. The fixture's navigation is then
    // replaced by one that is the root of this window, so openWith() pushes the screen here, and
    // the rows are read through a driver of their own.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    kit::Window tablet;
    navigation = kit::ViewController::create<kit::NavigationController>(kit::ViewController::create<kit::ViewController>());
    tablet.setRootViewController(navigation);
    tablet.makeKeyAndVisible();
    UIDriver tabletDriver(&tablet);
    // Doubled so that it still fills several lines on the tablet, and the wider screen can save at
    // least one of them.
    const QString text = longText + QLatin1Char(' ') + longText;
    openWith(QStringLiteral(R"({"query":1,"match":[{"minutes":"12'","side":"0","comentary":"%1"}]})").arg(text).toUtf8());
    const kit::Font font = kit::Font::systemFont(18);
    const double portrait = tabletDriver.rowHeight(table, { 0, 0 });
    EXPECT_EQ(portrait, font.heightOfText(text, 768 - 120));

    ASSERT_TRUE(tabletDriver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // The view's width shows that the turn has reached this screen; the row is measured after the
    // animations have ended as well.
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->view()->frame().width() == 1024; }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // The text width grows from 768 - 120 = 648 to 1024 - 120 = 904, and the height must be worked
    // out anew from it.
    EXPECT_EQ(tabletDriver.rowHeight(table, { 0, 0 }), font.heightOfText(text, 1024 - 120));
    EXPECT_LT(tabletDriver.rowHeight(table, { 0, 0 }), portrait);
    // The device is shared, not owned by this test, so it is left upright.
    ASSERT_TRUE(tabletDriver.turnDevice(kit::InterfaceOrientation::Portrait));
    ASSERT_TRUE(UIDriver::waitForAnimations());
}

TEST_F(CommentaryScreen, MadeUprightAndShownAfterTheDeviceTurnedItsRowsFitTheWiderScreen)
{
    // The match card makes the screen when it builds its rows; the device may
    // turn before the row is tapped.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    kit::Window tablet;
    navigation = kit::ViewController::create<kit::NavigationController>(kit::ViewController::create<TurningScreen>());
    tablet.setRootViewController(navigation);
    tablet.makeKeyAndVisible();
    UIDriver tabletDriver(&tablet);
    const QString text = longText + QLatin1Char(' ') + longText;
    // Does the steps of openWith() by hand, because here the turn has to come between the reply
    // and the push.
    server->setTaskFault(QStringLiteral("getLiveScoreText"),
        TaskFault { .body = QStringLiteral(R"({"query":1,"match":[{"minutes":"12'","side":"0","comentary":"%1"}]})").arg(text).toUtf8() });
    Match match;
    match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    screen = kit::ViewController::create<matchCommentsController>(match);
    // The comments are in before the device turns, while the screen has not yet been on the stack.
    ASSERT_TRUE(waitForOwnReply(*screen));

    ASSERT_TRUE(tabletDriver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    navigation->pushViewController(screen, true);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    table = screen->tableView();
    // Fatal, since the height below means nothing unless the screen was really laid out in
    // landscape.
    ASSERT_EQ(screen->view()->frame().width(), 1024);
    // A height kept from the upright layout would have been measured at 648 and come out taller
    // than the one for 904.
    EXPECT_EQ(tabletDriver.rowHeight(table, { 0, 0 }), kit::Font::systemFont(18).heightOfText(text, 1024 - 120));
    ASSERT_TRUE(tabletDriver.turnDevice(kit::InterfaceOrientation::Portrait));
    ASSERT_TRUE(UIDriver::waitForAnimations());
}

} // namespace
