// The player card: the full record reloaded by player and club, the header
// measured from its texts, the statistics rows, the transfer date, failures
// and the screens its rows and photo open.
#include "ClubScreenTest.h"

#include "league/Player.h"
#include "league/teamMemberController.h"
#include "league/teamMemberGoalsController.h"
#include "media/image.h"
#include "ui/DeviceDetection.h"
#include "ui/loaderView.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QJsonDocument>
#include <QPointer>
#include <QJsonObject>

namespace {

// The statistics rows in order: label key and the field each shows.
const std::pair<const char *, const char *> statsRows[] = {
    { "NSLocalizedStringPlayerNumber", "number" }, { "NSLocalizedStringPlayerSobriquet", "sobriquet" },
    { "NSLocalizedStringPlayingTime", "play_time" }, { "NSLocalizedStringPlayMatches", "play_matches" },
    { "NSLocalizedStringAppearances", "appearances" }, { "NSLocalizedStringPlayerSubstitutions", "substitutions" },
    { "NSLocalizedStringPlayerSubstitutionsIn", "substitutions_in" }, { "NSLocalizedStringPlayerSubstitutionsOut", "substitutions_out" },
    { "NSLocalizedStringPlayerGoals", "goals" }, { "NSLocalizedStringPlayerAutoGoals", "goals_team" },
    { "NSLocalizedStringPlayerAssists", "assists" }, { "NSLocalizedStringPlayerShots", "shots" },
    { "NSLocalizedStringPlayerPenaltyGoals", "penalty_kicks_goals" }, { "NSLocalizedStringPlayerPenaltyShots", "penalty_kicks_shots" },
    { "NSLocalizedStringPlayerTouched", "touched" }, { "NSLocalizedStringPlayerCrosses", "crosses" },
    { "NSLocalizedStringPlayerCommitedFouls", "fouls_committed" }, { "NSLocalizedStringPlayerSufferedFouls", "fouls_suffered" },
    { "NSLocalizedStringPlayerCardsYellowRed", "cards_yellow_red" }, { "NSLocalizedStringPlayerCardsYellow", "cards_yellow" },
    { "NSLocalizedStringPlayerCardsRed", "cards_red" }, { "NSLocalizedStringPlayerOffsides", "offsides" },
    { "NSLocalizedStringPlayerHeight", "height" }, { "NSLocalizedStringPlayerWeight", "weight" },
};

// Carries just the two ids the request needs, so any other text on the card must have come from
// the server's answer.
std::shared_ptr<Player> partialPlayer(const QString &playerId, const QString &teamId)
{
    return VMModelObject::withFieldsDictionary<Player>(QVariantMap { { QStringLiteral("player_id"), playerId }, { QStringLiteral("team_id"), teamId } });
}

// A one-player answer whose fields are given; every other key is absent.
QByteArray answerWith(const QJsonObject &fields)
{
    // The list holds exactly one player and "query" is 1; the refresh test below also sends an
    // empty list and a "query" of 0.
    return QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("player"), QJsonArray { fields } } }).toJson();
}

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// A test prepares the server's reply, calls open(), then waitForAnswer() before it reads the
// loaded card. table() and headerLabel() go through card, so they can't be used before open().
class PlayerCard : public ClubScreenTest {
protected:
    // Puts the phone back after a test that switched to the tablet, as the device outlives the
    // fixture.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
    // Replaces the card kept by the fixture, so after a second call the helpers refer to the new
    // screen.
    std::shared_ptr<teamMemberController> open(const std::shared_ptr<Player> &player)
    {
        card = show(kit::ViewController::create<teamMemberController>(player));
        return card;
    }
    bool waitForAnswer() const { return waitUntilLoaded(*card); }
    kit::TableView *table() const { return card->tableView(); }
    kit::Label *headerLabel(const QString &text) const { return labelInHeader(table(), text); }

    std::shared_ptr<teamMemberController> card;
};

// Follows the card through three stages: the overlay while the record is out, the placeholder once
// the record is in, and at last the photo. The two delays hold the stages apart long enough to be
// looked at.
TEST_F(PlayerCard, ShowsOnlyTheLoadingOverlayUntilTheFullRecordArrives)
{
    TaskFault slow;
    // Without this delay the answer could arrive before the overlay is checked.
    slow.delayMs = 400;
    server->setTaskFault(QStringLiteral("getPlayer"), slow);
    // The photo comes a little later than the record.
    ScriptedReply slowPhoto = ScriptedReply::withBody(200, pngBytes(80, 80), "image/png");
    slowPhoto.delayMs = 300;
    server.server().http().setReply("/media/players/109/photo-icon.png", slowPhoto);
    open(partialPlayer(QStringLiteral("109"), QStringLiteral("1")));

    EXPECT_TRUE(card->isLoading());
    // The overlay takes the place of the table's header while loading, and the single section has
    // no rows yet.
    EXPECT_NE(dynamic_cast<loaderView *>(table()->tableHeaderView()), nullptr);
    EXPECT_FALSE(table()->isScrollEnabled());
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(card->title(), QString());

    ASSERT_TRUE(waitForAnswer());
    // The placeholder until the photo comes.
    const kit::Image placeholder = kit::Image::named(QStringLiteral("images.bundle/sc-no-player.png"));
    // The photo view is recognised by the placeholder's pixels, so it has to be found now, before
    // the real picture replaces them.
    const QList<kit::ImageView *> photos = picturesInHeader(table(), placeholder);
    ASSERT_EQ(photos.size(), 1);
    // A QPointer turns null if the view is destroyed, so a header rebuilt during the waits below
    // can't leave a dangling pointer here.
    const QPointer<kit::ImageView> photo = photos.first();
    // pid and tid are the two ids given to partialPlayer(), 109 and 1.
    EXPECT_EQ(taskBodies().last(), QStringLiteral("&task=getPlayer&pid=109&bio=1&stats=1&tid=1"));
    EXPECT_TRUE(table()->isScrollEnabled());
    EXPECT_EQ(card->title(), QStringLiteral("Corin Vale"));
    EXPECT_EQ(card->player()->nationality, QStringLiteral("Northmarch"));
    ASSERT_EQ(table()->numberOfSections(), 2);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    // One row for every entry of statsRows, 24 in all.
    EXPECT_EQ(table()->numberOfRowsInSection(1), 24);
    EXPECT_EQ(driver.headerTitle(table(), 1), localized("NSLocalizedStringPlayerStats"));
    EXPECT_NE(headerLabel(QStringLiteral("%1: %2").arg(localized("NSLocalizedStringNationality"), QStringLiteral("Northmarch"))), nullptr);
    expectNoRawKeys(&window);
    // Row 23 is the last statistics row. Scrolling there brings the lower rows into view, so their
    // labels are looked at as well.
    table()->scrollToRowAtIndexPath({ 1, 23 }, false);
    expectNoRawKeys(&window);

    // The header photo is the player's "-icon" picture from the server,
    // shown in place of the placeholder at the photo's size.
    ASSERT_TRUE(UIDriver::runUntil([&] {
        for (const auto &request : server.server().http().requests()) {
            if (request.path.endsWith("/media/players/109/photo-icon.png"))
                return true;
        }
        return false;
    }, 5000));
    // Also ends when the view has gone, so that the next assertion reports the loss at once
    // instead of the wait running out.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !photo || photo->image().toQImage() != placeholder.toQImage(); }, 5000));
    ASSERT_FALSE(photo.isNull());
    // The server's picture is 80 x 80 while the phone's photo view is 57 x 57, so it has to be
    // fitted.
    EXPECT_EQ(photo->image().size(), photo->frame().size());
}

// The answer also carries goals_own, which no row of statsRows names. A card that took own goals
// from it would show "goals_own" where "goals_team" is expected.
TEST_F(PlayerCard, StatisticsRowsShowTheirFieldsInOrderAndOwnGoalsAreTheTeamCount)
{
    QJsonObject fields { { QStringLiteral("player_id"), QStringLiteral("7") }, { QStringLiteral("name"), QStringLiteral("Ada Quill") },
                         { QStringLiteral("goals_own"), QStringLiteral("goals_own") } };
    // Each field holds its own name, so a row showing another field shows.
    for (const auto &[key, field] : statsRows)
        fields.insert(QString::fromLatin1(field), QString::fromLatin1(field));
    // Has to follow the loop, which has just inserted this field along with the others.
    fields.remove(QStringLiteral("assists"));
    replyTo(QStringLiteral("getPlayer"), answerWith(fields));
    open(partialPlayer(QStringLiteral("7"), QStringLiteral("3")));
    ASSERT_TRUE(waitForAnswer());

    ASSERT_EQ(table()->numberOfRowsInSection(1), int(std::size(statsRows)));
    // Labels and values are compared by position, so two swapped rows fail even though both texts
    // are somewhere in the table.
    for (int row = 0; row < int(std::size(statsRows)); ++row) {
        const auto &[key, field] = statsRows[row];
        SCOPED_TRACE(key);
        EXPECT_EQ(driver.cellText(table(), { 1, row }), localized(key));
        // A field missing from the answer shows its row with an empty value.
        const QString expected = QLatin1String(field) == QLatin1String("assists") ? QString() : QString::fromLatin1(field);
        EXPECT_EQ(driver.cellDetail(table(), { 1, row }), expected);
        EXPECT_EQ(driver.accessory(table(), { 1, row }), kit::TableViewCell::AccessoryType::None);
    }
}

TEST_F(PlayerCard, TheHeaderAndTheFirstRowsShowThePlayersOwnTextsInTheirPlacesOnEveryDevice)
{
    // On the phone the photo ends at 8 + 57 = 65 and the texts start 8 further on, at 73; their
    // width of 239 takes them to 312, which leaves 8 of the 320 wide screen.
    const CardHeaderPlaces cases[] = {
        { "phone", kit::Device::Profile::Phone, { 8, 13, 57, 57 }, { 73, 8, 239, 0 }, kit::Font::boldSystemFont(15), kit::Font::systemFont(13),
          kit::Font::systemFont(13) },
        { "tablet", kit::Device::Profile::Tablet, { 14, 14, 114, 114 }, { 142, 22, 670, 0 }, kit::Font::boldSystemFont(24), kit::Font::systemFont(18),
          kit::Font::systemFont(16) },
    };
    // Every field its own text; the photo is not on the server, so the
    // placeholder stays.
    replyTo(QStringLiteral("getPlayer"), answerWith({ { QStringLiteral("player_id"), QStringLiteral("7") }, { QStringLiteral("name"), QStringLiteral("Ada Quill") },
                                                      { QStringLiteral("type_name"), QStringLiteral("Winger") }, { QStringLiteral("age"), QStringLiteral("23") },
                                                      { QStringLiteral("birthday"), QStringLiteral("1.2.2003") },
                                                      { QStringLiteral("nationality"), QStringLiteral("Eastmarch") },
                                                      { QStringLiteral("notice"), QStringLiteral("Quick on the ball.") },
                                                      { QStringLiteral("foto"), QString(server->baseUrl() + QStringLiteral("/media/none/photo")) } }));
    for (const CardHeaderPlaces &c : cases) {
        SCOPED_TRACE(c.device);
        // The window and the card are made after the switch, and the placeholder's postfix below
        // is also read under this profile. The reply set before the loop serves both passes.
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        open(partialPlayer(QStringLiteral("7"), QStringLiteral("3")));
        ASSERT_TRUE(waitForAnswer());
        EXPECT_EQ(card->title(), QStringLiteral("Ada Quill"));
        // Age and birthday share one line, with the birthday in brackets; the other facts are a
        // label and a value.
        const QStringList facts { QStringLiteral("%1: Winger").arg(localized("NSLocalizedStringPlayerType")),
                                  QStringLiteral("%1: 23 (1.2.2003)").arg(localized("NSLocalizedStringAge")),
                                  QStringLiteral("%1: Eastmarch").arg(localized("NSLocalizedStringNationality")) };
        expectCardHeader(table(), card->view()->bounds().width(), c,
                         kit::Image::named(QStringLiteral("images.bundle/sc-no-player%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())),
                         QStringLiteral("Ada Quill"), facts, QStringLiteral("Quick on the ball."));

        const char *firstRows[] = { "NSLocalizedStringPlayerPhoto", "NSLocalizedStringPlayerVideo", "NSLocalizedStringTransferDate" };
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(driver.cellText(table(), { 0, row }), localized(firstRows[row]));
            // Photo and video lead to another screen and show the arrow; the transfer date is
            // plain information and shows none.
            EXPECT_EQ(driver.accessory(table(), { 0, row }),
                      row == 2 ? kit::TableViewCell::AccessoryType::None : kit::TableViewCell::AccessoryType::DisclosureIndicator);
        }
        EXPECT_EQ(driver.cellDetail(table(), { 0, 0 }), QString());
        EXPECT_EQ(driver.cellDetail(table(), { 0, 1 }), QString());
        // The stack is emptied so that the next device starts from the root and not on top of this
        // card.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

// Both optionals carry meaning. Without transferDate the key is left out of the answer, which
// differs from an empty string; without shownSeconds the detail has to be empty, which differs
// from zero seconds.
struct TransferDateCase {
    const char *name;
    std::optional<QString> transferDate;
    std::optional<qint64> shownSeconds;
    // GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const TransferDateCase &c, std::ostream *os) { *os << c.name; }
};

class PlayerCardTransferDate : public PlayerCard, public testing::WithParamInterface<TransferDateCase> { };

// A player without a transfer date shows an empty detail, not 1 January 1970.
TEST_P(PlayerCardTransferDate, ShowsTheShortDateOnlyForANumberOfSeconds)
{
    QJsonObject fields { { QStringLiteral("player_id"), QStringLiteral("7") }, { QStringLiteral("name"), QStringLiteral("Ada Quill") } };
    // Tests whether a value is present, not whether it has text: the "Empty" case does insert the
    // key, with an empty string, and "Missing" does not.
    if (GetParam().transferDate)
        fields.insert(QStringLiteral("transfer_date"), *GetParam().transferDate);
    replyTo(QStringLiteral("getPlayer"), answerWith(fields));
    open(partialPlayer(QStringLiteral("7"), QStringLiteral("3")));
    ASSERT_TRUE(waitForAnswer());

    const kit::IndexPath row { 0, teamMemberController::TransferDateRow };
    EXPECT_EQ(driver.cellText(table(), row), localized("NSLocalizedStringTransferDate"));
    // The "Zero" case has a value, 0, so a date is expected for it. Testing the number itself
    // instead of the optional would wrongly ask for an empty detail there.
    const QString expected = GetParam().shownSeconds ? kit::Dates::text(*GetParam().shownSeconds, kit::Dates::Style::Short, kit::Dates::Style::None) : QString();
    EXPECT_EQ(driver.cellDetail(table(), row), expected);
    EXPECT_EQ(driver.accessory(table(), row), kit::TableViewCell::AccessoryType::None);
}

// The last argument turns the case names into test names, so they have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Dates, PlayerCardTransferDate,
    testing::Values(TransferDateCase { "Seconds", QStringLiteral("1751328000"), 1751328000 }, TransferDateCase { "Zero", QStringLiteral("0"), 0 },
        TransferDateCase { "Missing", std::nullopt, std::nullopt }, TransferDateCase { "Empty", QString(), std::nullopt },
        TransferDateCase { "Words", QStringLiteral("end of August"), std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

// Loads the card once and then refreshes it three times: with an empty player list, with "query" 0
// and with a failed connection. The old content has to survive each of them, and only the last may
// raise an alert.
TEST_F(PlayerCard, AFailedRefreshOrAnAnswerWithoutPlayersKeepsTheStatisticsAndTitleAndOnlyATransportFailureAlerts)
{
    open(partialPlayer(QStringLiteral("109"), QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());
    // Row 8 is the goals row, counted from 0 in statsRows. Its value is remembered as a sample of
    // the loaded statistics.
    const QString goals = driver.cellDetail(table(), { 1, 8 });
    // With an empty value, the later comparisons could not tell kept statistics from lost ones.
    ASSERT_FALSE(goals.isEmpty());

    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[]})");
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Shows that the tap really began a new load; otherwise the wait below could be satisfied by
    // the earlier one.
    EXPECT_TRUE(card->isLoading());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_EQ(card->title(), QStringLiteral("Corin Vale"));
    ASSERT_EQ(table()->numberOfRowsInSection(1), 24);
    EXPECT_EQ(driver.cellDetail(table(), { 1, 8 }), goals);
    EXPECT_NE(headerLabel(QStringLiteral("Corin Vale")), nullptr);

    replyTo(QStringLiteral("getPlayer"), R"({"query":0})");
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // An answer with "query" 0 still arrived, so it counts as having no player and not as a
    // connection failure.
    EXPECT_TRUE(card->isLoading());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_EQ(card->title(), QStringLiteral("Corin Vale"));

    failTask(QStringLiteral("getPlayer"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForAnswer());
    // The alert gets a wait of its own, since the end of loading does not promise that it is
    // already on screen.
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleConnectionFailedError"));
    EXPECT_EQ(card->title(), QStringLiteral("Corin Vale"));
    ASSERT_EQ(table()->numberOfRowsInSection(1), 24);
    EXPECT_EQ(driver.cellDetail(table(), { 1, 8 }), goals);
    // One request for opening the card and one for each of the three refreshes.
    EXPECT_EQ(taskBodies().size(), 4);
}

// noticeLines is the number of lines the biography is made of, not the number expected on screen,
// which stops at eight.
struct HeaderCase {
    const char *name;
    QString playerName;
    int noticeLines;
    friend void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }
};

class PlayerCardHeader : public PlayerCard, public testing::WithParamInterface<HeaderCase> { };

// The name takes one line, the biography at most eight, and the divider sits
// the photo's top margin below whichever ends lower, the photo or the facts.
TEST_P(PlayerCardHeader, IsMeasuredFromItsTexts)
{
    QStringList notice;
    for (int i = 0; i < GetParam().noticeLines; ++i)
        notice << QStringLiteral("Line %1").arg(i + 1);
    // Type, age and nationality are left out on purpose or not, but the card is still expected to
    // reserve a line for each of them, as the sum below shows.
    replyTo(QStringLiteral("getPlayer"), answerWith({ { QStringLiteral("player_id"), QStringLiteral("7") }, { QStringLiteral("name"), GetParam().playerName },
                                                      { QStringLiteral("notice"), notice.join(QLatin1Char('\n')) } }));
    open(partialPlayer(QStringLiteral("7"), QStringLiteral("3")));
    ASSERT_TRUE(waitForAnswer());

    // Phone: photo at (8, 13), 57 x 57; name bold 15 at y 8; facts and biography 13.
    const kit::Font nameFont = kit::Font::boldSystemFont(15);
    const kit::Font font = kit::Font::systemFont(13);
    // An empty name takes no height at all, so the facts move up to y 8.
    const double nameHeight = GetParam().playerName.isEmpty() ? 0 : nameFont.lineHeight();
    const double factsBottom = 8 + nameHeight + 3 * font.lineHeight();
    const double dividerHeight = kit::Image::named(QStringLiteral("images.bundle/image-divider-line.png")).size().height();
    // 70 is the bottom of the photo, 13 + 57, and 13 its top margin. Facts ending at 60 leave the
    // divider at 83, while facts ending at 75 push it down to 88.
    const double dividerY = std::max(factsBottom, 70.0) + 13;

    // Searched by the complete text: a biography of 20 lines keeps its whole text in the label,
    // and only the frame is limited.
    kit::Label *biography = headerLabel(notice.join(QLatin1Char('\n')));
    ASSERT_NE(biography, nullptr);
    EXPECT_DOUBLE_EQ(biography->frame().y(), dividerY + dividerHeight + 4);
    // 20 lines give the height of 8, and 2 lines give the height of 2.
    EXPECT_DOUBLE_EQ(biography->frame().height(), std::min(GetParam().noticeLines, 8) * font.lineHeight());
    // The header ends 5 below the biography plus the shading, so a longer biography makes the
    // header taller until the limit is reached.
    EXPECT_DOUBLE_EQ(table()->tableHeaderView()->frame().height(),
                     biography->frame().bottom() + 5 + kit::Image::named(QStringLiteral("images.bundle/image-grad.png")).size().height());
    // Without a name there is no text to find a label by; its missing height has already been
    // checked through the positions above.
    if (!GetParam().playerName.isEmpty()) {
        kit::Label *name = headerLabel(GetParam().playerName);
        ASSERT_NE(name, nullptr);
        // The long name must not wrap, since a second line would push the facts down.
        EXPECT_DOUBLE_EQ(name->frame().height(), nameFont.lineHeight());
    }
}

// The first case goes beyond both limits, the single name line and the eight biography lines; the
// second stays below them, with no name and two lines.
INSTANTIATE_TEST_SUITE_P(Texts, PlayerCardHeader,
    testing::Values(HeaderCase { "LongNameAndBiography", QStringLiteral("Bartholomew Fitzgerald-Hargreaves of the Lower Quayside Rovers"), 20 },
        HeaderCase { "NoNameShortBiography", QString(), 2 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerCard, RowsAndThePhotoOpenTheirScreens)
{
    open(partialPlayer(QStringLiteral("109"), QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());
    // Read after the answer, because the partial player has no photo address. It comes without an
    // extension, and the picture screen is expected to add ".png".
    const QString foto = card->player()->foto;

    ASSERT_TRUE(driver.tapRow(table(), { 0, teamMemberController::PhotoRow }));
    image *photo = waitForTopOfClass<image>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->url(), foto + QStringLiteral(".png"));
    EXPECT_EQ(photo->title(), localized("NSLocalizedStringPlayerPhoto"));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForTop(card.get()));

    // The header photo opens the same picture without a title.
    auto buttons = table()->tableHeaderView()->findChildren<kit::Button *>();
    // The lookup goes by type, so a second button in the header would make it unclear which one is
    // the photo.
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(driver.tap(buttons.first()));
    photo = waitForTopOfClass<image>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->url(), foto + QStringLiteral(".png"));
    // The title is what tells the two ways in apart: the row passes its label, the header photo
    // passes none.
    EXPECT_EQ(photo->title(), QString());
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForTop(card.get()));

    ASSERT_TRUE(driver.tapRow(table(), { 0, teamMemberController::VideoRow }));
    auto *goals = waitForTopOfClass<teamMemberGoalsController>();
    ASSERT_NE(goals, nullptr);
    // Compares the pointers, so the goals screen has to be given the card's loaded record itself
    // and not another one with the same fields.
    EXPECT_EQ(goals->player(), card->player());
    EXPECT_EQ(goals->title(), QStringLiteral("Corin Vale"));
}

} // namespace
