// The About tab through the UI driver: its rows, the two mails, the review
// page and the support site this machine cannot reach.
#include "AccountTestSupport.h"
#include "account/about.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "media/webViewController.h"
#include "support/ActivityIndicatorRecorder.h"
#include "support/UIDriver.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/media/URLOpener.h>
#include <kit/media/WebView.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Bundle.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

using namespace AccountTest;

namespace {

// Puts the About screen in a navigation stack inside a real window and drives it by taps.
// Addresses the app wants to open end up in `opened` instead of leaving the test. Members are
// destroyed in reverse order, so the screens go before the driver, the window and the application
// object.
class AboutTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answering true tells the caller that the address was opened. The handler captures the
        // fixture, so it must not outlive it.
        kit::URLOpener::setHandler([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        screen = kit::ViewController::create<about>(kit::TableView::Style::Grouped);
        navigation = kit::ViewController::create<kit::NavigationController>(screen);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // Taps need a screen that is visible and at rest, so set-up waits for both.
        ASSERT_TRUE(UIDriver::runUntil([&] { return screen->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    void TearDown() override
    {
        while (driver.visibleAlert())
            driver.tapAlertButton(0);
        // Removes the handler that points to this fixture before the fixture is destroyed.
        kit::URLOpener::setHandler({});
        // Removing the key, rather than writing a value, leaves no mail setting behind for later
        // tests.
        kit::UserDefaults::standard().remove(kit::MailComposeViewController::canSendMailKey());
    }
    void setCanSendMail(bool can) { kit::UserDefaults::standard().setInteger(kit::MailComposeViewController::canSendMailKey(), can ? 1 : 0); }
    // Looks at the topmost modal and gives null while there is none, while it is another kind of
    // controller, or while it is not yet on screen. That makes it usable as a condition to poll.
    kit::MailComposeViewController *presentedComposer() const
    {
        const auto modals = window.modalControllers();
        auto *composer = modals.empty() ? nullptr : dynamic_cast<kit::MailComposeViewController *>(modals.back().get());
        return composer && composer->isViewOnScreen() ? composer : nullptr;
    }
    kit::TableView *table() { return screen->tableView(); }

    KaldoAppDelegate app;
    kit::Window window;
    UIDriver driver { &window };
    QStringList opened;
    std::shared_ptr<about> screen;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace

TEST_F(AboutTab, ShowsTheVersionTheDeviceAndTheLinks)
{
    // Shown exactly as stored.
    const QVariant storedVersion = kit::Bundle::infoValue(QStringLiteral("CFBundleVersion"));
    // A known value with a space and brackets shows that the text is not parsed or shortened. The
    // table is reloaded afterwards so that its cells pick the value up.
    kit::Bundle::setInfoValue(QStringLiteral("CFBundleVersion"), QStringLiteral("1.0.7 (b12)"));
    table()->reloadData();
    EXPECT_EQ(screen->title(), localized("UIViewControllerTitleInformation"));
    ASSERT_EQ(driver.numberOfSections(table()), 3);
    const kit::Device &device = kit::Device::currentDevice();
    struct Row {
        kit::IndexPath path;
        QString text, detail;
        kit::TableViewCell::AccessoryType accessory;
    };
    // Each path is { section, row }. The rows that lead somewhere have a single space as detail,
    // not an empty text, and a disclosure arrow; the two information rows have a real detail and
    // no arrow.
    const Row rows[] = {
        { { 0, 0 }, QStringLiteral("Version"), QStringLiteral("1.0.7 (b12)"), kit::TableViewCell::AccessoryType::None },
        { { 0, 1 }, QStringLiteral("Device"), device.localizedModel() + QLatin1Char(' ') + device.systemVersion(), kit::TableViewCell::AccessoryType::None },
        { { 1, 0 }, localized("NSLocalizedStringSubmitSuggestion"), QStringLiteral(" "), kit::TableViewCell::AccessoryType::DisclosureIndicator },
        { { 2, 0 }, localized("NSLocalizedStringPlaceReview"), QStringLiteral(" "), kit::TableViewCell::AccessoryType::DisclosureIndicator },
        { { 2, 1 }, localized("NSLocalizedStringSupportEmail"), QStringLiteral(" "), kit::TableViewCell::AccessoryType::DisclosureIndicator },
        { { 2, 2 }, SUPPORT_SITE, QStringLiteral(" "), kit::TableViewCell::AccessoryType::DisclosureIndicator },
    };
    for (const Row &row : rows) {
        EXPECT_EQ(driver.cellText(table(), row.path), row.text);
        EXPECT_EQ(driver.cellDetail(table(), row.path), row.detail) << qPrintable(row.text);
        EXPECT_EQ(driver.accessory(table(), row.path), row.accessory) << qPrintable(row.text);
    }
    // The bundle value is shared by the whole process, so the stored one is put back. The loop
    // above uses EXPECT, which carries on after a mismatch, so a wrong row does not skip this
    // line.
    kit::Bundle::setInfoValue(QStringLiteral("CFBundleVersion"), storedVersion);
    EXPECT_EQ(driver.footerTitle(table(), 1), localized("NSLocalizedStringIfYouHaveSuggestions"));
    EXPECT_EQ(driver.footerTitle(table(), 0), QString());
    EXPECT_EQ(driver.footerTitle(table(), 2), QString());

    // The information rows do nothing.
    ASSERT_TRUE(driver.tapRow(table(), { 0, 0 }));
    ASSERT_TRUE(driver.tapRow(table(), { 0, 1 }));
    // A stack of one controller means the taps pushed nothing.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(presentedComposer(), nullptr);
    EXPECT_EQ(driver.visibleAlert(), nullptr);

    ASSERT_TRUE(driver.tapRow(table(), { 2, 0 }));
    // Comparing the whole list also proves that the two information rows opened no address, since
    // their taps came earlier in the same test.
    EXPECT_EQ(opened, QStringList { QStringLiteral("itms-apps://store.kaldo.example/app/review?id=700123456") });
}

TEST_F(AboutTab, TheMailsGoToTheirAddressesWithTheirSubjects)
{
    setCanSendMail(true);
    struct Case {
        kit::IndexPath row;
        QString address;
        QString subject;
    };
    const kit::Device &device = kit::Device::currentDevice();
    // The support subject carries the identifier, the model and the system version in that order:
    // with "abc", "M" and "9" it would read "Kaldo <abc M 9>". The three values go into one arg
    // call, so a percent sign inside one of them is not taken for a place marker.
    const Case cases[] = {
        { { 1, 0 }, INFO_EMAIL, QStringLiteral("Kaldo <Suggestion>") },
        { { 2, 1 }, SUPPORT_EMAIL, QStringLiteral("Kaldo <%1 %2 %3>").arg(kit::DeviceIdentifier::identifier(), device.model(), device.systemVersion()) },
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(driver.tapRow(table(), c.row));
        // The composer is presented with an animation, so the test polls for it instead of reading
        // it right after the tap.
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedComposer() != nullptr; }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        kit::MailComposeViewController *composer = presentedComposer();
        EXPECT_EQ(composer->toRecipients(), QStringList { c.address });
        EXPECT_EQ(composer->subject(), c.subject);
        EXPECT_EQ(composer->messageBody(), QString());
        // Any ending closes it.
        composer->cancel();
        // Waits until the composer is really gone. Otherwise the second round could find the first
        // composer still on the modal stack and check the wrong mail.
        ASSERT_TRUE(UIDriver::runUntil([&] { return window.modalControllers().empty() && screen->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
}

TEST_F(AboutTab, WithoutMailBothMailRowsShowTheSameAlertAndNothingElse)
{
    setCanSendMail(false);
    for (const kit::IndexPath &row : { kit::IndexPath { 1, 0 }, kit::IndexPath { 2, 1 } }) {
        ASSERT_TRUE(driver.tapRow(table(), row));
        // The alert is expected right after the tap, with no wait. ASSERT stops the test here on
        // null, because the next lines dereference the alert.
        ASSERT_NE(driver.visibleAlert(), nullptr);
        EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleMailSendError"));
        EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyMailSendError"));
        EXPECT_EQ(driver.visibleAlert()->buttonTitles(), QStringList { QStringLiteral("OK") });
        EXPECT_TRUE(window.modalControllers().empty());
        // Closing the alert matters for the second round: if it stayed, that row's check could
        // pass on the alert of the first.
        ASSERT_TRUE(driver.tapAlertButton(0));
    }
}

// The support site's host does not resolve here: the viewer reports the
// failed load as it does for any page and the screen stays usable.
TEST_F(AboutTab, TheUnreachableSupportSiteFailsInTheWebViewerWithoutHanging)
{
    // Recorded from before the tap: the unreachable name fails almost at once.
    const ActivityIndicatorRecorder activity;
    ASSERT_TRUE(driver.tapRow(table(), { 2, 2 }));
    webViewController *viewer = nullptr;
    ASSERT_TRUE(UIDriver::runUntil([&] {
        viewer = dynamic_cast<webViewController *>(navigation->topViewController());
        return viewer && viewer->isViewOnScreen();
    }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(viewer->url(), SUPPORT_SITE);
    // The load starts (the activity indicator counts it) and then ends.
    ASSERT_TRUE(activity.waitForChanges(2)) << activity.changes().size();
    EXPECT_EQ(activity.changes(), (QList<bool> { true, false }));
    EXPECT_EQ(app.networkingCount(), 0);
    EXPECT_FALSE(viewer->webView() && viewer->webView()->isLoading());
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    // Back leaves the failed page for the list. The test ends while the
    // viewer still slides away, so it goes as the application goes, as when
    // the app quits right after the tap.
    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->isViewOnScreen() && navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(app.networkingCount(), 0);
}
