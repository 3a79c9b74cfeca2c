// The club card: the reload by identifier with its loading state, the
// measured header, the two sections, every row's screen, mail, and the call
// confirmation on a phone.
#include "ClubScreenTest.h"

#include "league/Team.h"
#include "league/teamController.h"
#include "league/teamFormController.h"
#include "league/teamMembersController.h"
#include "league/teamStadiumController.h"
#include "media/iPhoneStreamingPlayerViewController.h"
#include "media/image.h"
#include "media/webViewController.h"
#include "ui/DeviceDetection.h"
#include "ui/loaderView.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/media/URLOpener.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/Label.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// The record a list would hand over: identifier and name, nothing more. Anything else on the card
// must have come from the getTeam reply. The default name is an invented one, so a title taken
// from the reply would be noticed.
std::shared_ptr<Team> clubWithId(const QString &teamId, const QString &name = QStringLiteral("Listed name"))
{
    return VMModelObject::withFieldsDictionary<Team>(QVariantMap { { QStringLiteral("team_id"), teamId }, { QStringLiteral("team_name"), name } });
}

// The club is wrapped in an array even though there is just one. A query of 1 marks success; a
// refused request carries -1 instead.
QByteArray oneClub(const QJsonObject &fields)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("team"), QJsonArray { fields } } }).toJson();
}

// Opens the club card on the navigation stack and keeps hold of it in card. A test scripts its
// reply before open() and calls waitForAnswer() before it reads the rows, since until then the
// table has one empty section. Tests that script no reply work on the sample data.
class ClubCard : public ClubScreenTest {
protected:
    void TearDown() override
    {
        // The handler set by the telephone test refers to a local list of that test, so it must
        // not stay in place afterwards.
        kit::URLOpener::setHandler({});
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }
    void open(const std::shared_ptr<Team> &team)
    {
        card = show(kit::ViewController::create<teamController>(team));
    }
    bool waitForAnswer() const { return waitUntilLoaded(*card); }
    kit::TableView *table() const { return card->tableView(); }
    kit::Label *headerLabel(const QString &text) const { return labelInHeader(table(), text); }
    // Removes the screen a row has opened, without animation, and waits until the card is on top
    // again so that the next tap reaches it.
    void back()
    {
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(card.get()));
    }

    std::shared_ptr<teamController> card;
};

TEST_F(ClubCard, ReloadsTheClubByItsIdentifierShowingOnlyTheLoadingViewMeanwhile)
{
    TaskFault slow;
    // Without the 400 ms the answer could arrive before the loading state is checked. The setting
    // stays in force, so the refresh at the end of the test is slow too.
    slow.delayMs = 400;
    server->setTaskFault(QStringLiteral("getTeam"), slow);
    open(clubWithId(QStringLiteral("1")));

    EXPECT_EQ(card->title(), QStringLiteral("Listed name"));
    // The loading view is the table's header. The single section without rows or title keeps the
    // rest of the table empty, and with scrolling off the view stays in place.
    EXPECT_NE(dynamic_cast<loaderView *>(table()->tableHeaderView()), nullptr);
    EXPECT_EQ(table()->tableHeaderView()->frame().width(), card->view()->bounds().width());
    EXPECT_FALSE(table()->isScrollEnabled());
    ASSERT_EQ(table()->numberOfSections(), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(driver.headerTitle(table(), 0), QString());

    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(taskBodies(), QStringList { QStringLiteral("&task=getTeam&id=1") });
    // The record given to open() had no name_full, so this text proves that the reply was taken
    // over.
    EXPECT_EQ(card->team()->name_full, QStringLiteral("Arnsholm Rovers"));
    // The title stays the one the card was opened with.
    EXPECT_EQ(card->title(), QStringLiteral("Listed name"));
    EXPECT_TRUE(table()->isScrollEnabled());
    ASSERT_EQ(table()->numberOfSections(), 2);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 9);
    EXPECT_EQ(table()->numberOfRowsInSection(1), 6);
    EXPECT_EQ(driver.headerTitle(table(), 0), localized("NSLocalizedStringTeamInformation"));
    EXPECT_EQ(driver.headerTitle(table(), 1), localized("NSLocalizedStringContactInformation"));
    EXPECT_EQ(driver.cellText(table(), { 0, 5 }), localized("NSLocalizedStringHymn"));
    EXPECT_EQ(driver.cellText(table(), { 1, 3 }), localized("NSLocalizedStringCallPhone"));
    EXPECT_EQ(driver.cellDetail(table(), { 1, 3 }), QStringLiteral("+00-101-555-0101"));
    EXPECT_EQ(driver.cellDetail(table(), { 1, 4 }), QStringLiteral("+00-101-555-0102"));
    EXPECT_NE(headerLabel(QStringLiteral("Arnsholm Rovers - 1889")), nullptr);
    EXPECT_NE(headerLabel(QStringLiteral("%1: Pell Hargreave").arg(localized("NSLocalizedStringCoach"))), nullptr);
    EXPECT_NE(headerLabel(QStringLiteral("%1: Quayside Ground").arg(localized("NSLocalizedStringStadium"))), nullptr);
    expectNoRawKeys(&window);
    // The last contact rows may lie below the edge of the window, so they are brought into view
    // for a second search for untranslated keys.
    table()->scrollToRowAtIndexPath({ 1, 5 }, false);
    expectNoRawKeys(&window);

    // Refresh goes back to the loading state until the reply arrives.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // isLoading must be true as soon as the tap returns; otherwise waitForAnswer() would end at
    // once on the old state.
    EXPECT_TRUE(card->isLoading());
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_NE(dynamic_cast<loaderView *>(table()->tableHeaderView()), nullptr);
    ASSERT_TRUE(waitForAnswer());
}

TEST_F(ClubCard, TheHeaderAndEveryRowShowTheClubsOwnTextsInTheirPlacesOnEveryDevice)
{
    // On the phone the emblem starts at 8 and is 57 wide, with 8 more points before the texts: 8 +
    // 57 + 8 = 73, which leaves 320 - 73 - 8 = 239 for their width. On the tablet the texts start
    // at 14 + 114 + 14 = 142.
    const CardHeaderPlaces cases[] = {
        { "phone", kit::Device::Profile::Phone, { 8, 13, 57, 57 }, { 73, 8, 239, 0 }, kit::Font::boldSystemFont(15), kit::Font::systemFont(13),
          kit::Font::systemFont(13) },
        { "tablet", kit::Device::Profile::Tablet, { 14, 14, 114, 114 }, { 142, 22, 670, 0 }, kit::Font::boldSystemFont(24), kit::Font::systemFont(18),
          kit::Font::systemFont(16) },
    };
    // Every field its own text, so a label showing another field shows.
    replyTo(QStringLiteral("getTeam"), oneClub({ { QStringLiteral("team_id"), QStringLiteral("2") }, { QStringLiteral("team_alias"), QStringLiteral("brennock") },
                                                 { QStringLiteral("team_name"), QStringLiteral("Brenn") }, { QStringLiteral("name_full"), QStringLiteral("Brennock United") },
                                                 { QStringLiteral("team_date"), QStringLiteral("1901") }, { QStringLiteral("team_coach"), QStringLiteral("Ida Marsh") },
                                                 { QStringLiteral("town"), QStringLiteral("Brennford") }, { QStringLiteral("stadium_name"), QStringLiteral("Tarn Park") },
                                                 { QStringLiteral("team_history"), QStringLiteral("Founded by dockers.") },
                                                 { QStringLiteral("phone"), QStringLiteral("+00-202-1") }, { QStringLiteral("fax"), QStringLiteral("+00-202-2") },
                                                 { QStringLiteral("address"), QStringLiteral("7 Quay Road") } }));
    // Keys in the order of the rows, so the index is the row number. The second section has six
    // rows; its last three entries are null and must not be read.
    const char *rows[2][9] = {
        { "NSLocalizedStringSquad", "NSLocalizedStringTeamPhoto", "NSLocalizedStringStadium", "NSLocalizedStringTeamHerb", "NSLocalizedStringTeamForm",
          "NSLocalizedStringHymn", "NSLocalizedStringTeamVideo", "NSLocalizedStringTeamNews", "NSLocalizedStringForum" },
        { "NSLocalizedStringWebsite", "NSLocalizedStringOfficialForum", "NSLocalizedStringWriteEmail", "NSLocalizedStringCallPhone", "NSLocalizedStringFax",
          "NSLocalizedStringAddress" },
    };
    // Just telephone, fax and address carry a detail text. The other entries are null strings,
    // which QString compares as equal to empty ones.
    const QString details[2][9] = { {}, { {}, {}, {}, QStringLiteral("+00-202-1"), QStringLiteral("+00-202-2"), QStringLiteral("7 Quay Road") } };
    for (const CardHeaderPlaces &c : cases) {
        SCOPED_TRACE(c.device);
        // Profile first, then the size of the window, then the card: a card opened earlier would
        // be laid out for the previous device.
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        open(clubWithId(QStringLiteral("2"), QStringLiteral("Opened as")));
        ASSERT_TRUE(waitForAnswer());
        EXPECT_EQ(card->title(), QStringLiteral("Opened as"));
        const QStringList facts { QStringLiteral("%1: Ida Marsh").arg(localized("NSLocalizedStringCoach")),
                                  QStringLiteral("%1: Brennford").arg(localized("NSLocalizedStringCity")),
                                  QStringLiteral("%1: Tarn Park").arg(localized("NSLocalizedStringStadium")) };
        // The postfix is asked for anew in each pass, because the emblem's file depends on the
        // profile set above.
        expectCardHeader(table(), card->view()->bounds().width(), c,
                         kit::Image::named(QStringLiteral("soccer.bundle/team/brennock%1.png").arg(DeviceDetection::getImagePostfix())),
                         QStringLiteral("Brennock United - 1901"), facts, QStringLiteral("Founded by dockers."));

        for (int section = 0; section < 2; ++section) {
            // ASSERT, because the row loop uses the table's own count as its bound and must stay
            // within the arrays above.
            ASSERT_EQ(table()->numberOfRowsInSection(section), section == 0 ? 9 : 6);
            for (int row = 0; row < table()->numberOfRowsInSection(section); ++row) {
                SCOPED_TRACE(rows[section][row]);
                // The row is brought on screen first so that its cell is there to be read.
                table()->scrollToRowAtIndexPath({ section, row }, false);
                EXPECT_EQ(driver.cellText(table(), { section, row }), localized(rows[section][row]));
                EXPECT_EQ(driver.cellDetail(table(), { section, row }), details[section][row]);
            }
        }
        // Back to the root, so the next device starts from the same stack and not on top of this
        // card.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

TEST_F(ClubCard, KeepsItsRecordWhenTheReloadFailsOrFindsNoClub)
{
    struct Case {
        const char *name;
        std::function<void()> script;
        bool alert;
    };
    // Three ways to end up without a club. The transport failure is the one that alerts; a query
    // of -1 is silent, and so is a reply whose only club has the identifier 100, which counts as
    // no club.
    const Case cases[] = {
        { "transport", [&] { failTask(QStringLiteral("getTeam")); }, true },
        { "refused", [&] { replyTo(QStringLiteral("getTeam"), R"({"query":-1})"); }, false },
        { "null club", [&] { replyTo(QStringLiteral("getTeam"), R"({"query":1,"team":[{"team_id":"100"}]})"); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        open(clubWithId(QStringLiteral("4"), QStringLiteral("Durnhallow")));
        ASSERT_TRUE(waitForAnswer());
        // None of the three replies holds this name, so it can only be the record passed to
        // open().
        EXPECT_EQ(card->team()->team_name, QStringLiteral("Durnhallow"));
        // Two sections mean that the loading state has ended although no club arrived.
        EXPECT_EQ(table()->numberOfSections(), 2);
        // The alert, if any, shows from inside the failure callback.
        EXPECT_EQ(driver.visibleAlert() != nullptr, c.alert);
        // An alert left open would still be there in the next case and spoil its check.
        if (driver.visibleAlert())
            driver.tapAlertButton(0);
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

// The name takes one line and the history at most eight; a short history
// makes a smaller header, and the divider sits one emblem margin below the
// emblem when the facts end above it.
TEST_F(ClubCard, TheHeaderIsMeasuredFromTheClubsTexts)
{
    // Facts and history share this 13-point font on a phone, so their heights are multiples of one
    // line height.
    const kit::Font font = kit::Font::systemFont(13);
    // The heights of shading and divider are read from the pictures, so the expected values follow
    // when a picture changes.
    const double shading = kit::Image::named(QStringLiteral("images.bundle/image-grad.png")).size().height();
    const double divider = kit::Image::named(QStringLiteral("images.bundle/image-divider-line.png")).size().height();
    struct Case {
        QString history;
        int lines;
    };
    // Twenty lines joined by line breaks go well past the limit of eight, while the short text
    // needs a single line.
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QStringLiteral("Season %1 was a good one.").arg(i);
    for (const Case &c : { Case { many.join(QLatin1Char('\n')), 8 }, Case { QStringLiteral("Short."), 1 } }) {
        replyTo(QStringLiteral("getTeam"), oneClub({ { QStringLiteral("team_id"), QStringLiteral("1") },
                                                     { QStringLiteral("name_full"), QStringLiteral("A very long full name of the club that needs more than one line") },
                                                     { QStringLiteral("team_history"), c.history } }));
        open(clubWithId(QStringLiteral("1")));
        ASSERT_TRUE(waitForAnswer());
        // The label is found by its full text: lines beyond the eighth are cut off in the drawing,
        // not removed from the text.
        kit::Label *history = headerLabel(c.history);
        ASSERT_NE(history, nullptr);
        EXPECT_DOUBLE_EQ(history->frame().height(), c.lines * font.lineHeight());
        // 8 is the top margin, followed by one line for the name and three for the facts. The
        // reply holds no coach, town or stadium, yet their three lines still count.
        const double factsBottom = 8 + kit::Font::boldSystemFont(15).lineHeight() + 3 * font.lineHeight();
        // The emblem ends at 13 + 57 = 70. The facts decide the place only if the name and fact
        // lines together take more than 62 points, since 8 + 62 = 70; otherwise the emblem does.
        // Then come the margin of 13, the divider and 4 points.
        EXPECT_DOUBLE_EQ(history->frame().y(), std::max(factsBottom, 13.0 + 57) + 13 + divider + 4);
        // 5 points and the shading close the header, so its whole height moves with the history's
        // one to eight lines.
        EXPECT_DOUBLE_EQ(table()->tableHeaderView()->frame().height(), history->frame().bottom() + 5 + shading);
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

TEST_F(ClubCard, EveryRowOpensItsScreen)
{
    open(clubWithId(QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());
    // A copy, so the expected values stay the same whatever the card does with its record while
    // the rows are tapped.
    const Team team = *card->team();
    // The title each screen is pushed with: a web page later shows its own.
    QString pushedTitle;
    // Checks pushedTitle and not the present title of the page, because the page may have replaced
    // its title during the wait. A failing ASSERT leaves this lambda only; the loop over the rows
    // goes on.
    const auto expectWeb = [&](const QString &url, int type, const QString &title) {
        auto *web = waitForTopOfClass<webViewController>();
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->url(), url);
        EXPECT_EQ(web->type(), type);
        EXPECT_EQ(pushedTitle, title);
    };
    // The club's picture fields hold the address without an ending, and .png is added on the way
    // to the screen.
    const auto expectPhoto = [&](const QString &base, const QString &title) {
        auto *photo = waitForTopOfClass<image>();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->url(), base + QStringLiteral(".png"));
        EXPECT_EQ(photo->title(), title);
    };
    struct Case {
        kit::IndexPath row;
        std::function<void()> check;
    };
    // Mail, telephone and fax are left out because they push no screen: a composer or an alert
    // comes up instead, and tests of their own cover them. The video page is the one web page
    // titled with the name the card was opened with; the others take the text of their row.
    const Case cases[] = {
        { { 0, teamController::SquadRow }, [&] { ASSERT_NE(waitForTopOfClass<teamMembersController>(), nullptr); } },
        { { 0, teamController::PhotoRow }, [&] { expectPhoto(team.image_team, localized("NSLocalizedStringTeamPhoto")); } },
        { { 0, teamController::StadiumRow }, [&] { ASSERT_NE(waitForTopOfClass<teamStadiumController>(), nullptr); } },
        { { 0, teamController::EmblemRow }, [&] { expectPhoto(team.image_emblem_full, localized("NSLocalizedStringTeamHerb")); } },
        { { 0, teamController::KitsRow }, [&] { ASSERT_NE(waitForTopOfClass<teamFormController>(), nullptr); } },
        { { 0, teamController::HymnRow },
          [&] {
              auto *anthem = waitForTopOfClass<iPhoneStreamingPlayerViewController>();
              ASSERT_NE(anthem, nullptr);
              EXPECT_EQ(anthem->url(), team.team_hymn);
          } },
        { { 0, teamController::VideoRow }, [&] { expectWeb(team.video_team, webViewController::TypeVideo, QStringLiteral("Listed name")); } },
        { { 0, teamController::NewsRow }, [&] { expectWeb(team.news_url, webViewController::TypeNews, localized("NSLocalizedStringTeamNews")); } },
        { { 0, teamController::ForumRow }, [&] { expectWeb(team.forum_url, webViewController::TypeNews, localized("NSLocalizedStringForum")); } },
        { { 1, teamController::WebsiteRow }, [&] { expectWeb(team.site_url, webViewController::TypePage, localized("NSLocalizedStringWebsite")); } },
        { { 1, teamController::OfficialForumRow },
          [&] { expectWeb(team.forum_official_url, webViewController::TypePage, localized("NSLocalizedStringOfficialForum")); } },
        { { 1, teamController::AddressRow },
          [&] {
              auto *web = waitForTopOfClass<webViewController>();
              ASSERT_NE(web, nullptr);
              // The page receives the address as sent, with any markup, while the row's detail
              // shows it as plain text.
              EXPECT_EQ(web->htmlstring(), team.address);
              EXPECT_EQ(pushedTitle, localized("NSLocalizedStringAddress"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(driver.cellText(table(), c.row).toStdString());
        // The whole row on screen: the driver taps its middle.
        table()->scrollToRowAtIndexPath(c.row, false);
        ASSERT_TRUE(driver.tapRow(table(), c.row));
        // Must be read right after the tap, before the check waits for the new screen to settle.
        pushedTitle = navigation->topViewController()->title();
        c.check();
        back();
        // Coming back to the card has to clear the highlight of the tapped row.
        EXPECT_FALSE(table()->hasSelectedRow());
    }

    // The invisible button over the emblem opens the large emblem too.
    auto buttons = table()->tableHeaderView()->findChildren<kit::Button *>();
    // With exactly one button in the header, the first is sure to be the one over the emblem.
    ASSERT_EQ(buttons.size(), 1);
    // The loop ended on a row of the second section, which may have scrolled the header off the
    // screen, where a tap cannot reach it.
    table()->setContentOffset(QPointF(0, 0));
    ASSERT_TRUE(driver.tap(buttons.first()));
    expectPhoto(team.image_emblem_full, localized("NSLocalizedStringTeamHerb"));
}

TEST_F(ClubCard, AClubWithoutAnAnthemShowsTheRowAndOpensNothing)
{
    open(clubWithId(QStringLiteral("10")));
    ASSERT_TRUE(waitForAnswer());
    // A check of the sample data: if club 10 were given an anthem, the rest of the test would
    // prove nothing.
    ASSERT_TRUE(card->team()->team_hymn.isEmpty());
    // The row stays in its place without an anthem, so the numbers of the rows after it do not
    // shift.
    EXPECT_EQ(driver.cellText(table(), { 0, teamController::HymnRow }), localized("NSLocalizedStringHymn"));
    ASSERT_TRUE(driver.tapRow(table(), { 0, teamController::HymnRow }));
    // A push would stand on the stack at once.
    EXPECT_EQ(navigation->topViewController(), card.get());
}

TEST_F(ClubCard, MailGoesThroughTheComposerOrTheMailErrorAlert)
{
    open(clubWithId(QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());

    // This stored integer decides whether mail can be sent: 0 leads to the alert, 1 further down
    // to the composer. Both are set here so that the test does not depend on the value it finds.
    kit::UserDefaults::standard().setInteger(kit::MailComposeViewController::canSendMailKey(), 0);
    ASSERT_TRUE(driver.tapRow(table(), { 1, teamController::EmailRow }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleMailSendError"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyMailSendError"));
    EXPECT_EQ(driver.visibleAlert()->buttonTitles(), QStringList { QStringLiteral("OK") });
    // The alert comes instead of the composer, not on top of it.
    EXPECT_EQ(card->modalViewController(), nullptr);
    ASSERT_TRUE(driver.tapAlertButton(0));

    kit::UserDefaults::standard().setInteger(kit::MailComposeViewController::canSendMailKey(), 1);
    ASSERT_TRUE(driver.tapRow(table(), { 1, teamController::EmailRow }));
    // The composer is shown modally by the card, so it is looked up there and not on the
    // navigation stack.
    auto composer = std::dynamic_pointer_cast<kit::MailComposeViewController>(card->modalViewController());
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(UIDriver::runUntil([&] { return composer->isViewOnScreen(); }));
    EXPECT_EQ(composer->toRecipients(), QStringList { QStringLiteral("office@arnsholm-rovers.test") });
    EXPECT_EQ(composer->subject(), QString());
    EXPECT_EQ(composer->mailComposeDelegate(), card.get());
    composer->cancel();
    // Both have to be empty after the cancel: the card's own reference and the window's list of
    // modal controllers.
    ASSERT_TRUE(UIDriver::runUntil([&] { return card->modalViewController() == nullptr && window.modalControllers().empty(); }));
}

TEST_F(ClubCard, OnAPhoneTelephoneAndFaxAskBeforeCallingTheNumberAsSent)
{
    QList<QUrl> opened;
    // Records the addresses instead of opening them. Returning true reports each one as opened.
    kit::URLOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The two numbers differ in form on purpose: the telephone number is written with hyphens, the
    // fax number with blanks.
    replyTo(QStringLiteral("getTeam"), oneClub({ { QStringLiteral("team_id"), QStringLiteral("1") }, { QStringLiteral("phone"), QStringLiteral("+00-101-555-0101") },
                                                 { QStringLiteral("fax"), QStringLiteral("+00 101 555 0102") } }));
    open(clubWithId(QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());

    // Cancel places no call.
    ASSERT_TRUE(driver.tapRow(table(), { 1, teamController::PhoneRow }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->title(), QString());
    EXPECT_EQ(driver.visibleAlert()->message(), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringMakeACall"), { QStringLiteral("+00-101-555-0101") }));
    EXPECT_EQ(driver.visibleAlert()->buttonTitles(), (QStringList { localized("UIAlertViewCancelButtonTitle"), QStringLiteral("OK") }));
    // Buttons are counted in the order of the titles above: 0 is Cancel, 1 is OK.
    ASSERT_TRUE(driver.tapAlertButton(0));
    // The alert has to be gone before the next tap, or the next wait would find the old one and
    // end at once.
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() == nullptr; }));
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(driver.tapRow(table(), { 1, teamController::PhoneRow }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    // The number follows tel: exactly as sent, with its plus sign and hyphens.
    ASSERT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("tel:+00-101-555-0101")) });
    // The number kept for the open question is empty again once the call is placed, so it cannot
    // leak into a later alert.
    EXPECT_EQ(card->UIAlertViewContextPhone(), QString());

    // A number with blanks makes no valid address: "OK" places no call.
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() == nullptr; }));
    ASSERT_TRUE(driver.tapRow(table(), { 1, teamController::FaxRow }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->message(), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringMakeACall"), { QStringLiteral("+00 101 555 0102") }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    // Still just the call from before; the count would be 2 if the fax number had been opened.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ClubCard, TheAddressRowShowsTheAddressTextNotItsMarkup)
{
    open(clubWithId(QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());
    // The detail is one line of plain text made from the address: no tags, and the lines of the
    // address joined by a comma and a blank. The three checks test these points one by one.
    const QString detail = driver.cellDetail(table(), { 1, teamController::AddressRow });
    EXPECT_FALSE(detail.contains(QLatin1Char('<'))) << detail.toStdString();
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Arnsholm"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral(", "))) << "the address's lines on one line: " << detail.toStdString();
}

TEST_F(ClubCard, OnATabletTelephoneAndFaxOnlyShowTheNumbers)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    window.resizeToScreen();
    open(clubWithId(QStringLiteral("1")));
    ASSERT_TRUE(waitForAnswer());
    for (int row : { int(teamController::PhoneRow), int(teamController::FaxRow) }) {
        // Neither an arrow nor a highlight may suggest that the row can be tapped.
        EXPECT_EQ(driver.accessory(table(), { 1, row }), kit::TableViewCell::AccessoryType::None);
        EXPECT_EQ(driver.cell(table(), { 1, row })->selectionStyle(), kit::TableViewCell::SelectionStyle::None);
        // The tap lands on the row but must have no effect. Both rows are tapped before the one
        // check for an alert at the end.
        ASSERT_TRUE(driver.tapRow(table(), { 1, row }));
    }
    EXPECT_EQ(driver.cellDetail(table(), { 1, teamController::PhoneRow }), QStringLiteral("+00-101-555-0101"));
    // The confirmation would show at once.
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}

} // namespace
