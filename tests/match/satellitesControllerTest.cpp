// The satellites screen: the channel's satellites as the server sends them,
// refreshed on demand, and the states with none.
#include "match/Channel.h"
#include "match/satellitesController.h"
#include "ui/UINoContentView.h"

#include "MatchCentreFixture.h"

#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <iterator>

#include <ostream>

namespace {

// Runs the satellites screen of one channel against the fixture's server and checks its rows, the
// band above them, the empty state, and what a failed or overtaken refresh leaves behind. open()
// pushes the screen on a hand-made channel, which sends getSatellites but does not wait for the
// answer. Tests script replies with setTaskFault before the load that should meet them, then wait
// for waitLoaded() before they read the table. SatellitesRows repeats the layout checks per
// device, SatellitesFailure the first load per failing reply.
class SatellitesScreen : public MatchCentreFixture {
protected:
    // A channel as the channels reply gives it, already holding one satellite.
    static std::shared_ptr<Channel> channel(const QString &alias, const QString &name)
    {
        // Its name and the count of one differ from what the server sends, so satellites left over
        // from the channel would show up in the checks.
        const QVariantMap satellite { { QStringLiteral("satellite"), QStringLiteral("From the schedule") } };
        return VMModelObject::withFieldsDictionary<Channel>(QVariantMap {
            { QStringLiteral("channel_alias"), alias },
            { QStringLiteral("channel_name"), name },
            { QStringLiteral("satellites"), QVariantList { satellite } },
        });
    }
    // Returns with the load possibly still running; a scripted reply or device profile has to be
    // set before the call.
    void open(const std::shared_ptr<Channel> &shown)
    {
        screen = kit::ViewController::create<satellitesController>(shown);
        push(screen);
        table = screen->tableView();
    }
    // Reports that loading has ended, whether well or not; false after five seconds.
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    // Null when the table has no header view or one of another type, so a null result means that
    // the empty state is not showing.
    UINoContentView *noContent() const { return qobject_cast<UINoContentView *>(table->tableHeaderView()); }

    std::shared_ptr<satellitesController> screen;
    // Owned by the screen held above; null until open() has run.
    kit::TableView *table { nullptr };
};

TEST_F(SatellitesScreen, ShowsTheChannelsSatellitesInReplyOrderUnderItsNameAlsoAfterRefreshes)
{
    open(channel(QStringLiteral("goalcast"), QStringLiteral("Goalcast HD")));
    EXPECT_EQ(screen->title(), text("NSLocalizedStringSatellites"));
    // Load 1 comes from open(), loads 2 and 3 from the button at the end of the loop. A list that
    // was added to instead of replaced would have six rows after the second load.
    for (int load = 1; load <= 3; ++load) {
        // Waiting for the request first keeps waitLoaded() from being satisfied by the load before
        // it.
        ASSERT_TRUE(waitForTasks(QStringLiteral("getSatellites"), load));
        ASSERT_TRUE(waitLoaded());
        EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("alias")), QStringLiteral("goalcast"));
        ASSERT_EQ(driver.numberOfSections(table), 1);
        ASSERT_EQ(driver.numberOfRows(table, 0), 3);
        EXPECT_EQ(driver.headerHeight(table, 0), 22);
        EXPECT_EQ(UIDriver::textOf(driver.findView("kit::Label", text("NSLocalizedStringChannel") + QStringLiteral(": Goalcast HD"))),
            text("NSLocalizedStringChannel") + QStringLiteral(": Goalcast HD"));
        const QString satellite = text("NSLocalizedStringSatellite");
        EXPECT_EQ(driver.cellText(table, { 0, 0 }), satellite + QStringLiteral(": Helion 3, 19.2E"));
        EXPECT_EQ(driver.cellDetail(table, { 0, 0 }), QStringLiteral("10847 V, 22000, Cryptel"));
        EXPECT_EQ(driver.cellText(table, { 0, 2 }), satellite + QStringLiteral(": Meridia 1, 36.0E"));
        EXPECT_EQ(noContent(), nullptr);
        // The reply is stored in the channel itself and replaces what it held; added to the
        // satellite it came with, the size would be four.
        ASSERT_EQ(screen->channel()->satellites()->size(), 3);
        // No tap after the last load, which would start a fourth request that nothing waits for.
        if (load < 3) {
            ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
        }
    }
}

struct SatellitesLayout {
    const char *name;
    kit::Device::Profile profile;
    // Goes before ".png" in the name of the band's picture; empty on Phone.
    const char *postfix;
    friend void PrintTo(const SatellitesLayout &c, std::ostream *os) { *os << c.name; }
};

class SatellitesRows : public SatellitesScreen, public ::testing::WithParamInterface<SatellitesLayout> { };

TEST_P(SatellitesRows, EveryRowShowsItsSatellitesFiveValuesUnderTheChannelsBand)
{
    // Set before the screen is created, so that window, band and picture all follow this device.
    kit::Device::currentDevice().setProfile(GetParam().profile);
    window.resizeToScreen();
    // Every value its own, in each row.
    const char *const values[][5] = { { "Astrel 2", "28.2E", "11222 H", "27500", "Veil" }, { "Borea 4", "4.8E", "11766 V", "30000", "Open" },
        { "Corvid 1", "9.0W", "12380 H", "22000", "Shroud" } };
    QJsonArray satellites;
    // The columns are name, position, frequency, symbol and encryption. No value occurs twice, so
    // a swapped or repeated field changes the text of some row.
    for (const auto &v : values)
        satellites.append(QJsonObject { { QStringLiteral("satellite"), v[0] }, { QStringLiteral("position"), v[1] }, { QStringLiteral("frequency"), v[2] },
            { QStringLiteral("symbol"), v[3] }, { QStringLiteral("encryption"), v[4] } });
    server->setTaskFault(QStringLiteral("getSatellites"),
        TaskFault { .body = QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("satellites"), satellites } }).toJson() });
    open(channel(QStringLiteral("tidewater"), QStringLiteral("Tidewater Live")));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("alias")), QStringLiteral("tidewater"));
    ASSERT_EQ(driver.numberOfSections(table), 1);
    ASSERT_EQ(driver.numberOfRows(table, 0), int(std::size(values)));
    for (int r = 0; r < int(std::size(values)); ++r) {
        SCOPED_TRACE(r);
        // The first line of a row takes the name and position, the second the other three: for row
        // 0 "Astrel 2, 28.2E" after the translated word, and "11222 H, 27500, Veil" below.
        EXPECT_EQ(driver.cellText(table, { 0, r }),
            QStringLiteral("%1: %2, %3").arg(text("NSLocalizedStringSatellite"), QLatin1String(values[r][0]), QLatin1String(values[r][1])));
        EXPECT_EQ(driver.cellDetail(table, { 0, r }),
            QStringLiteral("%1, %2, %3").arg(QLatin1String(values[r][2]), QLatin1String(values[r][3]), QLatin1String(values[r][4])));
        EXPECT_EQ(driver.cell(table, { 0, r })->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    }

    // The band: the stretched picture and the white bold title over it.
    const double width = window.frame().width();
    EXPECT_EQ(driver.headerHeight(table, 0), 22);
    kit::View *band = table->headerViewForSection(0);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->frame().size(), QSizeF(width, 22));
    kit::ImageView *picture = nullptr;
    kit::Label *title = nullptr;
    // Takes the first image view and the first label by type, so the test does not depend on the
    // order of the band's subviews.
    for (kit::View *view : band->subviews()) {
        picture = picture ? picture : qobject_cast<kit::ImageView *>(view);
        title = title ? title : qobject_cast<kit::Label *>(view);
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(title, nullptr);
    const QString pictureName = QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond%1.png").arg(QLatin1String(GetParam().postfix));
    // Without this, a missing picture file would make both sides of the next comparison null and
    // equal.
    ASSERT_FALSE(kit::Image::named(pictureName).isNull());
    EXPECT_EQ(picture->image().toQImage(), kit::Image::named(pictureName).toQImage());
    EXPECT_EQ(picture->frame(), QRectF(0, 0, width, 22));
    EXPECT_EQ(title->text(), text("NSLocalizedStringChannel") + QStringLiteral(": Tidewater Live"));
    // Picture and title share the same full frame, so the centred text sits in the middle of the
    // band.
    EXPECT_EQ(title->frame(), QRectF(0, 0, width, 22));
    EXPECT_EQ(title->textColor(), kit::Color::whiteColor());
    EXPECT_EQ(title->font().pointSize(), 16);
    EXPECT_TRUE(title->font().isBold());
    EXPECT_EQ(title->textAlignment(), kit::TextAlignment::Center);

    ASSERT_TRUE(driver.tapRow(table, { 0, 1 }));
    // Gives a screen opened by mistake the time to come to the top before the check.
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "a row opens nothing";
}

INSTANTIATE_TEST_SUITE_P(Devices, SatellitesRows,
    ::testing::Values(SatellitesLayout { "Phone", kit::Device::Profile::Phone, "" }, SatellitesLayout { "Tablet", kit::Device::Profile::Tablet, "@1x" }),
    [](const auto &info) { return std::string(info.param.name); });

// A FailureCase brings the scripted fault and whether the screen should raise an alert for it.
class SatellitesFailure : public SatellitesScreen, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(SatellitesFailure, AFailedFirstLoadShowsTheEmptyStateThoughTheChannelHoldsSatellites)
{
    server->setTaskFault(QStringLiteral("getSatellites"), GetParam().fault);
    open(channel(QStringLiteral("goalcast"), QStringLiteral("Goalcast HD")));
    ASSERT_TRUE(waitLoaded());
    // The channel still holds a satellite, yet after a failed first load the screen must show the
    // empty state and not that list.
    ASSERT_NE(noContent(), nullptr);
    EXPECT_EQ(noContent()->text(), text("NSLocalizedStringMatchCommentaryNoSchedule"));
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(driver.numberOfSections(table), 0);
    // Not every failing reply alerts; the flag is checked both ways, and the message is read only
    // where an alert is expected.
    EXPECT_EQ(driver.visibleAlert() != nullptr, GetParam().alert);
    if (GetParam().alert) {
        EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, SatellitesFailure, failureCases(), failureCaseName);

// A successful reply with no satellites is not a failure: the section and its band stay, and the
// empty state does not appear. After a failed first load there are no sections.
TEST_F(SatellitesScreen, AnEmptyListShowsTheChannelsSectionWithoutRows)
{
    server->setTaskFault(QStringLiteral("getSatellites"), TaskFault { .body = QByteArrayLiteral("{\"query\":1,\"satellites\":[]}") });
    open(channel(QStringLiteral("harbour-one"), QStringLiteral("Harbour One")));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(noContent(), nullptr);
    ASSERT_EQ(driver.numberOfSections(table), 1);
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    EXPECT_EQ(driver.headerHeight(table, 0), 22);
    // The section's band names the channel.
    kit::View *band = driver.findView("kit::Label", text("NSLocalizedStringChannel") + QStringLiteral(": Harbour One"));
    ASSERT_NE(band, nullptr);
    // The view found is the label itself; being inside the table tells it from the same text
    // elsewhere in the window.
    EXPECT_TRUE(table->isAncestorOf(band));
}

TEST_F(SatellitesScreen, AFailedRefreshKeepsTheListOfTheEarlierSuccess)
{
    open(channel(QStringLiteral("goalcast"), QStringLiteral("Goalcast HD")));
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    // Set after the first load has succeeded, so the error meets the refresh alone.
    server->setTaskFault(QStringLiteral("getSatellites"), TaskFault { .status = 500 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Checked right after the tap; if loading had not begun yet, waitLoaded() would return at once
    // and the list below would prove nothing.
    EXPECT_TRUE(screen->isLoading());
    ASSERT_TRUE(waitLoaded());
    EXPECT_NE(driver.visibleAlert(), nullptr);
    // Three rows and no empty state: after an earlier success the alert is the only sign of the
    // failure.
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(noContent(), nullptr);
}

TEST_F(SatellitesScreen, ASecondRefreshDuringALoadLeavesOnlyTheSecondReporting)
{
    // The first reply would come first if its request were left running.
    TaskFault first { .body = QByteArrayLiteral(R"({"query":1,"satellites":[{"satellite":"Superseded"}]})"), .delayMs = 300 };
    first.times = 1;
    server->setTaskFault(QStringLiteral("getSatellites"), first);
    open(channel(QStringLiteral("goalcast"), QStringLiteral("Goalcast HD")));
    // The first request must have reached the server before the fault is replaced, or it would get
    // the second reply's script.
    ASSERT_TRUE(waitForTasks(QStringLiteral("getSatellites"), 1));
    // Without a body of its own this delays the server's normal reply with three satellites. At
    // 900 ms it comes well after the 300 ms of the first, and within the five seconds of
    // waitLoaded().
    TaskFault second { .delayMs = 900 };
    second.times = 1;
    server->setTaskFault(QStringLiteral("getSatellites"), second);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForTasks(QStringLiteral("getSatellites"), 2));
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfSections(table), 1);
    // Had the first reply been taken, loading would have ended with the single row "Superseded".
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
}

} // namespace
