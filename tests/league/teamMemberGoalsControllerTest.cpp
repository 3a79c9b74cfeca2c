// The player's goals: the request, the weeks in ascending order, the rows'
// layout, the empty list, failures and the goal video a tap opens.
#include "ClubScreenTest.h"

#include "league/Player.h"
#include "league/Team.h"
#include "league/teamMemberGoalEvent.h"
#include "league/teamMemberGoalsController.h"
#include "league/teamMemberGoalsControllerCell.h"
#include "league/teamMemberGoalsControllerDataSource.h"
#include "media/webViewController.h"
#include "ui/UINoContentView.h"
#include "ui/loadingCell.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QPointer>

namespace {

// The key must be plain Latin-1. Tests compare with the looked-up text, so they do not depend on
// the wording in the strings table.
QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Built from reply-style fields, as the app's models are. The id returns in the expected request
// as id=109, and the name is both the screen's title and the start of the video's title, so
// changing either means changing those expectations.
std::shared_ptr<Player> scorer()
{
    return VMModelObject::withFieldsDictionary<Player>(
        QVariantMap { { QStringLiteral("player_id"), QStringLiteral("109") }, { QStringLiteral("name"), QStringLiteral("Corin Vale") } });
}

// Goals of weeks 12, 3, 12 and 7, one without a week and one with a week
// that is no number.
const QByteArray weeksReply = R"({"query":1,"goals":[
    {"event_text":"Header","minutes":"12'","match_week":"12","event_alias":"goal","event_icon":"event-goal","goal_url":"http://v/a.mp4",
     "team":{"team_id":"2","team_alias":"brennock","team_name":"Brennock","name_full":"Brennock United"}},
    {"event_text":"Volley","minutes":"30'","match_week":"3","event_alias":"penalty","team":{"team_id":"3","team_name":"Corrowmere"}},
    {"event_text":"Tap-in","minutes":"45'","match_week":"12","event_alias":"goal_og"},
    {"event_text":"Lob","minutes":"50'","match_week":"7","team":{"team_id":"100"}},
    {"event_text":"No week","minutes":"60'"},
    {"event_text":"Odd week","minutes":"70'","match_week":"x"}]})";

// Showing the screen is what sends the request, so a test that needs its own answer calls
// replyTo() or failTask() before open(), and then waitForList() before it reads rows. The sample
// test scripts nothing and takes the server's own data.
class Goals : public ClubScreenTest {
protected:
    // The application and the device are shared by the whole process. A tablet profile or a
    // landscape turn left behind would change the sizes that the next test expects.
    void TearDown() override
    {
        kit::Application::sharedApplication()->setInterfaceOrientation(kit::InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }
    // A second call replaces the held controller, so a test that opens the screen in a loop first
    // pops the earlier one from the navigation.
    void open() { goals = show(kit::ViewController::create<teamMemberGoalsController>(scorer())); }
    bool waitForList() const { return waitUntilLoaded(*goals); }
    kit::TableView *table() const { return goals->tableView(); }
    // The section must have a header view, because the result is used unchecked. A header that
    // holds no label gives an empty string, which then fails the comparison instead of crashing.
    QString headerText(int section) const
    {
        auto *label = table()->headerViewForSection(section)->findChild<kit::Label *>();
        return label ? label->text() : QString();
    }
    // The cast is unchecked and holds only for goal rows. While the list loads, row { 0, 0 } is a
    // loadingCell, so call this after waitForList().
    teamMemberGoalsControllerCell *cell(const kit::IndexPath &row) const { return static_cast<teamMemberGoalsControllerCell *>(driver.cell(table(), row)); }

    std::shared_ptr<teamMemberGoalsController> goals;
};

// In reply order the weeks are 12, 3, 12, 7, none and "x". That makes four sections, for weeks 0,
// 3, 7 and 12, with 1, 1, 1 and 2 rows: five of the six goals are listed.
TEST_F(Goals, GroupsTheGoalsByWeekInAscendingOrder)
{
    replyTo(QStringLiteral("getPlayerGoals"), weeksReply, 200);
    open();
    EXPECT_EQ(goals->title(), QStringLiteral("Corin Vale"));
    // These checks run before waitForList(), so they see the state ahead of the answer: one
    // section with the loading row and no header height.
    ASSERT_EQ(table()->numberOfSections(), 1);
    ASSERT_EQ(table()->numberOfRowsInSection(0), 1);
    EXPECT_NE(dynamic_cast<loadingCell *>(driver.cell(table(), { 0, 0 })), nullptr);
    EXPECT_EQ(driver.rowHeight(table(), { 0, 0 }), 44);
    EXPECT_EQ(driver.headerHeight(table(), 0), 0);

    ASSERT_TRUE(waitForList());
    // Comparing the whole list of bodies also proves that opening the screen asked once and not
    // twice.
    EXPECT_EQ(taskBodies(), QStringList { QStringLiteral("&task=getPlayerGoals&id=109") });
    // The week that is no number counts as 0; the goal without a week is left out.
    ASSERT_EQ(table()->numberOfSections(), 4);
    // The position in this array is the section number, so section 2 must be week 7. Sorting as
    // text would put "12" before "3" and fail here.
    const int weeks[] = { 0, 3, 7, 12 };
    for (int section = 0; section < 4; ++section) {
        EXPECT_EQ(headerText(section), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"),
                                                                     { QString::number(weeks[section]), QStringLiteral("44") }));
        EXPECT_EQ(driver.headerHeight(table(), section), 22);
    }
    // Both goals of week 12 share the last section and keep their reply order, although the goal
    // of week 3 came between them.
    ASSERT_EQ(table()->numberOfRowsInSection(3), 2);
    EXPECT_EQ(cell({ 3, 0 })->textLabel()->text(), QStringLiteral("Header"));
    EXPECT_EQ(cell({ 3, 1 })->textLabel()->text(), QStringLiteral("Tap-in"));
    // getEvent() takes the row first and the section second, the reverse of an IndexPath:
    // getEvent(0, 3) is the goal shown by cell({ 3, 0 }).
    EXPECT_EQ(goals->dataSource()->getEvent(0, 3)->player, goals->player());
    // Section 3 has rows 0 and 1, so row 2 is just past its end and must give null.
    EXPECT_EQ(goals->dataSource()->getEvent(2, 3), nullptr);
    expectNoRawKeys(&window);
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::SingleLine);

    // The kind of goal from its alias; the null club gives no opponent.
    EXPECT_EQ(goals->dataSource()->getEvent(0, 3)->eventType, teamMemberGoalEvent::GoalEvent);
    // The alias "goal_og" begins with "goal", so it must be told apart by more than its beginning.
    // The goal of week 7 has no alias at all and falls to OtherEvent.
    EXPECT_EQ(goals->dataSource()->getEvent(1, 3)->eventType, teamMemberGoalEvent::OwnGoalEvent);
    EXPECT_EQ(goals->dataSource()->getEvent(0, 1)->eventType, teamMemberGoalEvent::PenaltyEvent);
    EXPECT_EQ(goals->dataSource()->getEvent(0, 2)->eventType, teamMemberGoalEvent::OtherEvent);
    // The reply does hold a team object for this goal, but with team_id 100 it becomes a null
    // pointer. Code that reads opponentsTeam has to check it first.
    EXPECT_EQ(goals->dataSource()->getEvent(0, 2)->opponentsTeam, nullptr);
}

TEST_F(Goals, RowsPutTheMinuteOverTheOpponentsEmblemOnAGreyColumnUnderTheWeeksHeaderPicture)
{
    // The row is split at half its height, with the minute in the upper half of the grey column
    // and the emblem in the lower one. The emblem is centred across the column: on the phone 30 +
    // (40 - 20) / 2 = 40, on the tablet 50 + (50 - 40) / 2 = 55.
    struct Case {
        const char *device;
        kit::Device::Profile profile;
        double height;
        QRectF icon, minute, emblem, separator;
        double textX, textSize, textWidth;
        kit::Font minuteFont, detailFont;
    };
    const Case cases[] = {
        { "phone", kit::Device::Profile::Phone, 44, { 5, 1, 20, 20 }, { 30, 0, 40, 22 }, { 40, 22, 20, 20 }, { 30, 0, 40, 44 }, 72, 15, 200,
          kit::Font::boldSystemFont(13), kit::Font::systemFont(13) },
        { "tablet", kit::Device::Profile::Tablet, 80, { 5, 4, 40, 40 }, { 50, 0, 50, 40 }, { 55, 40, 40, 40 }, { 50, 0, 50, 80 }, 105, 18, 600,
          kit::Font::boldSystemFont(18), kit::Font::boldSystemFont(16) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        // The profile comes first, because the window takes its size from it and the screen is
        // then laid out for that window.
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        replyTo(QStringLiteral("getPlayerGoals"), weeksReply);
        open();
        ASSERT_TRUE(waitForList());
        EXPECT_EQ(driver.rowHeight(table(), { 3, 0 }), c.height);
        teamMemberGoalsControllerCell *row = cell({ 3, 0 });
        EXPECT_EQ(row->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        EXPECT_EQ(row->eventIconImageView()->frame(), c.icon);
        EXPECT_EQ(row->minuteLabel()->frame(), c.minute);
        EXPECT_EQ(row->minuteLabel()->text(), QStringLiteral("12'"));
        EXPECT_EQ(row->minuteLabel()->font(), c.minuteFont);
        EXPECT_EQ(row->minuteLabel()->textAlignment(), kit::TextAlignment::Center);
        EXPECT_EQ(row->textLabel()->text(), QStringLiteral("Header"));
        EXPECT_EQ(row->textLabel()->font(), kit::Font::systemFont(c.textSize));
        EXPECT_EQ(row->detailTextLabel()->font(), c.detailFont);
        EXPECT_EQ(row->textLabel()->frame().size(), QSizeF(c.textWidth, kit::Font::systemFont(c.textSize).lineHeight()));
        // The second line is centred in the lower half of the row. On the phone that half starts
        // at 22, so a line height of 16 would give y = 22 + (22 - 16) / 2 = 25.
        EXPECT_EQ(row->detailTextLabel()->frame(), QRectF(c.textX, c.height / 2 + (c.height / 2 - c.detailFont.lineHeight()) / 2, c.textWidth,
                                                          c.detailFont.lineHeight()));
        EXPECT_EQ(row->imageView()->frame(), c.emblem);
        EXPECT_EQ(row->separator()->frame(), c.separator);
        EXPECT_EQ(row->separator()->backgroundColor(), kit::Color::rgb(240, 240, 240));
        // The grey column lies behind every other view of the row.
        EXPECT_EQ(row->contentView()->subviews().first(), row->separator());
        // The first line is centred in the upper half in the same way, measured with the label's
        // own font, so a font change moves the text without breaking this check.
        const double half = c.height / 2;
        const double textLine = kit::Font::systemFont(c.textSize).lineHeight();
        EXPECT_EQ(row->textLabel()->frame().topLeft(), QPointF(c.textX, (half - textLine) / 2));
        EXPECT_EQ(row->detailTextLabel()->frame().x(), c.textX);
        // The row shows name_full, while the video's title uses the shorter "Brennock".
        EXPECT_EQ(row->detailTextLabel()->text(), QStringLiteral("Brennock United"));
        // The tablet's pictures carry the @1x ending in their names and the phone's have none. The
        // emblem's file name comes from team_alias and the event picture's from event_icon.
        const QString postfix = c.profile == kit::Device::Profile::Tablet ? QStringLiteral("@1x") : QString();
        EXPECT_EQ(row->imageView()->image().toQImage(), kit::Image::named(QStringLiteral("soccer.bundle/team-icon/brennock-icon%1.png").arg(postfix)).toQImage());
        // Two null images would compare equal, so without this check a picture missing from the
        // bundle would pass the comparison above.
        EXPECT_FALSE(row->imageView()->image().isNull());
        EXPECT_EQ(row->eventIconImageView()->image().toQImage(), kit::Image::named(QStringLiteral("images.bundle/event-goal%1.png").arg(postfix)).toQImage());
        EXPECT_FALSE(row->eventIconImageView()->image().isNull());
        // The week's header: the header picture stretched over the full width,
        // the title over it in white bold 16, centred.
        auto *header = dynamic_cast<kit::ImageView *>(table()->headerViewForSection(3));
        // An assertion rather than an expectation, since the following lines use the pointer.
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->frame().size(), QSizeF(goals->view()->bounds().width(), 22));
        EXPECT_EQ(header->image().toQImage(),
                  kit::Image::named(QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond%1.png").arg(postfix)).toQImage());
        EXPECT_FALSE(header->image().isNull());
        auto *title = header->findChild<kit::Label *>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->frame(), QRectF(0, 0, goals->view()->bounds().width(), 22));
        EXPECT_EQ(title->text(), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"), { QStringLiteral("12"), QStringLiteral("44") }));
        EXPECT_EQ(title->font(), kit::Font::boldSystemFont(16));
        EXPECT_EQ(title->textColor(), kit::Color::whiteColor());
        EXPECT_EQ(title->textAlignment(), kit::TextAlignment::Center);
        // A goal without an opponent leaves the second line and the emblem empty,
        // also in a reused row.
        table()->scrollToRowAtIndexPath({ 2, 0 }, false);
        // Section 2 is week 7, whose goal has no opponent. If the cell did not clear both fields,
        // a reused one could still show the club of an earlier row.
        EXPECT_EQ(cell({ 2, 0 })->detailTextLabel()->text(), QString());
        EXPECT_TRUE(cell({ 2, 0 })->imageView()->image().isNull());
        // The next pass opens a new screen, so the navigation must first be back at its root with
        // the transition finished.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

// An answer with query 1 and an empty list is a success, and it must not be treated like a failure
// that keeps an older list.
TEST_F(Goals, NoGoalsShowTheEmptyViewUntilAnAnswerWithGoals)
{
    replyTo(QStringLiteral("getPlayerGoals"), R"({"query":1,"goals":[]})");
    open();
    ASSERT_TRUE(waitForList());
    auto *empty = dynamic_cast<UINoContentView *>(table()->tableHeaderView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), localized("NSLocalizedStringWebControllerNoContent"));
    // The empty view is the table's header view and fills the whole screen, which is why scrolling
    // and separators are off while it stands.
    EXPECT_EQ(empty->frame().size(), goals->view()->bounds().size());
    EXPECT_EQ(empty->type(), 0);
    EXPECT_FALSE(table()->isScrollEnabled());
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::None);
    EXPECT_EQ(table()->numberOfSections(), 0);

    // The new answer must be in place before the tap, as the tap sends the request.
    replyTo(QStringLiteral("getPlayerGoals"), weeksReply);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Read straight after the tap, before the answer: the refresh itself takes the empty view
    // away, so that it does not cover the loading row.
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
    // Both settings were changed for the empty view and have to be put back, or the new list could
    // not be scrolled.
    EXPECT_TRUE(table()->isScrollEnabled());
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::SingleLine);
    EXPECT_EQ(table()->numberOfSections(), 4);
}

TEST_F(Goals, TurningTheTabletBuildsTheWeekHeadersAndTheEmptyViewAfreshForTheNewScreen)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    window.resizeToScreen();
    replyTo(QStringLiteral("getPlayerGoals"), weeksReply);
    open();
    ASSERT_TRUE(waitForList());
    // A QPointer turns null when its object is deleted, so the later comparison is valid whether
    // or not the table has destroyed the old header.
    const QPointer<kit::View> firstHeader = table()->headerViewForSection(0);
    ASSERT_FALSE(firstHeader.isNull());
    EXPECT_EQ(firstHeader->frame().width(), 768);
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // The new layout may come some time after the turn, so the width is polled. The null check
    // covers a moment in which the table has no header for the section.
    ASSERT_TRUE(UIDriver::runUntil([&] { return table()->headerViewForSection(0) && table()->headerViewForSection(0)->frame().width() == 1024; }));
    // The object must be a different one, not the old header stretched to 1024.
    EXPECT_NE(table()->headerViewForSection(0), firstHeader.data());

    // The empty view takes the turned screen's size.
    replyTo(QStringLiteral("getPlayerGoals"), R"({"query":1,"goals":[]})");
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForList());
    ASSERT_NE(dynamic_cast<UINoContentView *>(table()->tableHeaderView()), nullptr);
    // The empty view was built for the landscape screen, so turning back must bring it from a
    // width of 1024 to 768.
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::Portrait));
    ASSERT_TRUE(UIDriver::runUntil([&] { return goals->view()->bounds().width() == 768; }));
    // Looked up again after the turn, because the view may have been replaced by a new one.
    auto *empty = dynamic_cast<UINoContentView *>(table()->tableHeaderView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->frame().size(), goals->view()->bounds().size());
}

// Three refreshes follow the first failure: a good answer, a refusal and a lost connection. The
// order matters, since what a failure shows depends on whether a list has been received before it.
TEST_F(Goals, AFailureBeforeAnyAnswerShowsTheEmptyViewALaterOneKeepsThePreviousListAndOnlyATransportFailureAlerts)
{
    failTask(QStringLiteral("getPlayerGoals"));
    open();
    ASSERT_TRUE(waitForList());
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton(0));
    // The alert has to be gone before going on, because a later step expects that no alert is
    // visible.
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() == nullptr; }));
    // With no earlier list to fall back on, the failure leaves the same view and settings as an
    // empty answer.
    auto *empty = dynamic_cast<UINoContentView *>(table()->tableHeaderView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), localized("NSLocalizedStringWebControllerNoContent"));
    EXPECT_FALSE(table()->isScrollEnabled());
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::None);
    EXPECT_EQ(table()->numberOfSections(), 0);

    replyTo(QStringLiteral("getPlayerGoals"), weeksReply);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForList());
    ASSERT_EQ(table()->numberOfSections(), 4);

    // A query of 0 arrives over a working connection, so it raises no alert and the four sections
    // stay.
    replyTo(QStringLiteral("getPlayerGoals"), R"({"query":0})");
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_EQ(table()->numberOfSections(), 4);

    failTask(QStringLiteral("getPlayerGoals"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForList());
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleConnectionFailedError"));
    EXPECT_EQ(table()->numberOfSections(), 4);
}

// The tapped row is the first goal of week 12, the one in the reply that has a goal_url.
TEST_F(Goals, ATapOpensTheGoalsVideoTitledWithScorerOpponentAndMinute)
{
    replyTo(QStringLiteral("getPlayerGoals"), weeksReply);
    open();
    ASSERT_TRUE(waitForList());
    ASSERT_TRUE(driver.tapRow(table(), { 3, 0 }));
    auto *video = dynamic_cast<webViewController *>(navigation->topViewController());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->url(), QStringLiteral("http://v/a.mp4"));
    EXPECT_EQ(video->type(), webViewController::TypeVideo);
    // The title is made of the scorer's name, the localized word for versus, the opponent's
    // team_name and the minute as sent, with its quote mark.
    EXPECT_EQ(video->title(), QStringLiteral("Corin Vale, %1 Brennock - 12'").arg(localized("NSLocalizedStringVersus")));
    ASSERT_TRUE(waitForTop(video));
    // Checked once the video is on top, so the row is not still marked when the user comes back.
    EXPECT_FALSE(table()->hasSelectedRow());
}

// Nothing is scripted here, so the test server's sample data answers. The checks keep to what the
// data must have in common and name no exact goal.
TEST_F(Goals, TheSampleScorersGoalsComeFromTheServer)
{
    open();
    ASSERT_TRUE(waitForList());
    ASSERT_GT(table()->numberOfSections(), 0);
    const auto event = goals->dataSource()->getEvent(0, 0);
    // Both pointers are asserted before use, because getEvent() and opponentsTeam can be null.
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->goal_url.endsWith(QStringLiteral(".mp4")));
    ASSERT_NE(event->opponentsTeam, nullptr);
    // The opponent must not be team 1, the sample club that the squad tests open.
    EXPECT_NE(event->opponentsTeam->team_id, QStringLiteral("1"));
}

} // namespace
