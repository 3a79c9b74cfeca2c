// The stadium screen: made from the club record alone, its header laid out
// apart from the club card's, and the screens its five rows open.
#include "ClubScreenTest.h"

#include "league/Team.h"
#include "league/mapKitController.h"
#include "league/teamStadiumController.h"
#include "media/YouTubeViewController.h"
#include "media/image.h"
#include "media/webViewController.h"
#include "ui/DeviceDetection.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>

#include <functional>

namespace {

// The expected texts go through the same key lookup as the screen's, so the tests name keys and do
// not depend on the wording of one language.
QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Builds the club in memory from a field dictionary, so no server reply is needed for it. The text
// values all differ from one another, so a value that lands in the wrong place fails a comparison.
// Only the full name can be varied; the header joins it to team_date, as in "Arnsholm Rovers -
// 1889".
std::shared_ptr<Team> stadiumClub(const QString &fullName = QStringLiteral("Arnsholm Rovers"))
{
    auto team = VMModelObject::withFieldsDictionary<Team>(QVariantMap {
        { QStringLiteral("team_id"), QStringLiteral("1") }, { QStringLiteral("team_alias"), QStringLiteral("arnsholm") },
        { QStringLiteral("team_name"), QStringLiteral("Arnsholm") }, { QStringLiteral("name_full"), fullName },
        { QStringLiteral("team_date"), QStringLiteral("1889") }, { QStringLiteral("town"), QStringLiteral("Arnby") },
        { QStringLiteral("stadium_name"), QStringLiteral("Quayside Ground") }, { QStringLiteral("stadium_capacity"), QStringLiteral("31 200") },
        { QStringLiteral("stadium_notice"), QStringLiteral("Roofed on all four sides.") },
        { QStringLiteral("stadium_history"), QStringLiteral("<p>Built in 1902.</p>") },
        { QStringLiteral("image_stadium"), QStringLiteral("http://h/stadium") }, { QStringLiteral("image_stadium_place"), QStringLiteral("http://h/places") },
        { QStringLiteral("video_stadium"), QStringLiteral("http://h/tour.html") } });
    // Set on the member, not through the dictionary. Latitude comes first, then longitude, and the
    // PlaceRow check reads them back in that order.
    team->stadium_coordinates = { 58.2134, -5.1021 };
    return team;
}

class Stadium : public ClubScreenTest {
protected:
    // The device profile is shared between tests, and those that set none count on the phone.
    // Restoring it here also covers a test that an ASSERT ends early on the tablet.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
    // Looks a label up by its text, with nullptr standing for a text that is not shown. It reads
    // through stadium, so a screen has to be assigned first.
    kit::Label *headerLabel(const QString &text) const { return labelInHeader(stadium->tableView(), text); }

    // The screen under test. Tests that loop over devices assign a new one on each pass, so
    // headerLabel() reads the latest.
    std::shared_ptr<teamStadiumController> stadium;
};

TEST_F(Stadium, ShowsItsHeaderAndFiveRowsWithoutARequest)
{
    stadium = show(kit::ViewController::create<teamStadiumController>(stadiumClub()));
    kit::TableView *table = stadium->tableView();
    EXPECT_EQ(stadium->title(), localized("NSLocalizedStringStadium"));
    ASSERT_EQ(table->numberOfSections(), 1);
    // Indexed by row, so the order is part of the expectation: two swapped rows fail even though
    // both are present. The last two keys differ by one letter, Places for the fourth row and
    // Place for the fifth.
    const char *const keys[] = { "NSLocalizedStringStadiumPhoto", "NSLocalizedStringStadiumVideo", "NSLocalizedStringStadiumHistory",
                                 "NSLocalizedStringStadiumPlaces", "NSLocalizedStringStadiumPlace" };
    // An ASSERT, because the loop below reads rows 0 to 4 and must not ask for one that does not
    // exist.
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(driver.cellText(table, { 0, row }), localized(keys[row]));
        EXPECT_EQ(driver.accessory(table, { 0, row }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    }
    EXPECT_NE(headerLabel(QStringLiteral("Arnsholm Rovers - 1889")), nullptr);
    // The fifth row's title key serves here as the label in front of the town.
    EXPECT_NE(headerLabel(QStringLiteral("%1: Arnby").arg(localized("NSLocalizedStringStadiumPlace"))), nullptr);
    EXPECT_NE(headerLabel(QStringLiteral("%1: 31 200").arg(localized("NSLocalizedStringCapacity"))), nullptr);
    EXPECT_NE(headerLabel(QStringLiteral("Roofed on all four sides.")), nullptr);
    // findChildren searches the whole tree under the header, so a button nested inside another
    // view would count too.
    EXPECT_EQ(stadium->tableView()->tableHeaderView()->findChildren<kit::Button *>().size(), 0);
    EXPECT_TRUE(taskBodies().isEmpty());
    expectNoRawKeys(&window);
}

TEST_F(Stadium, TheHeaderPutsEachOfTheClubsTextsAndPicturesInItsPlaceOnEveryDevice)
{
    // The second rectangle starts one margin after the first ends: 8 + 57 + 8 = 73 on the phone,
    // 14 + 114 + 14 = 142 on the tablet. Its top and width, 8 and 239 or 31 and 670, are also what
    // the next test expects of the name label, so the two tests have to change together.
    const CardHeaderPlaces cases[] = {
        { "phone", kit::Device::Profile::Phone, { 8, 8, 57, 57 }, { 73, 8, 239, 0 }, kit::Font::boldSystemFont(15), kit::Font::systemFont(13),
          kit::Font::systemFont(13) },
        { "tablet", kit::Device::Profile::Tablet, { 14, 14, 114, 114 }, { 142, 31, 670, 0 }, kit::Font::boldSystemFont(24), kit::Font::systemFont(18),
          kit::Font::systemFont(16) },
    };
    for (const CardHeaderPlaces &c : cases) {
        SCOPED_TRACE(c.device);
        // The order matters: the profile first, then the window size that follows from it, and the
        // screen last, so that it is built for this pass's device.
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        stadium = show(kit::ViewController::create<teamStadiumController>(stadiumClub()));
        const QStringList facts { QStringLiteral("%1: Arnby").arg(localized("NSLocalizedStringStadiumPlace")),
                                  QStringLiteral("%1: 31 200").arg(localized("NSLocalizedStringCapacity")) };
        // The picture postfix is asked for inside the loop, after the profile is set, so the
        // expected picture belongs to the device of this pass.
        expectCardHeader(stadium->tableView(), stadium->view()->bounds().width(), c,
                         kit::Image::named(QStringLiteral("soccer.bundle/team/arnsholm%1.png").arg(DeviceDetection::getImagePostfix())),
                         QStringLiteral("Arnsholm Rovers - 1889"), facts, QStringLiteral("Roofed on all four sides."));
        // Returns to the root and waits for it, so the next pass does not push its screen on top
        // of this one.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

TEST_F(Stadium, TheNameTakesUpToThreeLinesAndStartsLowerOnTheTabletThanTheCards)
{
    struct Case {
        kit::Device::Profile profile;
        double nameY, width, fontSize;
    };
    // Forty words of six letters with 39 spaces make 279 characters, and " - 1889" brings the name
    // to 286. That overflows three lines at either width, so the height check meets the upper
    // limit.
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("Rovers");
    for (const Case &c : { Case { kit::Device::Profile::Phone, 8, 239, 15 }, Case { kit::Device::Profile::Tablet, 31, 670, 24 } }) {
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        stadium = show(kit::ViewController::create<teamStadiumController>(stadiumClub(words.join(QLatin1Char(' ')))));
        // The lookup uses the whole text: the label keeps all forty words and the year even though
        // three lines cannot show them.
        kit::Label *name = headerLabel(words.join(QLatin1Char(' ')) + QStringLiteral(" - 1889"));
        ASSERT_NE(name, nullptr);
        const kit::Font font = kit::Font::boldSystemFont(c.fontSize);
        EXPECT_EQ(name->frame().y(), c.nameY);
        EXPECT_EQ(name->frame().width(), c.width);
        // Derived from the font's own line height, not a fixed number, so it holds for whatever
        // metrics the font has.
        EXPECT_DOUBLE_EQ(name->frame().height(), 3 * font.lineHeight());
        EXPECT_EQ(name->numberOfLines(), 3);
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

TEST_F(Stadium, EveryRowOpensItsScreenTitledByTheRow)
{
    stadium = show(kit::ViewController::create<teamStadiumController>(stadiumClub()));
    kit::TableView *table = stadium->tableView();
    struct Case {
        int row;
        const char *title;
        // Receives the screen on top as its base type and casts it to the expected class. An
        // ASSERT inside returns from the lambda alone, so the loop still pops the screen and goes
        // on to the next row.
        std::function<void(kit::ViewController *)> check;
    };
    const Case cases[] = {
        { teamStadiumController::PhotoRow, "NSLocalizedStringStadiumPhoto",
          [](kit::ViewController *top) {
              auto *photo = dynamic_cast<image *>(top);
              ASSERT_NE(photo, nullptr);
              EXPECT_EQ(photo->url(), QStringLiteral("http://h/stadium.png"));
          } },
        { teamStadiumController::VideoRow, "NSLocalizedStringStadiumVideo",
          [](kit::ViewController *top) {
              auto *video = dynamic_cast<YouTubeViewController *>(top);
              ASSERT_NE(video, nullptr);
              EXPECT_EQ(video->url(), QStringLiteral("http://h/tour.html"));
          } },
        { teamStadiumController::HistoryRow, "NSLocalizedStringStadiumHistory",
          [](kit::ViewController *top) {
              auto *web = dynamic_cast<webViewController *>(top);
              ASSERT_NE(web, nullptr);
              EXPECT_EQ(web->htmlstring(), QStringLiteral("<p>Built in 1902.</p>"));
          } },
        { teamStadiumController::PlacesRow, "NSLocalizedStringStadiumPlaces",
          [](kit::ViewController *top) {
              auto *photo = dynamic_cast<image *>(top);
              ASSERT_NE(photo, nullptr);
              EXPECT_EQ(photo->url(), QStringLiteral("http://h/places.png"));
          } },
        { teamStadiumController::PlaceRow, "NSLocalizedStringStadiumPlace",
          [](kit::ViewController *top) {
              auto *map = dynamic_cast<mapKitController *>(top);
              ASSERT_NE(map, nullptr);
              EXPECT_EQ(map->coord().latitude, 58.2134);
              EXPECT_EQ(map->coord().longitude, -5.1021);
              // The map is titled with the short name, not with the full name that the header
              // shows.
              EXPECT_EQ(map->objTitle(), QStringLiteral("Arnsholm"));
              EXPECT_EQ(map->objSubtitle(), QStringLiteral("Quayside Ground"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(driver.tapRow(table, { 0, c.row }));
        // The title the screen is pushed with (a web page later shows its own).
        kit::ViewController *top = navigation->topViewController();
        // A tap that opened nothing would leave the stadium screen on top; stopping here keeps the
        // checks below from running against it.
        ASSERT_NE(top, stadium.get());
        EXPECT_EQ(top->title(), localized(c.title));
        ASSERT_TRUE(waitForTop(top));
        c.check(top);
        // top is a plain pointer and is not used after the pop, which may release the screen. The
        // stadium screen has to be back on top before the next row is tapped.
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(stadium.get()));
    }
}

} // namespace
