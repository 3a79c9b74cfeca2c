// The channels screen: the match's channels with their logos fetched lazily,
// the no-logo picture, the way to the satellites, and the states with none.
#include "match/Channel.h"
#include "match/channelsController.h"
#include "match/channelsControllerDataSource.h"
#include "match/satellitesController.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <ostream>

namespace {

class ChannelsScreen : public MatchCentreFixture {
protected:
    // Fetching the match clears the server's request log, so the counts in the tests below start
    // from zero with the screen's own requests.
    void open(const QString &matchId)
    {
        const std::shared_ptr<Match> match = fetchMatch(matchId);
        ASSERT_TRUE(match);
        screen = kit::ViewController::create<channelsController>(*match);
        EXPECT_EQ(tasks(QStringLiteral("getTVSchedule")), 0) << "the list is asked for when the screen shows";
        startPush(screen);
        // The loading state is read between the two halves of the push, because finishPush runs
        // the event loop and the reply may arrive during it.
        table = screen->tableView();
        wasLoadingWhenShown = screen->isLoading() && table->numberOfRowsInSection(0) == 1;
        finishPush(screen);
    }
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    // Null means either no header view or one of another kind, so a null result says only that the
    // empty state is not showing.
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }
    kit::Image rowImage(int row) const { return driver.cell(table, { 0, row })->imageView()->image(); }
    // Counts repeats too, so fetching the same logo twice shows up as a higher number.
    int logoRequests()
    {
        int n = 0;
        for (const RecordedRequest &request : server->http().requests())
            n += request.path.startsWith("/media/channels/") ? 1 : 0;
        return n;
    }

    std::shared_ptr<channelsController> screen;
    kit::TableView *table { nullptr };
    bool wasLoadingWhenShown { false };
};

TEST_F(ChannelsScreen, ListsTheChannelsAndFetchesTheLogosOfTheRowsOnScreenOnceSettled)
{
    open(QString::fromLatin1(SampleSeason::liveMatch));
    EXPECT_EQ(screen->title(), text("NSLocalizedStringChannels"));
    EXPECT_TRUE(wasLoadingWhenShown) << "the loading row while the list loads";
    ASSERT_TRUE(waitLoaded());
    // The log was emptied after the match was fetched, so its first entry is the first request
    // since then, and it must carry this match's id.
    EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("id")), QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), QStringLiteral("Northmarch Sport 1"));
    EXPECT_EQ(driver.cellText(table, { 0, 2 }), QStringLiteral("Goalcast HD"));
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 62);
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    // Row backgrounds alternate: row 0 is the light grey and row 1 white.
    EXPECT_EQ(driver.cell(table, { 0, 0 })->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_EQ(driver.cell(table, { 0, 1 })->backgroundView()->backgroundColor(), kit::Color::whiteColor());

    // Until the list has settled every row shows the placeholder.
    const QImage placeholder = channelsControllerDataSource::getPlaceholderImage().toQImage();
    // Two null images compare equal, so without this check rows with no picture at all would pass
    // the comparison below.
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_EQ(rowImage(0).toQImage(), placeholder);
    EXPECT_EQ(logoRequests(), 0);
    // The first and the last row are polled until both have changed; with three channels the total
    // must then be exactly 3, one request for each.
    ASSERT_TRUE(UIDriver::runUntil([&] { return rowImage(0).toQImage() != placeholder && rowImage(2).toQImage() != placeholder; }, 5000));
    EXPECT_EQ(logoRequests(), 3);
}

TEST_F(ChannelsScreen, AChannelWithoutLogoShowsTheNoChannelPictureAndIsNeverFetched)
{
    open(QStringLiteral("12406"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), QStringLiteral("Valley TV"));
    EXPECT_EQ(rowImage(0).toQImage(), channelsControllerDataSource::getEmptyImage().toQImage());
    // Starts the logo pass by hand, so that the zero below does not depend on whether the pass has
    // had time to run.
    screen->loadImagesForOnscreenRows();
    EXPECT_EQ(logoRequests(), 0);
}

TEST_F(ChannelsScreen, TappingAChannelOpensItsSatellites)
{
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    // The wait ends only when the top screen really is a satellites screen, which is what makes
    // the static_cast below valid.
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<satellitesController *>(navigation->topViewController()); }, 5000));
    auto *satellites = static_cast<satellitesController *>(navigation->topViewController());
    // Row 2 is the third channel, Goalcast HD, so its alias shows that the tapped row and not the
    // first one was passed on.
    EXPECT_EQ(satellites->channel()->channel_alias(), QStringLiteral("goalcast"));
    ASSERT_TRUE(waitForTasks(QStringLiteral("getSatellites"), 1));
}

TEST_F(ChannelsScreen, AMatchWithoutChannelsShowsTheEmptyState)
{
    open(QString::fromLatin1(SampleSeason::futureMatch));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    ASSERT_NE(noContent(), nullptr);
    // The list is empty after a load that succeeded, so the header explains it; a failed refresh,
    // tested next, must not show this header.
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringMatchCommentaryNoSchedule"));
    EXPECT_FALSE(table->isScrollEnabled());
}

TEST_F(ChannelsScreen, ATransportFailureOnRefreshAlertsAndKeepsTheEarlierChannels)
{
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    // The fault is set after the first load has succeeded, so there are three channels to keep.
    // During the refresh they give way to one loading row, and they must return once it fails.
    server->setTaskFault(QStringLiteral("getTVSchedule"), TaskFault { .status = 500 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_EQ(driver.numberOfRows(table, 0), 1) << "the loading row";
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "a tap on the loading row opens nothing";
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(noContent(), nullptr);
}

// The reply value is a QVariant so that a case can hold a list or, wrongly typed, a plain string.
// A separate flag marks absence, since names is empty there too.
struct SatellitesCase {
    const char *name;
    QVariant satellites;
    QStringList names;
    bool absent;
    friend void PrintTo(const SatellitesCase &c, std::ostream *os) { *os << c.name; }
};

class ChannelSatellites : public ::testing::TestWithParam<SatellitesCase> { };

TEST_P(ChannelSatellites, AreFilledFromTheReplyListUpToItsFirstElementThatIsNoObject)
{
    const auto channel = VMModelObject::withFieldsDictionary<Channel>(
        QVariantMap { { QStringLiteral("channel_alias"), QStringLiteral("a") }, { QStringLiteral("satellites"), GetParam().satellites } });
    ASSERT_TRUE(channel);
    // Checked apart from the names, because value_or below turns absent satellites into an empty
    // list and would hide the difference.
    ASSERT_EQ(!channel->satellites().has_value(), GetParam().absent);
    QStringList names;
    for (const auto &satellite : channel->satellites().value_or(Channel::Satellites()))
        names << satellite->satellite();
    EXPECT_EQ(names, GetParam().names);
}

// The position is the same for each one, as the test compares names alone.
QVariantMap satellite(const char *name)
{
    return { { QStringLiteral("satellite"), QString::fromLatin1(name) }, { QStringLiteral("position"), QStringLiteral("13.0E") } };
}

// In the second case "A" is taken, the string "x" ends the reading and "C" is never reached, so a
// bad element stops the list and is not just skipped. An empty list ends up absent, the same as a
// value that is no list. The lambda's names become part of the test names, where GoogleTest wants
// letters and digits, unique in the suite.
INSTANTIATE_TEST_SUITE_P(Replies, ChannelSatellites,
    ::testing::Values(SatellitesCase { "TwoInOrder", QVariantList { satellite("A"), satellite("B") }, { "A", "B" }, false },
        SatellitesCase { "StopsAtANonObject", QVariantList { satellite("A"), QStringLiteral("x"), satellite("C") }, { "A" }, false },
        SatellitesCase { "EmptyListLeavesThemAbsent", QVariantList {}, {}, true },
        SatellitesCase { "NoListLeavesThemAbsent", QStringLiteral("A"), {}, true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
