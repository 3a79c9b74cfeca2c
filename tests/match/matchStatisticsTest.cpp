// The statistics: seventeen rows in a fixed order whatever the reply holds,
// the null club's column left empty, and the empty and failed states.
#include "league/calendarMatchEntryView.h"
#include "match/matchStatistics.h"
#include "match/matchStatisticsCell.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <kit/ui/Label.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>
#include <ostream>

namespace {

// The keys stand in row order and run parallel to figureFields: index 1 is goals in both, index 16
// is blocks. Loops take their bound from one array and index the other, so an entry must be added
// to or removed from both at the same place.
const char *const figureKeys[] = { "NSLocalizedStringMatchMinutes", "NSLocalizedStringMatchGoals", "NSLocalizedStringMatchAssists",
    "NSLocalizedStringMatchShots", "NSLocalizedStringMatchShotsOnGoals", "NSLocalizedStringMatchSaves",
    "NSLocalizedStringMatchPenaltyKickAttempts", "NSLocalizedStringMatchPenaltyKickGoals", "NSLocalizedStringMatchCrosses",
    "NSLocalizedStringMatchFoulsCommited", "NSLocalizedStringMatchOffsides", "NSLocalizedStringMatchCornerKicks",
    "NSLocalizedStringMatchYellowCards", "NSLocalizedStringMatchRedCards", "NSLocalizedStringMatchTouchesTotal",
    "NSLocalizedStringMatchTouchesInterceptions", "NSLocalizedStringMatchBlocks" };

class StatisticsScreen : public MatchCentreFixture {
protected:
    // Creating the screen already sends its request, so a test has to set server faults and the
    // device profile before it calls this.
    void open()
    {
        Match match;
        match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
        screen = kit::ViewController::create<matchStatistics>(match);
        // Waited for before the screen is pushed, which shows that creation alone starts the
        // request and not the appearance of the view.
        ASSERT_TRUE(waitForTasks(QStringLiteral("getFixtures"), 1)) << "the request starts as the screen is made";
        // Looks at the first request the server has recorded, so a test must not send another one
        // before open().
        EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("stats")), QStringLiteral("1"));
        push(screen);
        table = screen->tableView();
        ASSERT_TRUE(waitForOwnReply(*screen));
    }
    // Reads the data source and not the cells, so it covers the rows whether or not they are on
    // screen. An unset data source gives an empty list, and a missing key gives an empty string.
    QStringList column(const char *side) const
    {
        QStringList values;
        for (const QVariantMap &row : screen->dataSourceArray().value_or(QList<QVariantMap>()))
            values << row.value(QLatin1String(side)).toString();
        return values;
    }
    // The table header holds either the band or the empty-state view. The cast gives null for the
    // band and for no header, so a null result means the empty state is not shown.
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }

    std::shared_ptr<matchStatistics> screen;
    kit::TableView *table { nullptr };
};

TEST_F(StatisticsScreen, ShowsTheSeventeenFiguresOfBothClubsUnderTheMatch)
{
    open();
    EXPECT_EQ(screen->title(), text("NSLocalizedStringMatchStatistics"));
    ASSERT_EQ(driver.numberOfRows(table, 0), 17);
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    QStringList names;
    for (const char *key : figureKeys)
        names << text(key);
    EXPECT_EQ(column("centerString"), names);
    const auto stat = screen->matchStat();
    // Both clubs' figures are pointers and are checked before the lines below read through them.
    ASSERT_TRUE(stat && stat->team1stat && stat->team2stat);
    // The expected values come from the parsed record and not from constants, so the test does not
    // depend on the numbers in the sample data. Rows 1 and 16 check one figure near the top and
    // the last one.
    EXPECT_EQ(column("leftString").at(1), stat->team1stat->goals);
    EXPECT_EQ(column("rightString").at(16), stat->team2stat->blocks);
    EXPECT_FALSE(column("leftString").at(0).isEmpty());

    auto *cell = static_cast<matchStatisticsCell *>(driver.cell(table, { 0, 1 }));
    EXPECT_EQ(cell->left()->text(), stat->team1stat->goals);
    EXPECT_EQ(cell->middle()->text(), text("NSLocalizedStringMatchGoals"));
    EXPECT_EQ(cell->left()->frame().x(), 15);
    // Mirrors the left value on the phone: that label starts at 15 and has its centre at 35, so it
    // is 40 wide. A right label starting 55 before the edge ends 15 before it.
    EXPECT_EQ(cell->right()->frame().x(), cell->frame().width() - 55);
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 32);
    EXPECT_EQ(driver.cell(table, { 0, 0 })->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    // This cell is row 1, so it has the grey of the odd rows, while row 0 above is white.
    EXPECT_EQ(cell->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
}

// The fields of the figures in the order of the rows, and touches_passes,
// which no row shows.
const char *const figureFields[] = { "minutes", "goals", "asists", "shots", "shots_on_goal", "saves", "penalty_attempts", "penalty_goal",
    "crosses", "fouls_committed", "offsides", "corner", "yellow_card", "red_card", "touches_total", "touches_interceptions", "blocks" };

// The suite fills this struct by position, so the order of its members is part of the test data;
// two swapped doubles would still compile.
struct StatisticsLayout {
    const char *name;
    kit::Device::Profile profile;
    double rowHeight;
    double valueCentre; // of the home value from the left, of the visiting one from the right
    double middleX;     // the middle is as wide as the row less twice its x, less 14 points more on the phone
    double middleNarrower;
    double headerHeight;
    friend void PrintTo(const StatisticsLayout &c, std::ostream *os) { *os << c.name; }
};

class StatisticsRows : public StatisticsScreen, public ::testing::WithParamInterface<StatisticsLayout> { };

TEST_P(StatisticsRows, EveryRowShowsTheHomeValueTheFigureAndTheVisitingValueInPlace)
{
    const StatisticsLayout &layout = GetParam();
    // The profile comes first, because the window takes its size from the current device, and both
    // must be settled before open() builds the screen.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    // Home figures 10, 11, 12…; visiting 40, 41, 42…; touches_passes 77 and 78.
    QJsonObject home { { QStringLiteral("team_id"), QStringLiteral("3") }, { QStringLiteral("touches_passes"), QStringLiteral("77") } };
    QJsonObject away { { QStringLiteral("team_id"), QStringLiteral("10") }, { QStringLiteral("touches_passes"), QStringLiteral("78") } };
    // The home figures run from 10 to 26 and the visiting ones from 40 to 56. No value occurs
    // twice, so a shifted row or swapped columns shows up, and 77 and 78 lie outside both ranges.
    for (int i = 0; i < int(std::size(figureFields)); ++i) {
        home.insert(QLatin1String(figureFields[i]), QString::number(10 + i));
        away.insert(QLatin1String(figureFields[i]), QString::number(40 + i));
    }
    // The reply has one fixture with the home figures under stats_h and the visiting ones under
    // stats_v, the least the screen needs to fill both columns.
    const QJsonObject reply { { QStringLiteral("query"), 1 },
        { QStringLiteral("fixtures"), QJsonArray { QJsonObject { { QStringLiteral("stats_h"), home }, { QStringLiteral("stats_v"), away } } } } };
    server->setTaskFault(QStringLiteral("getFixtures"), TaskFault { .body = QJsonDocument(reply).toJson() });
    open();
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(figureKeys)));
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_EQ(screen->matchView()->frame(), QRectF(0, 0, window.frame().width(), layout.headerHeight));

    for (int r = 0; r < int(std::size(figureKeys)); ++r) {
        // Adds the figure's key to the failure messages of this pass, which otherwise would not
        // tell which of the seventeen rows is wrong.
        SCOPED_TRACE(figureKeys[r]);
        auto *cell = static_cast<matchStatisticsCell *>(driver.cell(table, { 0, r }));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(driver.rowHeight(table, { 0, r }), layout.rowHeight);
        EXPECT_EQ(cell->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), r % 2 == 0 ? kit::Color::whiteColor() : kit::Color::rgb(245, 245, 245));
        EXPECT_EQ(cell->left()->text(), QString::number(10 + r));
        EXPECT_EQ(cell->middle()->text(), text(figureKeys[r]));
        EXPECT_EQ(cell->right()->text(), QString::number(40 + r));

        const double width = cell->frame().width();
        const double height = cell->frame().height();
        EXPECT_EQ(width, window.frame().width());
        EXPECT_EQ(cell->left()->frame().center().x(), layout.valueCentre);
        // Measured from the right edge, so the two values lie symmetrically whatever the width: on
        // the phone 35 from the left and 35 from the right.
        EXPECT_EQ(cell->right()->frame().center().x(), width - layout.valueCentre);
        EXPECT_EQ(cell->middle()->frame().x(), layout.middleX);
        // In a phone row 320 points wide this gives 320 - 96 - 14 = 210. On the tablet the last
        // term is 0, so the middle is centred there.
        EXPECT_EQ(cell->middle()->frame().width(), width - 2 * layout.middleX + layout.middleNarrower);
        for (kit::Label *label : { cell->left(), cell->middle(), cell->right() }) {
            // Half a point is allowed, because a label set on whole points cannot be centred
            // exactly when the space left over is odd.
            EXPECT_NEAR(label->frame().center().y(), height / 2, 0.5);
            EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
        }
        EXPECT_TRUE(cell->left()->font().isBold());
        EXPECT_TRUE(cell->right()->font().isBold());
        EXPECT_FALSE(cell->middle()->font().isBold());
        for (const QString &shown : { cell->left()->text(), cell->right()->text() })
            EXPECT_FALSE(shown == QLatin1String("77") || shown == QLatin1String("78")) << "touches_passes is never shown";
    }

    // The rows do nothing when tapped.
    ASSERT_TRUE(driver.tapRow(table, { 0, 1 }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // The screen must still be on top once animations have ended; checked earlier, a push in
    // progress might be missed.
    EXPECT_EQ(navigation->topViewController(), screen.get());
}

// The values follow the member order of StatisticsLayout: row height, value centre, middle x,
// middle correction, header height.
INSTANTIATE_TEST_SUITE_P(Devices, StatisticsRows,
    ::testing::Values(StatisticsLayout { "Phone", kit::Device::Profile::Phone, 32, 35, 48, -14, 67 },
        StatisticsLayout { "Tablet", kit::Device::Profile::Tablet, 48, 87, 107, 0, 124 }),
    [](const auto &info) { return std::string(info.param.name); });

// left and right say whether that club's column is expected to be filled from top to bottom or
// empty from top to bottom; there is no case for a partly filled column.
struct ReplyCase {
    const char *name;
    const char *reply;
    bool left;
    bool right;
    friend void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }
};

class StatisticsReply : public StatisticsScreen, public ::testing::WithParamInterface<ReplyCase> { };

TEST_P(StatisticsReply, AlwaysGivesTheSeventeenRowsWithWhatCouldBeRead)
{
    server->setTaskFault(QStringLiteral("getFixtures"), TaskFault { .body = QByteArray(GetParam().reply) });
    open();
    ASSERT_EQ(driver.numberOfRows(table, 0), 17);
    EXPECT_EQ(noContent(), nullptr);
    EXPECT_EQ(column("centerString").first(), text("NSLocalizedStringMatchMinutes"));
    // This and the next lambda are not opposites: a column with only some of its values fails
    // both, so a half-read club is caught whichever way the case expects it.
    const auto filled = [](const QStringList &values) { return std::all_of(values.cbegin(), values.cend(), [](const QString &v) { return !v.isEmpty(); }); };
    const auto empty = [](const QStringList &values) { return std::all_of(values.cbegin(), values.cend(), [](const QString &v) { return v.isEmpty(); }); };
    EXPECT_TRUE(GetParam().left ? filled(column("leftString")) : empty(column("leftString")));
    EXPECT_TRUE(GetParam().right ? filled(column("rightString")) : empty(column("rightString")));
}

// A fragment of a JSON object without braces, joined to its neighbours by the compiler as adjacent
// string literals. It holds the seventeen shown fields and touches_passes. It ends without a
// comma, so it has to stand last in its object, and its zeros are non-empty texts that count as
// filled.
#define FIGURES "\"goals\":\"1\",\"asists\":\"1\",\"shots\":\"4\",\"shots_on_goal\":\"2\",\"saves\":\"3\",\"penalty_attempts\":\"0\"," \
                "\"penalty_goal\":\"0\",\"crosses\":\"5\",\"fouls_committed\":\"8\",\"offsides\":\"1\",\"corner\":\"2\",\"yellow_card\":\"1\"," \
                "\"red_card\":\"0\",\"touches_total\":\"300\",\"touches_passes\":\"250\",\"touches_interceptions\":\"9\",\"blocks\":\"2\",\"minutes\":\"61\""

// The third case sends a full set of figures for team 100 and still expects an empty column, so
// there the identifier decides and not missing values. The last case has no fixture at all and
// still expects seventeen rows, with just the names in the middle.
INSTANTIATE_TEST_SUITE_P(Replies, StatisticsReply,
    ::testing::Values(ReplyCase { "BothClubs", R"({"query":1,"fixtures":[{"stats_h":{"team_id":"3",)" FIGURES R"(},"stats_v":{"team_id":"10",)" FIGURES "}}]}", true, true },
        ReplyCase { "NoVisitingFigures", R"({"query":1,"fixtures":[{"stats_h":{"team_id":"3",)" FIGURES "}}]}", true, false },
        ReplyCase { "NullClubLeavesItsColumnEmpty", R"({"query":1,"fixtures":[{"stats_h":{"team_id":"100",)" FIGURES R"(},"stats_v":{"team_id":"10",)" FIGURES "}}]}", false, true },
        ReplyCase { "NoFixtureRecord", R"({"query":1,"fixtures":[]})", false, false }),
    [](const auto &info) { return std::string(info.param.name); });

class StatisticsFailure : public StatisticsScreen, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(StatisticsFailure, AFailedFirstLoadShowsTheEmptyStateWithoutHeader)
{
    // Set before open(), so no earlier success exists whose rows could be kept. That is what
    // separates this case from a failed refresh, which leaves the rows and the band in place.
    server->setTaskFault(QStringLiteral("getFixtures"), GetParam().fault);
    open();
    // Has to be an ASSERT, as the next line reads the text through this pointer.
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringMatchStatNoData"));
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    EXPECT_EQ(driver.visibleAlert() != nullptr, GetParam().alert);
}

INSTANTIATE_TEST_SUITE_P(Replies, StatisticsFailure, failureCases(), failureCaseName);


// Three-digit figures in the narrow value columns, on both devices.
class StatisticsFigureWidth : public StatisticsScreen, public ::testing::WithParamInterface<kit::Device::Profile> { };

TEST_P(StatisticsFigureWidth, EveryFigureTheServerSendsShowsWhole)
{
    kit::Device::currentDevice().setProfile(GetParam());
    window.resizeToScreen();
    // Four of these values have three or more digits: 315 and 888 at home, 256 and 1000 for the
    // visitors. The minutes have two and are not counted as wide.
    server->setTaskFault(QStringLiteral("getFixtures"),
        TaskFault { .body = QByteArrayLiteral(R"({"query":1,"fixtures":[{"stats_h":{"team_id":"3","touches_total":"315","minutes":"90","shots":"888"},)"
                                              R"("stats_v":{"team_id":"10","touches_total":"256","minutes":"90","blocks":"1000"}}]})") });
    open();
    ASSERT_EQ(driver.numberOfRows(table, 0), 17);
    int wide = 0;
    for (int row = 0; row < 17; ++row) {
        auto *cell = static_cast<matchStatisticsCell *>(driver.cell(table, { 0, row }));
        ASSERT_NE(cell, nullptr);
        for (kit::Label *value : { cell->left(), cell->right() }) {
            // The label must hold the same text as the data source, so a value cut short to make
            // it fit would fail here.
            EXPECT_EQ(value->text(), column(value == cell->left() ? "leftString" : "rightString").at(row));
            // Measured with the label's own font, so the check follows a change of size or weight;
            // a text wider than its frame would not be shown whole.
            EXPECT_LE(value->font().widthOfText(value->text()), value->frame().width()) << value->text().toStdString() << " in row " << row;
            EXPECT_TRUE(value->font().isBold());
            wide += value->text().size() >= 3 ? 1 : 0;
        }
    }
    // Guards against passing for nothing: if the long figures had not reached the cells, the width
    // checks would hold easily, but the count would fall short of four.
    EXPECT_EQ(wide, 4);
}

INSTANTIATE_TEST_SUITE_P(Devices, StatisticsFigureWidth, ::testing::Values(kit::Device::Profile::Phone, kit::Device::Profile::Tablet),
    [](const auto &info) { return info.param == kit::Device::Profile::Phone ? std::string("Phone") : std::string("Tablet"); });

} // namespace
