// The squad: the loading row, the current squad and the transfers, the rows'
// texts and colours, the search over names, the icons loaded lazily for the
// rows on screen, failures and the player card a tap opens.
#include "ClubScreenTest.h"

#include "league/Player.h"
#include "league/Team.h"
#include "league/teamMemberController.h"
#include "league/teamMembersController.h"
#include "league/teamMembersControllerCell.h"
#include "league/teamMembersControllerDataSource.h"
#include "ui/ImageCache.h"
#include "ui/loadingCell.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/SearchBar.h>
#include <kit/ui/TextField.h>

#include <QElapsedTimer>
#include <QSet>

namespace {

// The id becomes the tid of the request and the name becomes the screen's title. No other field is
// filled in.
std::shared_ptr<Team> club(const QString &teamId, const QString &name)
{
    return VMModelObject::withFieldsDictionary<Team>(QVariantMap { { QStringLiteral("team_id"), teamId }, { QStringLiteral("team_name"), name } });
}

// Answers, faults and slow icons have to be set up before open(), which sends the request. List
// checks wait for waitForList(), and icon checks wait longer still, since icons are fetched after
// the list has arrived.
class Squad : public ClubScreenTest {
protected:
    // The profile belongs to the shared device object, so a tablet set by one test would reach the
    // next one.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
    // The defaults open the sample club. Scripted answers are found by task and not by club, so
    // those tests use the same defaults.
    void open(const QString &teamId = QStringLiteral("1"), const QString &name = QStringLiteral("Arnsholm"))
    {
        squad = show(kit::ViewController::create<teamMembersController>(club(teamId, name)));
    }
    bool waitForList() const { return waitUntilLoaded(*squad); }
    kit::TableView *list() const { return squad->tableView(); }
    // Read from the data source and not from cells, so rows off screen are included. The section
    // must exist, as at() does not accept an index past the end.
    QStringList names(int section) const
    {
        QStringList found;
        for (const auto &player : squad->dataSource()->sectionRowsArray().at(section))
            found << player->name;
        return found;
    }
    // The icon requests the server has seen, by path.
    QStringList iconRequests()
    {
        // Repeated requests stay in the list. The tests rely on this: when a set made from the
        // list is smaller than the list, some icon was asked for twice.
        QStringList paths;
        for (const auto &request : server.server().http().requests()) {
            if (request.path.startsWith("/media/players/") && request.path.endsWith("-icon.png"))
                paths << QString::fromLatin1(request.path);
        }
        return paths;
    }
    QString iconPath(const kit::IndexPath &row) const
    {
        // A player's foto has no ending, and the icon's is added to it: /media/players/101/photo
        // becomes /media/players/101/photo-icon.png. The host is dropped because the server
        // records paths alone.
        return QUrl(squad->dataSource()->playerForIndexPath(row)->foto).path() + QStringLiteral("-icon.png");
    }

    // Every icon of the sample club answers after delayMs.
    void slowIcons(int delayMs)
    {
        // One small picture serves all the icons, since the tests look at when icons arrive and
        // not at what they show.
        const QByteArray png = pngBytes(40, 40);
        // Covers the ids 101 to 130, both ends included. A player outside that range would get the
        // server's usual answer without the delay.
        for (int id = 101; id <= 130; ++id) {
            ScriptedReply slow = ScriptedReply::withBody(200, png, "image/png");
            slow.delayMs = delayMs;
            server.server().http().setReply(QByteArray("/media/players/") + QByteArray::number(id) + "/photo-icon.png", slow);
        }
    }

    std::shared_ptr<teamMembersController> squad;
};

TEST_F(Squad, ShowsTheLoadingRowThenTheCurrentSquadAndTheTransfers)
{
    // The fault delays the answer and leaves its content alone, so the loading row can be seen
    // first and the sample squad afterwards.
    TaskFault slow;
    slow.delayMs = 300;
    server->setTaskFault(QStringLiteral("getPlayer"), slow);
    open();
    EXPECT_EQ(squad->title(), QStringLiteral("Arnsholm"));
    ASSERT_EQ(list()->numberOfSections(), 1);
    ASSERT_EQ(list()->numberOfRowsInSection(0), 1);
    EXPECT_NE(dynamic_cast<loadingCell *>(driver.cell(list(), { 0, 0 })), nullptr);
    // The loading row stands for no player, so it must not light up when touched.
    EXPECT_EQ(driver.cell(list(), { 0, 0 })->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    EXPECT_EQ(driver.headerTitle(list(), 0), QString());

    ASSERT_TRUE(waitForList());
    // The full list of bodies is compared, so a second request for the same squad would fail here.
    EXPECT_EQ(taskBodies(), QStringList { QStringLiteral("&task=getPlayer&tid=1") });
    ASSERT_EQ(list()->numberOfSections(), 2);
    EXPECT_EQ(driver.headerTitle(list(), 0), QString());
    EXPECT_EQ(driver.headerTitle(list(), 1), kit::Strings::localized(QStringLiteral("NSLocalizedStringTransfers")));
    // The two sections together must account for the whole squad, so no player is dropped when the
    // list is split.
    EXPECT_EQ(list()->numberOfRowsInSection(0) + list()->numberOfRowsInSection(1), squad->dataSource()->getPlayersCount());
    // Cells exist for rows near the screen, so the transfers are scrolled into view before the
    // window is searched for untranslated keys.
    list()->scrollToRowAtIndexPath({ 1, 0 }, false);
    expectNoRawKeys(&window);
    for (const auto &player : squad->dataSource()->sectionRowsArray().at(0))
        EXPECT_FALSE(player->wasTransfered());
    // Transfers from the highest transfer_type down, so the players who left come last.
    const auto &transfers = squad->dataSource()->sectionRowsArray().at(1);
    // With fewer than two transfers the loop below would compare nothing and the order would go
    // untested.
    ASSERT_GE(transfers.size(), 2);
    for (int i = 1; i < transfers.size(); ++i)
        EXPECT_GE(transfers.at(i - 1)->transfer_type(), transfers.at(i)->transfer_type());
    // The sample club must have at least one player who left, otherwise the lowest value would not
    // be -1.
    EXPECT_EQ(transfers.last()->transfer_type(), -1);
    EXPECT_EQ(driver.rowHeight(list(), { 0, 0 }), 60);
    EXPECT_EQ(driver.accessory(list(), { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
}

TEST_F(Squad, RowsShowNamePositionAndNumberInTheirPlacesAndTheTransfersSectionAlwaysStands)
{
    // The rectangles give place and width. Their height of 0 is a filler, replaced below by the
    // line height of the font, which is not a fixed number.
    struct Case {
        const char *device;
        kit::Device::Profile profile;
        double rowHeight;
        QRectF icon;
        double nameSize;
        QRectF nameAt; // height: one line of the font
        double positionSize;
        QRectF positionAt;
    };
    const Case cases[] = {
        { "phone", kit::Device::Profile::Phone, 60, { 0, 0, 60, 60 }, 18, { 68, 12, 220, 0 }, 15, { 69, 35, 210, 0 } },
        { "tablet", kit::Device::Profile::Tablet, 72, { 0, 0, 72, 72 }, 20, { 80, 12, 668, 0 }, 18, { 81, 35, 658, 0 } },
    };
    // Scripted once for both passes. With transfer 0 for all three players the second section has
    // no rows, and the empty number of the goalkeeper tests the text without brackets.
    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[
        {"player_id":"1","name":"Ada Quill","type_name":"Forward","number":"9","transfer":"0"},
        {"player_id":"2","name":"Bo Lind","type_name":"Goalkeeper","number":"","transfer":"0"},
        {"player_id":"3","name":"Cy Marsh","type_name":"Defender","number":"4","transfer":"0"}]})");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        kit::Device::currentDevice().setProfile(c.profile);
        // The label widths depend on the window, so it is resized after the profile changes and
        // before the screen opens.
        window.resizeToScreen();
        open();
        ASSERT_TRUE(waitForList());
        ASSERT_EQ(list()->numberOfSections(), 2);
        // The transfers section stays with its title even when empty, so section numbers do not
        // shift with the data.
        EXPECT_EQ(list()->numberOfRowsInSection(1), 0);
        EXPECT_EQ(driver.headerTitle(list(), 1), kit::Strings::localized(QStringLiteral("NSLocalizedStringTransfers")));

        // The number is put in brackets after the position, as in "Forward (9)". An empty number
        // leaves the position alone, with no empty brackets.
        const struct {
            QString name, position;
        } rows[] = { { QStringLiteral("Ada Quill"), QStringLiteral("Forward (9)") },
                     { QStringLiteral("Bo Lind"), QStringLiteral("Goalkeeper") },
                     { QStringLiteral("Cy Marsh"), QStringLiteral("Defender (4)") } };
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            auto *cell = static_cast<teamMembersControllerCell *>(driver.cell(list(), { 0, row }));
            EXPECT_EQ(driver.rowHeight(list(), { 0, row }), c.rowHeight);
            EXPECT_EQ(cell->nameLabel()->text(), rows[row].name);
            EXPECT_EQ(cell->positionLabel()->text(), rows[row].position);
            EXPECT_EQ(cell->nameLabel()->textColor(), kit::Color::blackColor());
            EXPECT_EQ(cell->positionLabel()->textColor(), kit::Color::white(0.5));
            // Each label on one line of its own font, in its place.
            const kit::Font nameFont = kit::Font::boldSystemFont(c.nameSize);
            // The line height depends on the font, so the same font is built here and used for
            // both the font check and the frame check.
            const kit::Font positionFont = kit::Font::systemFont(c.positionSize);
            EXPECT_EQ(cell->nameLabel()->font(), nameFont);
            EXPECT_EQ(cell->positionLabel()->font(), positionFont);
            EXPECT_EQ(cell->nameLabel()->frame(), QRectF(c.nameAt.topLeft(), QSizeF(c.nameAt.width(), nameFont.lineHeight())));
            EXPECT_EQ(cell->positionLabel()->frame(), QRectF(c.positionAt.topLeft(), QSizeF(c.positionAt.width(), positionFont.lineHeight())));
            EXPECT_EQ(cell->imageView()->frame(), c.icon);
            // The labels and the picture must sit in the content view, because their frames above
            // are measured from it.
            EXPECT_EQ(cell->nameLabel()->superview(), cell->contentView());
            EXPECT_EQ(cell->positionLabel()->superview(), cell->contentView());
            EXPECT_EQ(cell->imageView()->superview(), cell->contentView());
            // The placeholder until an icon comes.
            EXPECT_EQ(cell->imageView()->image().toQImage(), teamMembersControllerDataSource::getPlaceholderImage().toQImage());
            // The scripted players have no foto, so the placeholder stays. It must also be a real
            // picture, since two null images would compare equal.
            EXPECT_FALSE(cell->imageView()->image().isNull());
            EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        }
        // Grey and white rows, starting with grey.
        EXPECT_EQ(driver.cell(list(), { 0, 0 })->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
        EXPECT_EQ(driver.cell(list(), { 0, 1 })->backgroundView()->backgroundColor(), kit::Color::whiteColor());
        EXPECT_EQ(driver.cell(list(), { 0, 2 })->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
        // Back to the root before the next device, so the second screen is not opened on top of
        // the first.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

// The reply gives -1, 1, 0 and 2. The player with 0 goes to the current squad, and the others are
// sorted to 2, 1, -1, which differs from the reply order and so proves the sorting.
TEST_F(Squad, TransfersAreOrderedHighestFirstAndThoseWhoLeftAreDarkRed)
{
    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[
        {"player_id":"1","name":"Left Early","transfer":"-1"},
        {"player_id":"2","name":"On Loan","transfer":"1"},
        {"player_id":"3","name":"Stays","transfer":"0"},
        {"player_id":"4","name":"Signed","transfer":"2"}]})");
    open();
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(names(0), QStringList { QStringLiteral("Stays") });
    EXPECT_EQ(names(1), (QStringList { QStringLiteral("Signed"), QStringLiteral("On Loan"), QStringLiteral("Left Early") }));
    // Row 2 is the last transfer, the one with -1. His name is asserted first, so that a wrong
    // order is not mistaken for a wrong colour.
    auto *left = static_cast<teamMembersControllerCell *>(driver.cell(list(), { 1, 2 }));
    EXPECT_EQ(left->nameLabel()->text(), QStringLiteral("Left Early"));
    EXPECT_EQ(left->nameLabel()->textColor(), kit::Color::rgb(130, 0, 0));
    // A player on loan is also a transfer but keeps the black name: the red depends on the value
    // -1 and not on the section.
    EXPECT_EQ(static_cast<teamMembersControllerCell *>(driver.cell(list(), { 1, 1 }))->nameLabel()->textColor(), kit::Color::blackColor());
    // Each section starts with a grey row.
    EXPECT_EQ(driver.cell(list(), { 1, 0 })->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
}

// The reply mixes current players and transfers, because the search must look through both
// sections.
TEST_F(Squad, SearchesEveryPlayerByNameInAnyLetterCase)
{
    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[
        {"player_id":"1","name":"Corin Vale","transfer":"0"},
        {"player_id":"2","name":"Aubrey Stane","transfer":"-1"},
        {"player_id":"3","name":"Valerian Moss","transfer":"0"},
        {"player_id":"4","name":"Ludo Petrak","transfer":"2"}]})");
    open();
    ASSERT_TRUE(waitForList());
    // An empty text lists the whole squad in reply order.
    EXPECT_EQ(squad->dataSource()->getPlayersCountWithFilter(QString()), 4);
    // Number 1 is the second player of the reply. He is a transfer and would stand elsewhere in
    // the sectioned list, which shows that the search does not use the sections.
    EXPECT_EQ(squad->dataSource()->getPlayerWithNumber(1, QString())->name, QStringLiteral("Aubrey Stane"));

    kit::SearchBar *bar = squad->displayController()->searchBar();
    // The text matches anywhere in the name and in any case: "VAL" finds the surname in "Corin
    // Vale" and the first name in "Valerian Moss".
    ASSERT_TRUE(driver.typeText(bar->searchField(), QStringLiteral("VAL")));
    kit::TableView *results = squad->displayController()->searchResultsTableView();
    ASSERT_EQ(results->numberOfRowsInSection(0), 2);
    EXPECT_EQ(driver.cellText(results, { 0, 0 }), QStringLiteral("Corin Vale"));
    EXPECT_EQ(driver.cellText(results, { 0, 1 }), QStringLiteral("Valerian Moss"));
    // Results are plain rows of 44, not the squad's own rows of 60.
    EXPECT_EQ(driver.rowHeight(results, { 0, 0 }), 44);

    // Cleared first, so that the filter becomes "ne" alone and not a continuation of the earlier
    // text.
    bar->setText({});
    ASSERT_TRUE(driver.typeText(bar->searchField(), QStringLiteral("ne")));
    ASSERT_EQ(results->numberOfRowsInSection(0), 1);
    EXPECT_EQ(driver.cellText(results, { 0, 0 }), QStringLiteral("Aubrey Stane"));
    // Row 0 of the results is player 2, while row 0 of the squad is player 1. The pid in the
    // request below shows that the tap was looked up in the results.
    ASSERT_TRUE(driver.tapRow(results, { 0, 0 }));
    ASSERT_NE(waitForTopOfClass<teamMemberController>(), nullptr);
    // The scripted players name no team, and the expected request leaves tid empty.
    EXPECT_TRUE(waitForTaskBody(QStringLiteral("&task=getPlayer&pid=2&bio=1&stats=1&tid=")));
}

TEST_F(Squad, IconsLoadOnlyForRowsOnScreenASecondAfterTheListOncePerRow)
{
    open();
    ASSERT_TRUE(waitForList());
    // Started once the list is there, because the wait for icons counts from the list's arrival
    // and not from the opening of the screen.
    QElapsedTimer arrived;
    arrived.start();
    const QList<kit::IndexPath> onScreen = list()->indexPathsForVisibleRows();
    ASSERT_FALSE(onScreen.isEmpty());
    // Some players must lie below the screen. If all of them fitted, the test could not tell
    // loading visible rows from loading the whole squad.
    ASSERT_LT(onScreen.size(), squad->dataSource()->getPlayersCount());
    EXPECT_TRUE(iconRequests().isEmpty());

    ASSERT_TRUE(UIDriver::runUntil([&] { return iconRequests().size() >= onScreen.size(); }, 5000));
    // The limit is 900 and not 1000 milliseconds, because the timer starts slightly after the list
    // arrived and timers are not exact.
    EXPECT_GE(arrived.elapsed(), 900);
    QSet<QString> expected;
    for (const kit::IndexPath &row : onScreen)
        expected.insert(iconPath(row));
    const QStringList first = iconRequests();
    // The sets show that the right rows were asked for, and the size check after them shows that
    // none was asked for twice.
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()), expected);
    EXPECT_EQ(first.size(), onScreen.size());
    // The server notes a request before the picture reaches the app, so the images need a wait of
    // their own.
    ASSERT_TRUE(UIDriver::runUntil([&] {
        for (const kit::IndexPath &row : onScreen) {
            if (squad->dataSource()->playerImageForIndexPath(row).isNull())
                return false;
        }
        return true;
    }, 5000));
    // The cells on screen show the received icons.
    EXPECT_EQ(driver.cell(list(), onScreen.first())->imageView()->image().toQImage(),
              squad->dataSource()->playerImageForIndexPath(onScreen.first()).toQImage());

    // Scrolling down and stopping loads the rows that came on screen; the
    // held icons are not asked for again.
    driver.drag(list(), -300);
    // Loading starts when the table has come to rest, so both conditions are needed: the scroll
    // has ended and more requests have arrived than before it.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !list()->isDecelerating() && iconRequests().size() > onScreen.size(); }, 5000));
    const QStringList requests = iconRequests();
    // No path occurs twice, so rows that were on screen both before and after the drag kept their
    // icons.
    EXPECT_EQ(QSet<QString>(requests.begin(), requests.end()).size(), requests.size());
}

TEST_F(Squad, ARowWhoseIconIsStillDownloadingIsNotAskedForAgainWhenAScrollStops)
{
    // Longer than the wait before loading and the short drag, so the icons are still on their way
    // when the scroll stops.
    slowIcons(1500);
    open();
    ASSERT_TRUE(waitForList());
    const QList<kit::IndexPath> onScreen = list()->indexPathsForVisibleRows();
    ASSERT_FALSE(onScreen.isEmpty());
    // The server has the first row's request and has not answered it yet.
    ASSERT_TRUE(UIDriver::runUntil([&] { return iconRequests().contains(iconPath(onScreen.first())); }, 5000));
    // Makes sure the drag meets a running download. With the icon already held, the test would
    // pass without testing anything.
    ASSERT_TRUE(squad->dataSource()->isDownloadingImageForIndexPath(onScreen.first()));

    // A short drag that stops without deceleration passes over the rows on
    // screen again while their icons are on their way.
    driver.drag(list(), 30);
    // The wait of 2500 outlasts the icons' 1500, so a repeated request would have been recorded by
    // the time the paths are counted.
    ASSERT_TRUE(waitPastReplies(2500));
    const QStringList requests = iconRequests();
    EXPECT_EQ(QSet<QString>(requests.begin(), requests.end()).size(), requests.size()) << requests.join(QLatin1Char(' ')).toStdString();
    // The first download must also finish: the scroll neither repeats it nor cancels it.
    EXPECT_FALSE(squad->dataSource()->playerImageForIndexPath(onScreen.first()).isNull());
}

TEST_F(Squad, AFailedIconIsAskedForAgainAfterTheNextScrollStopsNotBefore)
{
    // A single player keeps the counts simple: one request means the first try, two mean one
    // retry.
    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[
        {"player_id":"1","name":"Ada Quill","foto":"http://127.0.0.1:8723/media/players/missing/photo","transfer":"0"}]})");
    server.server().http().setReply("/media/players/missing/photo-icon.png", ScriptedReply::withBody(404, "gone"));
    open();
    ASSERT_TRUE(waitForList());
    // The request alone is not enough, as it is recorded while the download still runs. The
    // failure has been handled once the row no longer counts as downloading.
    ASSERT_TRUE(UIDriver::runUntil([&] { return iconRequests().size() == 1 && !squad->dataSource()->isDownloadingImageForIndexPath({ 0, 0 }); }, 5000));
    EXPECT_TRUE(squad->dataSource()->playerImageForIndexPath({ 0, 0 }).isNull());
    EXPECT_EQ(driver.cell(list(), { 0, 0 })->imageView()->image().toQImage(), teamMembersControllerDataSource::getPlaceholderImage().toQImage());
    // Redrawing the list asks nothing.
    list()->reloadData();
    // A failed row has no image and no running download, so drawing it again must not start one.
    // Otherwise each redraw would ask for a missing icon again.
    EXPECT_EQ(iconRequests().size(), 1);

    // The end of a scroll looks over the visible rows again, and this one qualifies because it has
    // neither an icon nor a download in progress.
    driver.drag(list(), 30);
    ASSERT_TRUE(UIDriver::runUntil([&] { return iconRequests().size() == 2; }, 5000));
}

TEST_F(Squad, ARefreshShowsTheLoadingRowAndAFailureBringsThePreviousListBack)
{
    open();
    ASSERT_TRUE(waitForList());
    const int players = squad->dataSource()->getPlayersCount();
    // Fetches the cell anew on each call, since a reload may hand out another one. It must not be
    // called while the loading row stands, because the cast is unchecked.
    const auto shownFirst = [&] { return static_cast<teamMembersControllerCell *>(driver.cell(list(), { 0, 0 }))->nameLabel()->text(); };
    const QString first = shownFirst();
    ASSERT_FALSE(first.isEmpty());

    replyTo(QStringLiteral("getPlayer"), R"({"query":-1})", 200);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Checked right after the tap: the old list gives way to the loading row at once, although its
    // players are kept for a failure.
    ASSERT_EQ(list()->numberOfSections(), 1);
    EXPECT_EQ(list()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(driver.headerTitle(list(), 0), QString());
    ASSERT_TRUE(waitForList());
    // The answer with query -1 came over a working connection, so the old list returns without an
    // alert.
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_EQ(squad->dataSource()->getPlayersCount(), players);
    EXPECT_EQ(list()->numberOfSections(), 2);
    EXPECT_EQ(shownFirst(), first);

    // The same result is expected when the connection fails, with an alert in addition.
    failTask(QStringLiteral("getPlayer"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForList());
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->title(), kit::Strings::localized(QStringLiteral("UIAlertViewTitleConnectionFailedError")));
    EXPECT_EQ(list()->numberOfSections(), 2);
    EXPECT_EQ(shownFirst(), first);
}

TEST_F(Squad, ATapOpensThePlayerCardForThatPlayer)
{
    open();
    ASSERT_TRUE(waitForList());
    // The second row is used, so that a card which took the first player regardless of the tap
    // would fail. The player is read before the tap, while the list is still in front.
    const auto player = squad->dataSource()->playerForIndexPath({ 0, 1 });
    ASSERT_TRUE(driver.tapRow(list(), { 0, 1 }));
    auto *card = waitForTopOfClass<teamMemberController>();
    ASSERT_NE(card, nullptr);
    // The sample players know their team, so tid is 1 here, unlike in the search test with its
    // scripted players.
    EXPECT_TRUE(waitForTaskBody(QStringLiteral("&task=getPlayer&pid=%1&bio=1&stats=1&tid=1").arg(player->player_id)));
}

TEST_F(Squad, LeavingWhileIconsDownloadStopsThem)
{
    // Every icon of the club is slow to come: the squad goes while they download.
    slowIcons(800);
    open();
    ASSERT_TRUE(waitForList());
    // Leaving makes sense as a test once a download is really under way. The delay of 800 keeps it
    // running while the screen is popped.
    ASSERT_TRUE(UIDriver::runUntil([&] { return squad->dataSource()->isDownloadingImageForIndexPath({ 0, 0 }); }, 3000));
    // This local list hides the helper of the same name from here on. It is filled while the squad
    // still exists, and holds the full addresses by which the cache is asked, not just the paths.
    QStringList slowIcons;
    for (const auto &player : squad->dataSource()->playersArray())
        slowIcons << player->foto + QStringLiteral("-icon.png");
    // A weak pointer watches the controller without keeping it alive. Both the navigation and the
    // fixture hold it, so the pop and the reset are both needed.
    std::weak_ptr<teamMembersController> gone = squad;
    navigation->popViewControllerAnimated(false);
    squad.reset();
    // If a running download or a waiting timer held the controller, it would not expire. The wait
    // after this, 1200 against the icons' 800, gives a download that was not stopped time to reach
    // the cache.
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));

    // By the time a later reply of the test's own arrives, the squad's late
    // ones have come.
    ASSERT_TRUE(waitPastReplies(1200));
    // The downloads were stopped with the squad: none finished into the cache.
    for (const QString &icon : slowIcons)
        EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(icon)) << icon.toStdString();
}

} // namespace
