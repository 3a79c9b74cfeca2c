// The match card: reloaded by identifier before any row, its rows by what
// the fixture holds, the same sub-screens pushed on every tap, its header
// following the sub-screens' refreshes of its own match only, and a live
// match moving on while the screens refresh.
#include "league/Team.h"
#include "league/calendarMatchEntryView.h"
#include "match/channelsController.h"
#include "match/liveScoreController.h"
#include "match/matchCommentsController.h"
#include "match/matchController.h"
#include "match/matchControllerCell.h"
#include "match/matchInformationDidUpdate.h"
#include "match/matchStatistics.h"
#include "match/matchTeamMembersController.h"
#include "media/webViewController.h"

#include "MatchCentreFixture.h"

#include <kit/ui/BarButton.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationBar.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>
#include <optional>
#include <ostream>

namespace {

// Helpers shared by the suites below: open, waitLoaded, tapRowAndWait and back drive a real card
// through the navigation, and fixtureReply makes the canned getFixtures answer. MatchCardRows,
// MatchCardMenu and MatchCardFirstReload derive from it to run the same helpers with parameters.
class MatchCard : public MatchCentreFixture {
protected:
    // The card gets a Match with nothing set but its identifier, so the rows, title and header
    // read later must come from the getFixtures reply. It returns without waiting; go through
    // waitLoaded before reading them. The returned pointer keeps the card alive for the whole
    // test.
    std::shared_ptr<matchController> open(const QString &matchId)
    {
        Match match;
        match.match_id = matchId;
        auto card = kit::ViewController::create<matchController>(match);
        push(card);
        return card;
    }
    // False means that the card was still loading after five seconds. True says only that loading
    // ended, not that it succeeded: the tests of failed reloads wait with this too and then check
    // the alert or the message.
    static bool waitLoaded(const std::shared_ptr<matchController> &card)
    {
        return UIDriver::runUntil([&] { return !card->isLoading(); }, 5000);
    }
    QStringList rowTexts(const std::shared_ptr<matchController> &card) const
    {
        QStringList texts;
        // A card with no data source yet reads as an empty list, so a comparison of texts fails
        // instead of throwing. value_or returns the list by value and the loop keeps that
        // temporary alive.
        for (const matchController::Row &row : card->dataSourceArray().value_or(QList<matchController::Row>()))
            texts << row.text;
        return texts;
    }
    // Waits for the new screen to be on top and on the window, then for the animations, so that
    // the next tap doesn't land in the middle of a push. The checks are EXPECT because ASSERT
    // needs a void function; a wrong screen therefore comes back as null, and callers must test
    // for it. The pointer does not own the screen.
    template <class Screen>
    Screen *tapRowAndWait(const std::shared_ptr<matchController> &card, int row)
    {
        EXPECT_TRUE(driver.tapRow(card->tableView(), { 0, row }));
        EXPECT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<Screen *>(navigation->topViewController()) && navigation->topViewController()->isViewOnScreen(); }, 5000));
        EXPECT_TRUE(UIDriver::waitForAnimations());
        return dynamic_cast<Screen *>(navigation->topViewController());
    }
    // Taps back once, so the given controller must be the one directly under the top screen. A
    // failed ASSERT leaves this helper only, and the calling test runs on.
    void back(kit::ViewController *to)
    {
        ASSERT_TRUE(driver.tapBackButton(navigation.get()));
        ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == to && to->isViewOnScreen(); }, 5000));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    // A getFixtures reply of one fixture: two clubs and the given extra fields.
    static QByteArray fixtureReply(const QJsonObject &extra, bool visitingClub = true)
    {
        // The defaults are a 1 to 0 home lead in week 24 with match_status "1". With visitingClub
        // false only the second team_id changes, from "10" to "100"; the alias, name and
        // abbreviation are still sent, so a card that drops the visitors' rows cannot have gone by
        // a missing name.
        QJsonObject fixture {
            { QStringLiteral("match_id"), QStringLiteral("900") }, { QStringLiteral("match_week"), 24 }, { QStringLiteral("match_status"), QStringLiteral("1") },
            { QStringLiteral("goals_h"), 1 }, { QStringLiteral("goals_v"), 0 }, { QStringLiteral("match_time"), SampleSeason::now() },
            { QStringLiteral("team_h"), QJsonObject { { QStringLiteral("team_id"), QStringLiteral("3") }, { QStringLiteral("team_alias"), QStringLiteral("corrowmere") },
                                           { QStringLiteral("team_name"), QStringLiteral("Corrowmere") }, { QStringLiteral("abbreviation"), QStringLiteral("COR") } } },
            { QStringLiteral("team_v"), QJsonObject { { QStringLiteral("team_id"), QString::fromLatin1(visitingClub ? "10" : "100") },
                                           { QStringLiteral("team_alias"), QStringLiteral("kestrelbay") }, { QStringLiteral("team_name"), QStringLiteral("Kestrel Bay") },
                                           { QStringLiteral("abbreviation"), QStringLiteral("KES") } } },
        };
        // Extra fields are applied last and insert replaces an existing key, so
        // {"match_status":"0"} overrides the default "1". The key "forums" is a switch: it is not
        // sent itself and its value is not read.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            if (it.key() == QLatin1String("forums")) {
                for (const char *side : { "team_h", "team_v" }) {
                    // toObject gives a copy, so the changed club has to be put back into the
                    // fixture. The side's key becomes part of the page name, which lets the menu
                    // test tell the home forum from the visitors'.
                    QJsonObject club = fixture.value(QLatin1String(side)).toObject();
                    club.insert(QStringLiteral("forum_url"), QStringLiteral("http://127.0.0.1:1/forum-%1.html").arg(QLatin1String(side)));
                    fixture.insert(QLatin1String(side), club);
                }
            } else {
                fixture.insert(it.key(), it.value());
            }
        }
        // The reply carries query 1 beside the fixture list; the refused reply further down is one
        // with query 0.
        return QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("fixtures"), QJsonArray { fixture } } }).toJson();
    }
};

TEST_F(MatchCard, OpenedWithOnlyAnIdentifierLoadsThenShowsTheReloadedFixture)
{
    // The reload answers late enough to tap the loading row.
    TaskFault late { .delayMs = 1500 };
    // Only one reply is delayed, so the other requests made by this test are answered at normal
    // speed.
    late.times = 1;
    server->setTaskFault(QStringLiteral("getFixtures"), late);
    Match pushed;
    pushed.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    const auto card = kit::ViewController::create<matchController>(pushed);
    // Made, not shown yet: it loads already.
    EXPECT_TRUE(card->isLoading());
    EXPECT_TRUE(card->title().isEmpty());
    kit::TableView *table = card->tableView();
    // The table is asked before the card is on any screen: while loading it has one plain row of
    // 44 points and a header of no height.
    EXPECT_EQ(table->numberOfRowsInSection(0), 1) << "the loading row";
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).height(), 44);
    // Checked before the push, which proves that creating the card is enough to send the request.
    EXPECT_EQ(server->http().waitForRequest(1)->formValue(QStringLiteral("id")), pushed.match_id);
    push(card);
    // Guards the tap that follows. Had the reply come already, row 0 would be a real menu row, and
    // the test of the loading row would mean nothing.
    ASSERT_TRUE(card->isLoading());
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    EXPECT_EQ(navigation->topViewController(), card.get()) << "the loading row opens nothing";

    ASSERT_TRUE(waitLoaded(card));
    const Match &match = *card->match();
    // Both clubs are dereferenced for the title and the squad rows, so the test has to stop here
    // if either is absent.
    ASSERT_TRUE(match.team1 && match.team2);
    EXPECT_EQ(card->title(), QStringLiteral("%1 %2 %3").arg(match.team1->abbreviation, text("NSLocalizedStringVersus"), match.team2->abbreviation));
    EXPECT_EQ(driver.headerHeight(table, 0), 67);
    EXPECT_EQ(table->headerViewForSection(0), card->matchView());
    EXPECT_EQ(card->matchView()->score()->text(), calendarMatchEntryView::scoreText(match));
    EXPECT_EQ(card->matchView()->date()->text(), match.minutes);

    const QStringList texts = rowTexts(card);
    // Two clubs and nothing else give six rows, as the first RowsCase shows. Seven or more means
    // that the sample match also brings at least one optional row, which is why the live score row
    // is looked up by text and not by position.
    ASSERT_GE(texts.size(), 7);
    EXPECT_EQ(texts.at(0), text("NSLocalizedStringMatchSchedule"));
    EXPECT_EQ(texts.at(1), text("NSLocalizedStringMatchSquad") + QLatin1Char(' ') + match.team1->team_name);
    EXPECT_EQ(texts.at(2), text("NSLocalizedStringMatchSquad") + QLatin1Char(' ') + match.team2->team_name);
    EXPECT_TRUE(texts.contains(text("NSLocalizedStringLiveScore")));
    EXPECT_EQ(driver.numberOfRows(table, 0), texts.size());
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_FALSE(driver.cell(table, { 0, 0 })->imageView()->image().isNull());
    EXPECT_FALSE(driver.cell(table, { 0, 1 })->imageView()->image().isNull()) << "the club's emblem";

    // The live, statistics and commentary screens load as soon as they are made.
    EXPECT_TRUE(waitForTasks(QStringLiteral("getLiveScore"), 1));
    EXPECT_TRUE(waitForTasks(QStringLiteral("getLiveScoreText"), 1));
    // The statistics request is recognised by its form field stats=1, so all recorded requests are
    // searched on each turn instead of counting a task by name.
    EXPECT_TRUE(UIDriver::runUntil([&] {
        for (const RecordedRequest &request : server->http().requests())
            if (request.formValue(QStringLiteral("stats")) == QStringLiteral("1"))
                return true;
        return false;
    }));
    // Every row already holds its screen, yet these two tasks must not have been sent just because
    // the card loaded. The count is taken after the other requests have arrived, so a zero here is
    // not merely an early look.
    EXPECT_EQ(tasks(QStringLiteral("getTVSchedule")), 0);
    EXPECT_EQ(tasks(QStringLiteral("getPlayer")), 0);
}

// One fixture and the rows it must give. GoogleTest finds PrintTo through the argument's type and
// prints the case's name in a failure instead of the raw bytes of the struct.
struct RowsCase {
    const char *name;
    const char *extra; // JSON object of fields added to the fixture
    bool visitingClub;
    QStringList keys;  // the rows' text keys, a club's name after "+h" or "+v"
    friend void PrintTo(const RowsCase &c, std::ostream *os) { *os << c.name; }
};

class MatchCardRows : public MatchCard, public ::testing::WithParamInterface<RowsCase> { };

TEST_P(MatchCardRows, FollowWhatTheFixtureHolds)
{
    // The extra fields are parsed from the case's JSON text and merged by fixtureReply. The
    // identifier opened below matches the "900" in that reply.
    TaskFault fault { .body = fixtureReply(QJsonDocument::fromJson(GetParam().extra).object(), GetParam().visitingClub) };
    fault.times = 1;
    server->setTaskFault(QStringLiteral("getFixtures"), fault);
    const auto card = open(QStringLiteral("900"));
    ASSERT_TRUE(waitLoaded(card));
    QStringList expected;
    for (const QString &key : GetParam().keys) {
        // "NSLocalizedStringMatchSquad+h" gives the name " Corrowmere"; chopped(2) then takes off
        // "+h", and the localized text and the name are joined. A key without a suffix leaves the
        // name empty and is localized whole.
        const QString name = key.endsWith(QLatin1String("+h")) ? QStringLiteral(" Corrowmere") : key.endsWith(QLatin1String("+v")) ? QStringLiteral(" Kestrel Bay") : QString();
        expected << kit::Strings::localized(name.isEmpty() ? key : key.chopped(2)) + name;
    }
    // Comparing whole lists checks the order of the rows as well, and catches a row too many.
    EXPECT_EQ(rowTexts(card), expected);
}

// The second case expects the same six rows as the first, so match_status must not hide any of
// them. In the third the visitors' squad and chat rows go, but their quotes stay, under the plain
// text with no club name after it. The lambda turns the case names into test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, MatchCardRows,
    ::testing::Values(
        RowsCase { "BothClubsNothingElse", "{}", true,
            { "NSLocalizedStringMatchSchedule", "NSLocalizedStringMatchSquad+h", "NSLocalizedStringMatchSquad+v", "NSLocalizedStringLiveScore",
                "NSLocalizedStringMatchStatistics", "NSLocalizedStringMatchCommentary" } },
        RowsCase { "NotStartedStillHasTheMatchScreens", R"({"match_status":"0"})", true,
            { "NSLocalizedStringMatchSchedule", "NSLocalizedStringMatchSquad+h", "NSLocalizedStringMatchSquad+v", "NSLocalizedStringLiveScore",
                "NSLocalizedStringMatchStatistics", "NSLocalizedStringMatchCommentary" } },
        RowsCase { "NoVisitingClubNoLineUpNoForumQuotesStay", R"({"comments_v":"<p>q</p>","forums":1})", false,
            { "NSLocalizedStringMatchSchedule", "NSLocalizedStringMatchSquad+h", "NSLocalizedStringLiveScore", "NSLocalizedStringMatchStatistics",
                "NSLocalizedStringMatchCommentary", "NSLocalizedStringMatchQuotes", "NSLocalizedStringMatchChat+h" } },
        RowsCase { "Everything",
            R"({"preview":"<p>p</p>","comments":"<p>c</p>","comments_h":"<p>h</p>","comments_v":"<p>v</p>","video":"http://127.0.0.1:1/report.mp4","forums":1})",
            true,
            { "NSLocalizedStringMatchSchedule", "NSLocalizedStringMatchSquad+h", "NSLocalizedStringMatchSquad+v", "NSLocalizedStringMatchPreview",
                "NSLocalizedStringLiveScore", "NSLocalizedStringMatchStatistics", "NSLocalizedStringMatchCommentary",
                "NSLocalizedStringMatchPostMatchCommentary", "NSLocalizedStringMatchQuotes+h", "NSLocalizedStringMatchQuotes+v",
                "NSLocalizedStringMatchReport", "NSLocalizedStringMatchChat+h", "NSLocalizedStringMatchChat+v" } }),
    [](const auto &info) { return std::string(info.param.name); });

// The menu of a fixture that holds everything: each row's text, picture and
// screen. A picture is an images.bundle name, or the emblem of the home
// ("h") or visiting ("v") club.
struct MenuRow {
    const char *key;
    char club;           // the club whose name follows the text, or 0
    const char *picture; // images.bundle base name, or "h" / "v" for the club's emblem
    const char *screen;  // the pushed screen's class
    // Read only when the pushed screen is a webViewController. Type 0 means that the web field is
    // compared with the page's HTML, any other type that it is compared with the address.
    int webType;         // of a web screen
    // Null for the video report alone: its title is not a fixed text but starts with the card's
    // own title.
    const char *webTitleKey;
    const char *web;     // its page (HTML) or address
};

// The order is part of the check: row r of the table is compared with entry r, and the size of
// this array is the expected number of rows. A new menu row needs an entry at the same place. The
// web title key can differ from the row's key, as for the post-match commentary, which opens under
// the shorter commentary title.
const MenuRow menuRows[] = {
    { "NSLocalizedStringMatchSchedule", 0, "icon-tv", "channelsController", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchSquad", 'h', "h", "matchTeamMembersController", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchSquad", 'v', "v", "matchTeamMembersController", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchPreview", 0, "icon-announcement", "webViewController", 0, "NSLocalizedStringMatchPreview", "<p>p</p>" },
    { "NSLocalizedStringLiveScore", 0, "icon-livescore", "liveScoreController", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchStatistics", 0, "icon-stats", "matchStatistics", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchCommentary", 0, "icon-comments", "matchCommentsController", 0, nullptr, nullptr },
    { "NSLocalizedStringMatchPostMatchCommentary", 0, "icon-quotes", "webViewController", 0, "NSLocalizedStringMatchCommentary", "<p>c</p>" },
    { "NSLocalizedStringMatchQuotes", 'h', "h", "webViewController", 0, "NSLocalizedStringMatchQuotes", "<p>h</p>" },
    { "NSLocalizedStringMatchQuotes", 'v', "v", "webViewController", 0, "NSLocalizedStringMatchQuotes", "<p>v</p>" },
    { "NSLocalizedStringMatchReport", 0, "icon-video", "webViewController", 2, nullptr, "http://127.0.0.1:1/report.mp4" },
    { "NSLocalizedStringMatchChat", 'h', "h", "webViewController", 1, "NSLocalizedStringForum", "http://127.0.0.1:1/forum-team_h.html" },
    { "NSLocalizedStringMatchChat", 'v', "v", "webViewController", 1, "NSLocalizedStringForum", "http://127.0.0.1:1/forum-team_v.html" },
};

// The measures of one device. The picture is centred in the row: 7 + 30 + 7 makes the phone's 44,
// and 8 + 64 + 8 the tablet's 80. The vertical place of the text is not listed, because it depends
// on the font's line height and is worked out in the test.
struct MenuLayout {
    const char *name;
    kit::Device::Profile profile;
    double rowHeight;
    QRectF picture;
    double fontSize;
    double textX;
    double textWidth;
    const char *emblem; // the emblem's name, with the alias and the postfix to fill in
    const char *postfix;
    double headerHeight;
    friend void PrintTo(const MenuLayout &c, std::ostream *os) { *os << c.name; }
};

class MatchCardMenu : public MatchCard, public ::testing::WithParamInterface<MenuLayout> { };

TEST_P(MatchCardMenu, EveryRowShowsItsTextAndPictureInPlaceAndHoldsItsScreen)
{
    const MenuLayout &layout = GetParam();
    // The profile is set and the window resized before the card is made, so that the card is built
    // and laid out for this device. The header's width is later compared with the window's.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    // Fills every optional field that menuRows has a row for, and adds the ground, the town and
    // the minute, which only the header shows.
    TaskFault fault { .body = fixtureReply(QJsonDocument::fromJson(R"({"preview":"<p>p</p>","comments":"<p>c</p>","comments_h":"<p>h</p>",
        "comments_v":"<p>v</p>","video":"http://127.0.0.1:1/report.mp4","forums":1,"stadium_name":"Harbour Park","town":"Lenmouth",
        "minutes":"67'"})").object()) };
    fault.times = 1;
    server->setTaskFault(QStringLiteral("getFixtures"), fault);
    const auto card = open(QStringLiteral("900"));
    ASSERT_TRUE(waitLoaded(card));
    kit::TableView *table = card->tableView();
    // An ASSERT, because the loop below indexes the table and the card's rows by the size of
    // menuRows and would run past the end of a shorter list.
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(menuRows)));
    EXPECT_EQ(table->headerViewForSection(0), card->matchView());
    EXPECT_EQ(driver.headerHeight(table, 0), layout.headerHeight);
    EXPECT_EQ(card->matchView()->frame().width(), window.frame().width());
    // The header shows the reloaded fixture.
    const calendarMatchEntryView *header = card->matchView();
    EXPECT_EQ(header->team1abbr()->text(), QStringLiteral("COR"));
    EXPECT_EQ(header->team2abbr()->text(), QStringLiteral("KES"));
    EXPECT_EQ(header->score()->text(), QStringLiteral("1  \u2014  0"));
    EXPECT_EQ(header->stadium()->text(), QStringLiteral("Harbour Park, Lenmouth"));
    // The date label shows the minute of play when the fixture has one, although the reply also
    // holds a match_time.
    EXPECT_EQ(header->date()->text(), QStringLiteral("67'"));
    EXPECT_FALSE(header->team1emblem()->image().isNull());
    // A check for a picture alone would pass if both sides showed the same club, so the two
    // emblems are compared with each other.
    EXPECT_NE(header->team1emblem()->image().toQImage(), header->team2emblem()->image().toQImage());
    const auto rows = card->dataSourceArray().value();

    const kit::Font font = kit::Font::boldSystemFont(layout.fontSize);
    for (int r = 0; r < int(std::size(menuRows)); ++r) {
        const MenuRow &expected = menuRows[r];
        // Adds the row number to any failure inside the loop, which otherwise would not tell which
        // row it was.
        SCOPED_TRACE(r);
        auto *cell = dynamic_cast<matchControllerCell *>(driver.cell(table, { 0, r }));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(driver.rowHeight(table, { 0, r }), layout.rowHeight);
        EXPECT_EQ(driver.accessory(table, { 0, r }), kit::TableViewCell::AccessoryType::DisclosureIndicator);

        const QString clubName = expected.club == 'h' ? QStringLiteral("Corrowmere") : expected.club == 'v' ? QStringLiteral("Kestrel Bay") : QString();
        EXPECT_EQ(cell->textLbl()->text(), clubName.isEmpty() ? text(expected.key) : text(expected.key) + QLatin1Char(' ') + clubName);
        // The label is as high as one line and centred in the row. If the font's line height were
        // 18, the phone's label would start at (44 - 18) / 2 = 13.
        EXPECT_EQ(cell->textLbl()->frame(), QRectF(layout.textX, (layout.rowHeight - font.lineHeight()) / 2, layout.textWidth, font.lineHeight()));
        EXPECT_EQ(cell->textLbl()->font().pointSize(), layout.fontSize);
        EXPECT_TRUE(cell->textLbl()->font().isBold());

        const QString picture = expected.club
            ? QString::fromLatin1(layout.emblem).arg(expected.club == 'h' ? QStringLiteral("corrowmere") : QStringLiteral("kestrelbay"), QLatin1String(layout.postfix))
            : QStringLiteral("images.bundle/%1%2.png").arg(QLatin1String(expected.picture), QLatin1String(layout.postfix));
        const kit::Image named = kit::Image::named(picture);
        // Without this a wrong picture name would give an empty image, and a cell that shows no
        // picture would then compare equal to it.
        ASSERT_FALSE(named.isNull()) << qPrintable(picture);
        EXPECT_EQ(cell->imageView()->image().toQImage(), named.toQImage()) << qPrintable(picture);
        EXPECT_EQ(cell->imageView()->frame(), layout.picture);

        const auto &screen = rows.at(r).controller;
        ASSERT_TRUE(screen);
        // Compares the exact class. A dynamic_cast would also accept a subclass.
        EXPECT_EQ(QLatin1String(screen->metaObject()->className()), QLatin1String(expected.screen));
        // Both squad rows use the same class, so the team tells whether each one got the right
        // club.
        if (auto *lineUp = dynamic_cast<matchTeamMembersController *>(screen.get())) {
            ASSERT_TRUE(lineUp->team());
            EXPECT_EQ(lineUp->team()->team_name, clubName);
        }
        if (auto *web = dynamic_cast<webViewController *>(screen.get())) {
            EXPECT_EQ(web->type(), expected.webType);
            EXPECT_EQ(web->type() == 0 ? web->htmlstring() : web->url(), QLatin1String(expected.web));
            if (expected.webTitleKey)
                EXPECT_EQ(web->title(), text(expected.webTitleKey));
            else
                EXPECT_TRUE(web->title().startsWith(card->title() + QStringLiteral(", "))) << qPrintable(web->title());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MatchCardMenu,
    ::testing::Values(MenuLayout { "Phone", kit::Device::Profile::Phone, 44, { 7, 7, 30, 30 }, 15, 44, 255, "soccer.bundle/team-icon/%1-icon%2.png", "", 67 },
        MenuLayout { "Tablet", kit::Device::Profile::Tablet, 80, { 8, 8, 64, 64 }, 22, 84, 662, "soccer.bundle/team/%1%2.png", "@1x", 124 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MatchCard, TheVideoReportIsTitledWithTheCardsTitleAndTheWeek)
{
    TaskFault fault { .body = fixtureReply(QJsonObject { { QStringLiteral("video"), QStringLiteral("http://127.0.0.1:1/report.mp4") } }) };
    fault.times = 1;
    server->setTaskFault(QStringLiteral("getFixtures"), fault);
    const auto card = open(QStringLiteral("900"));
    ASSERT_TRUE(waitLoaded(card));
    const auto rows = card->dataSourceArray().value();
    // The row is found by its text, since its position depends on which optional fields the
    // fixture holds.
    const auto report = std::find_if(rows.cbegin(), rows.cend(), [&](const auto &row) { return row.text == text("NSLocalizedStringMatchReport"); });
    ASSERT_NE(report, rows.cend());
    auto *video = dynamic_cast<webViewController *>(report->controller.get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->type(), webViewController::TypeVideo);
    // The 24 is the match_week of the reply. The 44 is not in the reply, so the card has to supply
    // it itself. The phone's title uses the abbreviations, hence COR and KES.
    EXPECT_EQ(video->title(),
        QStringLiteral("COR %1 KES, %2").arg(text("NSLocalizedStringVersus"), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"), { QStringLiteral("24"), QStringLiteral("44") })));
}

TEST_F(MatchCard, ATapPushesTheSameScreenEveryTimeUntilTheCardReloads)
{
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const int live = int(rowTexts(card).indexOf(text("NSLocalizedStringLiveScore")));
    // Kept as a bare pointer to compare identity: the second tap has to give the very same object,
    // not an equal screen.
    auto *first = tapRowAndWait<liveScoreController>(card, live);
    ASSERT_NE(first, nullptr);
    // The events must have arrived before the rows are counted, or the comparison after the second
    // tap would be made against a half-filled table.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !first->isLoading(); }, 5000));
    const int rows = driver.numberOfRows(first->tableView(), 0);
    back(card.get());
    EXPECT_EQ(tapRowAndWait<liveScoreController>(card, live), first);
    EXPECT_EQ(driver.numberOfRows(first->tableView(), 0), rows) << "kept its events";
    back(card.get());

    // The card is on top again after back, so this is the card's own refresh button and not that
    // of the live score screen. Loading has to start within the tap, as nothing waits before the
    // next line.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_TRUE(card->isLoading());
    EXPECT_EQ(driver.headerHeight(card->tableView(), 0), 0) << "the header goes while reloading";
    ASSERT_TRUE(waitLoaded(card));
    EXPECT_NE(tapRowAndWait<liveScoreController>(card, live), first) << "a reload builds new screens";
}

TEST_F(MatchCard, AFailedRefreshAlertsAndKeepsTheRowsAndTitle)
{
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const QStringList texts = rowTexts(card);
    const QString title = card->title();
    // Set only after the first load has succeeded, so that the card has rows and a title to keep.
    server->setTaskFault(QStringLiteral("getFixtures"), TaskFault { .status = 500 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitLoaded(card));
    EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    EXPECT_EQ(rowTexts(card), texts);
    EXPECT_EQ(card->title(), title);
    EXPECT_EQ(driver.numberOfRows(card->tableView(), 0), texts.size());
}

// How a first reload can go wrong and what the card then shows. The message and the band exclude
// each other: the test expects the match header exactly when it doesn't expect the message.
struct FirstReloadFailureCase {
    const char *name;
    std::optional<TaskFault> fault; // none: the sample server as it is
    bool withClubs; // the card was made with a full fixture, not an identifier alone
    bool message; // the empty-content view instead of the band
    bool alert;
    friend void PrintTo(const FirstReloadFailureCase &c, std::ostream *os) { *os << c.name; }
};

class MatchCardFirstReload : public MatchCard, public ::testing::WithParamInterface<FirstReloadFailureCase> { };

TEST_P(MatchCardFirstReload, FailsWithTheBandOfWhatTheCardHasOrAMessageWhenItHasNoClub)
{
    const FirstReloadFailureCase &c = GetParam();
    if (c.fault)
        server->setTaskFault(QStringLiteral("getFixtures"), *c.fault);
    Match match;
    // An identifier the sample season does not have, as a push may bring.
    match.match_id = QStringLiteral("99999");
    if (c.withClubs) {
        // The clubs are set before the card is created, so the card has something to fill its band
        // with even if the server gives it nothing. The ids are the two that fixtureReply uses.
        match.team1 = VMModelObject::withFieldsDictionary<Team>(QVariantMap { { QStringLiteral("team_id"), QStringLiteral("3") } });
        match.team2 = VMModelObject::withFieldsDictionary<Team>(QVariantMap { { QStringLiteral("team_id"), QStringLiteral("10") } });
    }
    const auto card = kit::ViewController::create<matchController>(match);
    push(card);
    ASSERT_TRUE(waitLoaded(card));
    kit::TableView *table = card->tableView();
    const QString message = text("NSLocalizedStringMatchNotFound");

    // No rows in any of the cases, not even the loading row, which would otherwise remain on the
    // screen for good.
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    EXPECT_EQ(driver.visibleAlert() != nullptr, c.alert);
    EXPECT_EQ(driver.findView("UINoContentView") != nullptr, c.message);
    EXPECT_EQ(driver.findView("kit::Label", message) != nullptr, c.message);
    EXPECT_EQ(driver.findView("calendarMatchEntryView") != nullptr, !c.message);
    EXPECT_EQ(driver.headerHeight(table, 0), c.message ? 0 : 67);
    // Only the case with the message goes on to the recovery below.
    if (!c.message)
        return;
    EXPECT_FALSE(table->isScrollEnabled());

    // A refresh the server answers brings the band and the rows back.
    server->setTaskFault(QStringLiteral("getFixtures"), TaskFault { .body = fixtureReply({}) });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitLoaded(card));
    EXPECT_EQ(driver.findView("UINoContentView"), nullptr);
    EXPECT_NE(driver.findView("calendarMatchEntryView"), nullptr);
    EXPECT_EQ(driver.headerHeight(table, 0), 67);
    EXPECT_EQ(driver.numberOfRows(table, 0), 6);
    EXPECT_TRUE(table->isScrollEnabled());
}

// The message is for a server that answered without having the match. A failed transport says
// nothing about the match, so that card keeps the band and shows an alert, even with no clubs. A
// refusal for a card that has its clubs leaves the band and raises no alert.
INSTANTIATE_TEST_SUITE_P(Replies, MatchCardFirstReload,
    ::testing::Values(FirstReloadFailureCase { "UnknownMatchWithoutClubs", std::nullopt, false, true, false },
        FirstReloadFailureCase { "RefusedWithClubs", TaskFault { .body = QByteArrayLiteral("{\"query\":0}") }, true, false, false },
        FirstReloadFailureCase { "TransportFailureWithoutClubs", TaskFault { .status = 500 }, false, false, true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MatchCard, AnUpdateOfItsMatchReplacesTheHeaderButNotRowsOrTitle)
{
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const QStringList texts = rowTexts(card);
    const QString title = card->title();

    // A copy keeps the identifier, so the card takes it for its own match. Being a new object, it
    // also lets the pointer comparison below prove that the card has taken over the posted match
    // itself.
    auto updated = std::make_shared<Match>(*card->match());
    updated->minutes = QStringLiteral("88'");
    updated->team1score = 7;
    // Nothing waits after this, so the card has to have handled the update by the time the call
    // returns.
    postMatchInformationDidUpdate(updated, this);
    EXPECT_EQ(card->match(), updated);
    EXPECT_EQ(card->matchView()->date()->text(), QStringLiteral("88'"));
    EXPECT_EQ(card->matchView()->score()->text(), calendarMatchEntryView::scoreText(*updated));
    EXPECT_EQ(rowTexts(card), texts);
    EXPECT_EQ(card->title(), title);

    // Anything but a match changes nothing.
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(NSNotificationMatchInformationDidUpdate, QStringLiteral("88'"), this);
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(NSNotificationMatchInformationDidUpdate, QVariant(), this);
    EXPECT_EQ(card->match(), updated);
}

TEST_F(MatchCard, TakesOnlyUpdatesOfItsOwnMatch)
{
    // A card on one tab, another one on another tab for another match.
    const auto other = open(QString::fromLatin1(SampleSeason::finishedMatch));
    ASSERT_TRUE(waitLoaded(other));
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const QString otherScore = other->matchView()->score()->text();

    // A refresh under the live card reloads and posts the live match.
    auto *live = tapRowAndWait<liveScoreController>(card, int(rowTexts(card).indexOf(text("NSLocalizedStringLiveScore"))));
    ASSERT_NE(live, nullptr);
    server->clock().advance(5 * 60);
    // Counted before the tap, because opening the two cards has already sent this task; one more
    // than this is the refresh.
    const int before = tasks(QStringLiteral("getFixtures"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForTasks(QStringLiteral("getFixtures"), before + 1));
    ASSERT_TRUE(UIDriver::runUntil([&] { return card->matchView()->date()->text() != live->match().minutes; }, 5000));

    // The finished match's card heard the same update and must have kept both its match and its
    // score.
    EXPECT_EQ(other->match()->match_id, QString::fromLatin1(SampleSeason::finishedMatch));
    EXPECT_EQ(other->matchView()->score()->text(), otherScore);
    EXPECT_EQ(card->match()->match_id, QString::fromLatin1(SampleSeason::liveMatch));
}

TEST_F(MatchCard, ALiveMatchMovesOnInEachRefreshedScreenAndInTheCardsHeader)
{
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const QString startMinute = card->match()->minutes;
    ASSERT_FALSE(startMinute.isEmpty());

    auto *live = tapRowAndWait<liveScoreController>(card, int(rowTexts(card).indexOf(text("NSLocalizedStringLiveScore"))));
    ASSERT_NE(live, nullptr);
    // The count of events is a baseline, so the screen's first reply has to be in. Otherwise that
    // reply alone could raise the count later and pass for the refresh.
    ASSERT_TRUE(waitForOwnReply(*live));
    const int events = live->dataSource()->getEventsCount();

    // Ten minutes later on the server: the refresh shows the match then.
    server->clock().advance(10 * 60);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // The expected minute and score are asked from the server itself after its clock was moved, so
    // the test does not depend on what the sample match holds at a given minute.
    const std::shared_ptr<Match> now = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(now);
    // If the minute had not moved, the wait below could be met by the old header and would prove
    // nothing.
    ASSERT_NE(now->minutes, startMinute);
    ASSERT_TRUE(UIDriver::runUntil([&] { return !live->isLoading() && live->matchView()->date()->text() == now->minutes; }, 5000));
    ASSERT_TRUE(UIDriver::runUntil([&] { return live->dataSource()->getEventsCount() > events; }, 5000));
    EXPECT_EQ(live->matchView()->score()->text(), calendarMatchEntryView::scoreText(*now));
    // The card lies under the live score screen at this point and still has to follow, before
    // anyone goes back to it.
    EXPECT_EQ(card->match()->minutes, now->minutes);
    EXPECT_EQ(card->matchView()->score()->text(), calendarMatchEntryView::scoreText(*now));
    back(card.get());
    EXPECT_EQ(card->matchView()->date()->text(), now->minutes);

    // The statistics and the commentary follow the same way.
    server->clock().advance(5 * 60);
    const std::shared_ptr<Match> later = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    auto *stats = tapRowAndWait<matchStatistics>(card, int(rowTexts(card).indexOf(text("NSLocalizedStringMatchStatistics"))));
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // The match reply and the figures may come in either order.
    ASSERT_TRUE(UIDriver::runUntil([&] {
        // The first figure is the minute without its mark: "67'" in the header goes with "67" in
        // the table. Both conditions stand in one wait, so it ends only when both replies have
        // been taken in.
        return stats->matchView()->date()->text() == later->minutes
            && stats->dataSourceArray()->first().value(QStringLiteral("leftString")).toString() == later->minutes.chopped(1);
    }, 5000));
    EXPECT_EQ(card->match()->minutes, later->minutes);
    back(card.get());

    server->clock().advance(5 * 60);
    const std::shared_ptr<Match> last = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    auto *commentary = tapRowAndWait<matchCommentsController>(card, int(rowTexts(card).indexOf(text("NSLocalizedStringMatchCommentary"))));
    ASSERT_NE(commentary, nullptr);
    ASSERT_TRUE(waitForOwnReply(*commentary));
    // Taken after the screen's own first reply for the same reason as the events above: only the
    // refresh may raise it.
    const int comments = commentary->dataSource()->getEventsCount();
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] {
        return commentary->matchView()->date()->text() == last->minutes && commentary->dataSource()->getEventsCount() > comments;
    }, 5000));
    EXPECT_EQ(card->matchView()->date()->text(), last->minutes);
}

TEST_F(MatchCard, OnTheTabletTheTitleNamesTheClubsInFull)
{
    // Set before the card is opened, so that the title is built with the full names that the
    // tablet has room for.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    const auto card = open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded(card));
    const Match &match = *card->match();
    EXPECT_EQ(card->title(), QStringLiteral("%1 %2 %3").arg(match.team1->team_name, text("NSLocalizedStringVersus"), match.team2->team_name));
    EXPECT_EQ(driver.headerHeight(card->tableView(), 0), 124);
    EXPECT_EQ(driver.rowHeight(card->tableView(), { 0, 0 }), 80);
    EXPECT_TRUE(card->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
    // The same card is asked again after the switch, so the answer has to follow the current
    // device and not the one the card was created on.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    EXPECT_FALSE(card->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
}

TEST_F(MatchCard, OnThePhoneTheTitleAndTheBackButtonsUnderItShowTheClubsWhole)
{
    // The two widest abbreviations of the season's clubs, in the bar's font.
    QList<std::shared_ptr<Team>> clubs = SeasonRecords::clubs();
    ASSERT_GE(clubs.size(), 2);
    const kit::Font barFont = kit::Font::boldSystemFont(20);
    // Sorted by drawn width, widest first, and not by number of letters: in a proportional font a
    // short text with wide letters can need more room than a longer one.
    std::sort(clubs.begin(), clubs.end(), [&](const auto &a, const auto &b) {
        return barFont.widthOfText(a->abbreviation) > barFont.widthOfText(b->abbreviation);
    });
    const QString home = clubs.at(0)->abbreviation;
    const QString visitor = clubs.at(1)->abbreviation;
    // The search text includes the quotation marks, so only the two abbreviation values are
    // replaced and no longer text that happens to contain the same letters.
    server->setTaskFault(QStringLiteral("getFixtures"),
        TaskFault { .body = fixtureReply({}).replace("\"COR\"", QByteArray("\"" + home.toUtf8() + "\"")).replace("\"KES\"", QByteArray("\"" + visitor.toUtf8() + "\"")) });

    const auto card = open(QStringLiteral("900"));
    ASSERT_TRUE(waitLoaded(card));
    EXPECT_EQ(card->title(), QStringLiteral("%1 v %2").arg(home, visitor));
    auto *title = qobject_cast<kit::Label *>(driver.findView("kit::Label", card->title()));
    ASSERT_NE(title, nullptr);
    // The text needs no more room than its label has, so nothing is cut off. The label's own font
    // is measured, in case it differs from the one used for sorting.
    EXPECT_LE(title->font().widthOfText(title->text()), title->frame().width());

    // With two clubs and no extra fields the order is schedule, home squad, visiting squad, live
    // score, so the live score is row 3.
    ASSERT_NE(tapRowAndWait<liveScoreController>(card, 3), nullptr);
    kit::BarButton *backButton = navigation->navigationBar()->backButton();
    ASSERT_NE(backButton, nullptr);
    // The back button repeats the card's title, so the widest pair of abbreviations has to fit
    // there as well, next to the new screen's own title.
    EXPECT_EQ(driver.textOf(backButton), card->title());
    EXPECT_LE(backButton->preferredWidth(), backButton->frame().width());
}

} // namespace
