// The channels screen: the match's channels with their logos fetched lazily,
// the no-logo picture, the way to the satellites, and the states with none.
#include "match/Channel.h"
#include "match/channelsController.h"
#include "match/channelsControllerDataSource.h"
#include "match/satellitesController.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include <iterator>
#include <ostream>

namespace {

// Pushes the channels screen for a match of the sample server and checks its rows against the
// requests the server recorded. The screen asks for its list when it shows, shows a loading row
// meanwhile, and fetches logos only after the list has settled, so the tests look at the
// placeholder first and then wait for the pictures. Canned replies and pictures must therefore be
// in place before open(). The last tests leave the screen out and build a Channel straight from a
// field map, to check how its satellites are read.
class ChannelsScreen : public MatchCentreFixture {
protected:
    // Leaves the screen fully pushed but perhaps still loading, so callers go on with
    // waitLoaded(). It has to return void, because a fatal gtest assertion returns from the
    // function it stands in.
    void open(const QString &matchId)
    {
        const std::shared_ptr<Match> match = fetchMatch(matchId);
        ASSERT_TRUE(match);
        screen = kit::ViewController::create<channelsController>(*match);
        EXPECT_EQ(tasks(QStringLiteral("getTVSchedule")), 0) << "the list is asked for when the screen shows";
        startPush(screen);
        table = screen->tableView();
        // Taken between the two halves of the push, since the reply may arrive while the push
        // finishes and replace the loading row. The flag keeps the answer for a later check.
        wasLoadingWhenShown = screen->isLoading() && table->numberOfRowsInSection(0) == 1;
        finishPush(screen);
    }
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }
    kit::Image rowImage(int row) const { return driver.cell(table, { 0, row })->imageView()->image(); }
    // Counts only the sample season's own logos. Pictures that a test serves under /logos/ are
    // left out, so a test with a canned channel list expects 0 here.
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
    EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("id")), QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), QStringLiteral("Northmarch Sport 1"));
    EXPECT_EQ(driver.cellText(table, { 0, 2 }), QStringLiteral("Goalcast HD"));
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 62);
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(driver.cell(table, { 0, 0 })->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_EQ(driver.cell(table, { 0, 1 })->backgroundView()->backgroundColor(), kit::Color::whiteColor());

    // Until the list has settled every row shows the placeholder.
    const QImage placeholder = channelsControllerDataSource::getPlaceholderImage().toQImage();
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_EQ(rowImage(0).toQImage(), placeholder);
    EXPECT_EQ(logoRequests(), 0);
    // Row 1 is not part of the wait; the count of three requests below covers it, and also shows
    // that no logo was fetched twice.
    ASSERT_TRUE(UIDriver::runUntil([&] { return rowImage(0).toQImage() != placeholder && rowImage(2).toQImage() != placeholder; }, 5000));
    EXPECT_EQ(logoRequests(), 3);
}

// Three channels of their own names, keys and logos; the second has none.
struct ShownChannel {
    const char *name;
    const char *alias;
    const char *logo; // the base of its address, or none
    QRgb colour;
};

// The channel without a logo sits between two that have one, so a logo put one row off would show.
// The colours differ for the same reason; the 0 of the middle channel is never compared.
const ShownChannel shownChannels[] = {
    { "Harbour One", "harbourone", "/logos/harbour", qRgb(200, 30, 30) },
    { "Fenland Sport", "fenland", nullptr, 0 },
    { "Tidewater Live", "tidewater", "/logos/tidewater", qRgb(30, 30, 200) },
};

// What one device profile should give. The numbers belong together: on the phone the logo ends at
// 2 + 57 = 59, so it fits the row of 62 and the text starts clear of it at 68.
struct ChannelsLayout {
    const char *name;
    kit::Device::Profile profile;
    double rowHeight;
    QRectF logo;
    double fontSize;
    double textX;
    double textWidth;
    friend void PrintTo(const ChannelsLayout &c, std::ostream *os) { *os << c.name; }
};

class ChannelsRows : public ChannelsScreen, public ::testing::WithParamInterface<ChannelsLayout> { };

TEST_P(ChannelsRows, EveryRowShowsItsChannelsNameAndLogoInPlaceAndOpensItsSatellites)
{
    const ChannelsLayout &layout = GetParam();
    // The profile comes first, then the window's size, and only then the screen, so that the
    // screen is made and laid out for this device.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    QJsonArray channels;
    for (const ShownChannel &c : shownChannels) {
        // The alias also names the channel's only satellite. A channel without a logo still sends
        // the channel_image field, with empty text.
        channels.append(QJsonObject { { QStringLiteral("channel_name"), QLatin1String(c.name) }, { QStringLiteral("channel_alias"), QLatin1String(c.alias) },
            { QStringLiteral("channel_image"), c.logo ? QString(server->baseUrl() + QLatin1String(c.logo)) : QString() },
            { QStringLiteral("satellites"), QJsonArray { QJsonObject { { QStringLiteral("satellite"), QLatin1String(c.alias) } } } } });
        if (c.logo)
            servePicture(QByteArray(c.logo), c.colour);
    }
    // The fault serves as a canned reply here: it has no error status, only a body that takes the
    // place of the sample's channels.
    server->setTaskFault(QStringLiteral("getTVSchedule"),
        TaskFault { .body = QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("channels"), channels } }).toJson() });
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(shownChannels)));

    const QImage placeholder = channelsControllerDataSource::getPlaceholderImage().toQImage();
    const QString noChannel = QStringLiteral("images.bundle/no-channel%1.png").arg(layout.profile == kit::Device::Profile::Tablet ? "@1x" : "");
    // Without this check a missing file would go unnoticed, as two null images are equal.
    ASSERT_FALSE(kit::Image::named(noChannel).isNull());
    EXPECT_EQ(placeholder, kit::Image::named(noChannel).toQImage());
    const kit::Font font = kit::Font::boldSystemFont(layout.fontSize);
    for (int r = 0; r < int(std::size(shownChannels)); ++r) {
        SCOPED_TRACE(r);
        kit::TableViewCell *cell = driver.cell(table, { 0, r });
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(driver.rowHeight(table, { 0, r }), layout.rowHeight);
        EXPECT_EQ(driver.accessory(table, { 0, r }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), r % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
        EXPECT_EQ(cell->textLabel()->text(), QLatin1String(shownChannels[r].name));
        EXPECT_EQ(cell->textLabel()->font().pointSize(), layout.fontSize);
        EXPECT_TRUE(cell->textLabel()->font().isBold());
        // The label is one line high and centred in the row, so its y is half of what the line
        // height leaves of the row height.
        EXPECT_EQ(cell->textLabel()->frame(), QRectF(layout.textX, (layout.rowHeight - font.lineHeight()) / 2, layout.textWidth, font.lineHeight()));
        EXPECT_EQ(cell->imageView()->frame(), layout.logo);
        EXPECT_EQ(cell->imageView()->image().toQImage(), placeholder) << "no logo before the list settles";
    }

    // Once settled, each logo in its own channel's row.
    ASSERT_TRUE(UIDriver::runUntil([&] { return centreColour(rowImage(0)) == shownChannels[0].colour && centreColour(rowImage(2)) == shownChannels[2].colour; }, 5000));
    EXPECT_EQ(rowImage(1).toQImage(), placeholder);
    EXPECT_EQ(logoRequests(), 0) << "the sample's logos are not asked for";

    // The row without a logo is the one tapped, and its alias tells that the satellites screen got
    // this row's channel and not a neighbour's.
    ASSERT_TRUE(driver.tapRow(table, { 0, 1 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<satellitesController *>(navigation->topViewController()); }, 5000));
    EXPECT_EQ(static_cast<satellitesController *>(navigation->topViewController())->channel()->channel_alias(), QLatin1String(shownChannels[1].alias));
}

INSTANTIATE_TEST_SUITE_P(Devices, ChannelsRows,
    ::testing::Values(ChannelsLayout { "Phone", kit::Device::Profile::Phone, 62, { 2, 2, 57, 57 }, 18, 68, 220 },
        ChannelsLayout { "Tablet", kit::Device::Profile::Tablet, 79, { 3, 3, 72, 72 }, 20, 80, 668 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChannelsScreen, OnlyTheRowsOnScreenFetchTheirLogosFirstAndNewRowsOnceScrollingStops)
{
    // More channels than the screen holds, each logo its own colour.
    QJsonArray channels;
    // Gives each row its own colour: row 0 is (0, 250, 100) and row 13 is (130, 120, 100). The
    // parts stay within 0 to 255 up to i = 25, so there is room for more rows.
    const auto colour = [](int i) { return qRgb(10 * i, 250 - 10 * i, 100); };
    for (int i = 0; i < 14; ++i) {
        const QByteArray base = "/logos/many-" + QByteArray::number(i);
        channels.append(QJsonObject { { QStringLiteral("channel_name"), QStringLiteral("Channel %1").arg(i) },
            { QStringLiteral("channel_alias"), QStringLiteral("many%1").arg(i) },
            { QStringLiteral("channel_image"), QString(server->baseUrl() + QString::fromLatin1(base)) } });
        servePicture(base, colour(i));
    }
    server->setTaskFault(QStringLiteral("getTVSchedule"),
        TaskFault { .body = QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("channels"), channels } }).toJson() });
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    const auto fetched = [&] {
        QSet<int> rows;
        for (const RecordedRequest &request : server->http().requests()) {
            if (request.path.startsWith("/logos/many-"))
                rows.insert(request.path.mid(12).split('.').first().split('@').first().toInt());
        }
        return rows;
    };
    const auto shown = [&] {
        QSet<int> rows;
        for (const kit::IndexPath &path : table->indexPathsForVisibleRows())
            rows.insert(path.row);
        return rows;
    };
    const auto logosInPlace = [&](const QSet<int> &rows) {
        return std::all_of(rows.cbegin(), rows.cend(), [&](int r) { return centreColour(rowImage(r)) == colour(r); });
    };

    const QSet<int> first = shown();
    // If all 14 rows fitted on the screen, the test could not tell fetching the visible rows from
    // fetching everything.
    ASSERT_LT(first.size(), 14);
    ASSERT_TRUE(UIDriver::runUntil([&] { return logosInPlace(first); }, 5000));
    // Equality works both ways: each visible row was fetched, and no row below the screen was.
    EXPECT_EQ(fetched(), first);

    driver.drag(table, -400);
    // The visible rows are read only after the list has come to rest, because they keep changing
    // while it moves.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !table->isDragging() && !table->isDecelerating(); }, 5000));
    const QSet<int> second = shown();
    // Here contains() asks whether the whole second set lies within the first. The drag must have
    // brought at least one new row, or the rest would prove nothing.
    ASSERT_FALSE(first.contains(second));
    ASSERT_TRUE(UIDriver::runUntil([&] { return logosInPlace(second); }, 5000));
    // The sum is a union, so rows visible both times count once. A row that only passed by during
    // the scroll would be one too many.
    EXPECT_EQ(fetched(), first + second);
}

TEST_F(ChannelsScreen, AChannelWithoutLogoShowsTheNoChannelPictureAndIsNeverFetched)
{
    open(QStringLiteral("12406"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), QStringLiteral("Valley TV"));
    EXPECT_EQ(rowImage(0).toQImage(), channelsControllerDataSource::getEmptyImage().toQImage());
    // Starts the fetch at once instead of waiting for the list to settle; otherwise the 0 below
    // might only mean that nothing had been tried yet.
    screen->loadImagesForOnscreenRows();
    EXPECT_EQ(logoRequests(), 0);
}

TEST_F(ChannelsScreen, TappingAChannelOpensItsSatellites)
{
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<satellitesController *>(navigation->topViewController()); }, 5000));
    auto *satellites = static_cast<satellitesController *>(navigation->topViewController());
    EXPECT_EQ(satellites->channel()->channel_alias(), QStringLiteral("goalcast"));
    ASSERT_TRUE(waitForTasks(QStringLiteral("getSatellites"), 1));
}

TEST_F(ChannelsScreen, AMatchWithoutChannelsShowsTheEmptyState)
{
    // This match loads without an error but has no channels, so even the loading row is gone and
    // the header view alone fills the table.
    open(QString::fromLatin1(SampleSeason::futureMatch));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringMatchCommentaryNoSchedule"));
    EXPECT_FALSE(table->isScrollEnabled());
}

TEST_F(ChannelsScreen, ATransportFailureOnRefreshAlertsAndKeepsTheEarlierChannels)
{
    open(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(waitLoaded());
    // Set after the first load, so that only the refresh fails and there is an earlier list to
    // keep.
    server->setTaskFault(QStringLiteral("getTVSchedule"), TaskFault { .status = 500 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_EQ(driver.numberOfRows(table, 0), 1) << "the loading row";
    // Row 0 is the loading row now, but it is also a valid index into the three channels that are
    // kept, so the tap must not be taken for the first channel.
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "a tap on the loading row opens nothing";
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(noContent(), nullptr);
}

struct SatellitesCase {
    const char *name;
    // A plain QVariant and not a list, because one case sends a string where the list should be.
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
    // Checked apart from the names: value_or() below turns absent satellites into an empty list,
    // after which the two could not be told apart.
    ASSERT_EQ(!channel->satellites().has_value(), GetParam().absent);
    QStringList names;
    for (const auto &satellite : channel->satellites().value_or(Channel::Satellites()))
        names << satellite->satellite();
    EXPECT_EQ(names, GetParam().names);
}

QVariantMap satellite(const char *name)
{
    return { { QStringLiteral("satellite"), QString::fromLatin1(name) }, { QStringLiteral("position"), QStringLiteral("13.0E") } };
}

// Reading stops at the first element that is no object: A, "x", C gives only A, and C is not
// reached. An empty list gives absent satellites, not a present but empty list.
INSTANTIATE_TEST_SUITE_P(Replies, ChannelSatellites,
    ::testing::Values(SatellitesCase { "TwoInOrder", QVariantList { satellite("A"), satellite("B") }, { "A", "B" }, false },
        SatellitesCase { "StopsAtANonObject", QVariantList { satellite("A"), QStringLiteral("x"), satellite("C") }, { "A" }, false },
        SatellitesCase { "EmptyListLeavesThemAbsent", QVariantList {}, {}, true },
        SatellitesCase { "NoListLeavesThemAbsent", QStringLiteral("A"), {}, true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
