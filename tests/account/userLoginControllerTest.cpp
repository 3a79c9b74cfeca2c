// The user screen through the UI driver, signing in to the in-process sample
// server, with scripted failures where the server would not fail by itself.
#include "AccountTestSupport.h"
#include "account/User.h"
#include "account/addUserViewCell.h"
#include "account/userLoginController.h"
#include "account/userParametersController.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"
#include "ui/ImageCache.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TextField.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

using namespace AccountTest;

namespace {

// Signs in, resets the password and cleans the picture cache on the user screen, watching the
// requests sent, the password kept on the device and the alerts shown. SetUp puts the screen in a
// navigation controller with no password stored. A sign-in first waits on a timer, then stores the
// typed password while the server checks it; success opens the profile, and failure or leaving
// puts the old password back. Tests set their stored password and faults before they tap. The last
// test needs none of this and lays out a single cell.
class UserLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        addSampleAccountForThisDevice(server);
        server->accounts().setSignUpOnFirstSignIn(false);
        setStoredPassword(std::nullopt);
        login = kit::ViewController::create<userLoginController>();
        navigation = kit::ViewController::create<kit::NavigationController>(login);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        ASSERT_TRUE(UIDriver::runUntil([&] { return login->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    void TearDown() override
    {
        while (driver.visibleAlert())
            driver.tapAlertButton(0);
        setStoredPassword(std::nullopt);
    }

    kit::TableView *table() { return login->tableView(); }
    // Types the password into the field, replacing what it showed, and taps Sign-in.
    void signIn(const QString &password)
    {
        login->passwordtv()->setText(QString());
        // A failed ASSERT ends this helper alone; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(driver.typeText(login->passwordtv(), password));
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    }
    bool waitUntilIdle(int timeoutMs = 5000)
    {
        // Also true when nothing has started, so it belongs right after a tap that begins loading.
        return UIDriver::runUntil([&] { return !login->isLoading(); }, timeoutMs);
    }
    int dataRequests() const
    {
        // Counts by path, so requests to other addresses, such as those for pictures, stay out.
        int count = 0;
        for (const RecordedRequest &request : server_http().requests())
            count += request.path == dataPath ? 1 : 0;
        return count;
    }
    // Lets the const helpers reach the request log. The fixture's server is not itself const, so
    // casting the const away is well defined.
    ScriptedHttpServer &server_http() const { return const_cast<KaldoServerFixture &>(server)->http(); }
    // Needs at least one request in the log, because last() on an empty list is not allowed.
    QString lastPassSent() const { return server_http().requests().last().formValue(QStringLiteral("pass")); }
    QString alertTitle() const { return driver.visibleAlert() ? driver.visibleAlert()->title() : QStringLiteral("<no alert>"); }

    KaldoAppDelegate app;
    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<userLoginController> login;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace

TEST_F(UserLogin, ShowsThreeSectionsWithTheirFootersAndTheCacheSize)
{
    ASSERT_TRUE(ImageCache::instance().addRemoteFileToCache(QStringLiteral("http://pictures.test/a.png"), QByteArray(1024 * 1024, 'p')));
    // The picture was added after the screen had appeared, so the screen is made to appear again
    // to pick up the new size: 1024 * 1024 bytes read as 1.00.
    login->viewWillAppear(false);

    ASSERT_EQ(driver.numberOfSections(table()), 3);
    EXPECT_EQ(login->title(), localized("UIViewControllerTitleUserLogin"));
    EXPECT_EQ(driver.footerTitle(table(), 0), localized("NSLocalizedStringMessageIfYouNotHaveAccout"));
    EXPECT_EQ(driver.footerTitle(table(), 1), localized("NSLocalizedStringResetPasswordDescription"));
    EXPECT_EQ(driver.footerTitle(table(), 2), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringCleanCacheDescription"), { QStringLiteral("1.00") }));
    EXPECT_EQ(driver.cellText(table(), { 1, 0 }), localized("NSLocalizedStringResetPassword"));
    EXPECT_EQ(driver.cellText(table(), { 2, 0 }), localized("NSLocalizedStringCleanCache"));
    EXPECT_TRUE(login->passwordtv()->isSecureTextEntry());
    EXPECT_EQ(login->passwordtv()->placeholder(), localized("NSLocalizedStringPasswordRequired"));

    // Cancelling the confirmation keeps the cache; confirming empties it.
    ASSERT_TRUE(driver.tapRow(table(), { 2, 0 }));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->message(), localized("NSLocalizedStringCleanCacheQuestion"));
    // Button 0 cancels and button 1 confirms, here and in the reset question.
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_NE(ImageCache::instance().bytesInCache(), 0);
    ASSERT_TRUE(driver.tapRow(table(), { 2, 0 }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    EXPECT_EQ(ImageCache::instance().bytesInCache(), 0);
    // The footer follows the emptied cache by itself, without another viewWillAppear.
    EXPECT_EQ(driver.footerTitle(table(), 2), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringCleanCacheDescription"), { QStringLiteral("0.00") }));
    // The cache is a matter for the device alone, so the server is never asked.
    EXPECT_EQ(dataRequests(), 0);
}

TEST_F(UserLogin, SignsInAfterTheDelayKeepsThePasswordAndOpensTheProfile)
{
    signIn(QString::fromLatin1(samplePassword));
    // Checking: the loading row, Sign-in disabled, nothing sent yet.
    EXPECT_TRUE(login->isLoading());
    EXPECT_FALSE(login->saveButton()->isEnabled());
    // While checking, one section replaces the three, so the reset and cache rows cannot be
    // tapped.
    EXPECT_EQ(driver.numberOfSections(table()), 1);
    EXPECT_EQ(driver.footerTitle(table(), 0), localized("NSLocalizedStringMessageIfYouNotHaveAccout"));
    EXPECT_EQ(dataRequests(), 0);
    // The check waits 1.0 s on a timer of the screen's own: stepped here
    // rather than waited for.
    const QList<kit::Timer *> timers = login->findChildren<kit::Timer *>();
    // Exactly one, so the timer fired below is sure to be the one that starts the check.
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers.first()->isValid());
    EXPECT_EQ(timers.first()->interval(), 1.0);
    timers.first()->fireNow();

    ASSERT_TRUE(UIDriver::runUntil([&] {
        auto *profile = dynamic_cast<userParametersController *>(navigation->topViewController());
        return profile && profile->isViewOnScreen();
    }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(dataRequests(), 1);
    EXPECT_EQ(server_http().requests().last().formValue(QStringLiteral("task")), QStringLiteral("getUser"));
    EXPECT_EQ(lastPassSent(), QString::fromLatin1(samplePassword));
    EXPECT_EQ(storedPassword(), QString::fromLatin1(samplePassword));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    // The wait above has already proved the type with dynamic_cast, so the plain cast is enough.
    auto *profile = static_cast<userParametersController *>(navigation->topViewController());
    EXPECT_EQ(profile->user()->username, QStringLiteral("Harbour Fan"));
    // The language is the one chosen on the device, not the server's "English".
    EXPECT_EQ(profile->user()->lang_id, QStringLiteral("LOCAL_LANGUAGE_ID"));
    EXPECT_EQ(profile->user()->lang_name, localized("NSLocalizedStringUsePhoneLanguage"));
    EXPECT_TRUE(login->saveButton()->isEnabled());

    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == login.get() && login->isViewOnScreen(); }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // Coming back shows the form again and not the loading row left from the sign-in.
    EXPECT_EQ(driver.numberOfSections(table()), 3);
}

TEST_F(UserLogin, AnEmptyPasswordIsRefusedOnTheDeviceAndNothingIsSent)
{
    // With a working password in place, the test can show that the refused empty one does not
    // overwrite it.
    setStoredPassword(QString::fromLatin1(samplePassword));
    login->passwordtv()->setText(QString());
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(alertTitle(), localized("UIAlertViewErrorTitle"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyIncorrectPasswordLengthError"));
    // The length is judged before the request is made, so the server never hears of the attempt.
    EXPECT_EQ(dataRequests(), 0);
    EXPECT_EQ(storedPassword(), QString::fromLatin1(samplePassword));
    EXPECT_EQ(driver.numberOfSections(table()), 3);
}

// A failed sign-in sends the typed candidate, then puts back whatever was
// stored before: a working password, an empty one, or none at all.
struct FailedSignInCase {
    const char *name;
    const char *typed;
    // No value means that nothing was ever stored; an empty string is the state after a reset. The
    // two must not turn into each other.
    std::optional<QString> before;
    std::optional<TaskFault> fault; // none: the real server refuses the password
    const char *alertTitle;
};
void PrintTo(const FailedSignInCase &c, std::ostream *os) { *os << c.name; }

class UserLoginFailure : public UserLogin, public ::testing::WithParamInterface<FailedSignInCase> { };

TaskFault replyFault(int status, const QByteArray &body)
{
    // times keeps its default here, unlike in the push tests; each test using this sends the
    // faulted task once.
    TaskFault fault;
    fault.status = status;
    fault.body = body;
    return fault;
}

TEST_P(UserLoginFailure, KeepsThePasswordStoredBefore)
{
    // Has to come before signIn(), since this is the password the screen must put back.
    setStoredPassword(GetParam().before);
    if (GetParam().fault)
        server->setTaskFault(QStringLiteral("getUser"), *GetParam().fault);
    signIn(QString::fromLatin1(GetParam().typed));
    // Both halves matter: the count shows that the candidate was sent, and the end of loading
    // shows that the answer was dealt with.
    ASSERT_TRUE(UIDriver::runUntil([&] { return dataRequests() == 1 && !login->isLoading(); }, 5000));

    EXPECT_EQ(lastPassSent(), QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(alertTitle(), localized(GetParam().alertTitle));
    // Compared as optionals, so a password of "" restored as none, or the reverse, would fail.
    EXPECT_EQ(storedPassword(), GetParam().before);
    EXPECT_EQ(navigation->topViewController(), login.get());
    EXPECT_TRUE(login->saveButton()->isEnabled());
    EXPECT_EQ(driver.numberOfSections(table()), 3);
}

// Both wrong-password starting points go to the real server. The last case signs in with an empty
// user list, so acceptance alone is not enough to keep the new password or open the profile.
INSTANTIATE_TEST_SUITE_P(Replies, UserLoginFailure,
    ::testing::Values(
        FailedSignInCase { "WrongPasswordAfterAWorkingOne", "a typo", QString::fromLatin1(samplePassword), std::nullopt, "UIAlertViewTitleAuthFailedError" },
        FailedSignInCase { "WrongPasswordNeverStoredBefore", "a typo", std::nullopt, std::nullopt, "UIAlertViewTitleAuthFailedError" },
        // Blanks are a password like any other: the server judges them.
        FailedSignInCase { "APasswordOfBlanks", "   ", QString::fromLatin1(samplePassword), std::nullopt, "UIAlertViewTitleAuthFailedError" },
        FailedSignInCase { "ServerErrorAfterAReset", "a typo", QString(""), replyFault(500, ""), "UIAlertViewTitleConnectionFailedError" },
        FailedSignInCase { "AcceptedWithoutUserRecord", "a typo", QString::fromLatin1(samplePassword), replyFault(200, R"({"auth":1,"query":1,"user":[]})"),
            "UIAlertViewTitleQueryFailedError" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserLogin, APushedScreenLeavingCancelsTheCheckAndLeavesThePasswordAlone)
{
    setStoredPassword(QString::fromLatin1(samplePassword));
    // As the comment screens open it: pushed over another screen.
    auto pushed = kit::ViewController::create<userLoginController>();
    // Watches the screen without holding it, to prove that neither the waiting timer nor anything
    // else keeps it alive.
    std::weak_ptr<userLoginController> gone = pushed;
    navigation->pushViewController(pushed, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return pushed->isViewOnScreen(); }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    pushed->passwordtv()->setText(QString());
    ASSERT_TRUE(driver.typeText(pushed->passwordtv(), QStringLiteral("never checked")));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Leaves straight after the tap, while the check is still waiting to start.
    navigation->popViewControllerAnimated(true);
    // The test's own reference has to go too, or the screen could not be destroyed and gone would
    // not expire.
    pushed.reset();
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired() && login->isViewOnScreen(); }));

    // The check would have run 1.0 s after the tap.
    EXPECT_FALSE(UIDriver::runUntil([&] { return dataRequests() > 0; }, 1500));
    EXPECT_EQ(storedPassword(), QString::fromLatin1(samplePassword));
}

TEST_F(UserLogin, AScreenLeavingWhileTheCheckRunsPutsThePreviousPasswordBack)
{
    setStoredPassword(QString::fromLatin1(samplePassword));
    TaskFault slow;
    // Keeps the answer away long enough for the screen to leave in the middle of the check.
    slow.delayMs = 1500;
    server->setTaskFault(QStringLiteral("getUser"), slow);
    auto pushed = kit::ViewController::create<userLoginController>();
    navigation->pushViewController(pushed, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return pushed->isViewOnScreen(); }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    pushed->passwordtv()->setText(QString());
    ASSERT_TRUE(driver.typeText(pushed->passwordtv(), QStringLiteral("half checked")));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Here the real timer runs its 1.0 s. The request in the log marks the moment when the check
    // has begun but not ended.
    ASSERT_TRUE(UIDriver::runUntil([&] { return dataRequests() == 1; }, 5000));
    // The candidate is in the store during the check, so leaving now without a restore would keep
    // an unproven password.
    EXPECT_EQ(storedPassword(), QStringLiteral("half checked"));

    navigation->popViewControllerAnimated(false);
    pushed.reset();
    // Nobody is left on screen to take the answer, yet the earlier password has to return.
    ASSERT_TRUE(UIDriver::runUntil([&] { return storedPassword() == QString::fromLatin1(samplePassword); }));
}

TEST_F(UserLogin, ResetAsksFirstThenStoresAnEmptyPassword)
{
    setStoredPassword(QString::fromLatin1(samplePassword));
    // Text in the field is not part of the reset, and a later check finds it unchanged.
    login->passwordtv()->setText(QStringLiteral("typed before"));
    ASSERT_TRUE(driver.tapRow(table(), { 1, 0 }));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleWarning"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("NSLocalizedStringResetPasswordQuestion"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    // Cancelling the question sends nothing.
    EXPECT_EQ(dataRequests(), 0);

    ASSERT_TRUE(driver.tapRow(table(), { 1, 0 }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    EXPECT_TRUE(login->isLoading());
    EXPECT_FALSE(login->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(server_http().requests().last().formValue(QStringLiteral("task")), QStringLiteral("deleteUserInfo"));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(alertTitle(), QString());
    EXPECT_EQ(driver.visibleAlert()->message(), localized("NSLocalizedStringResetPasswordSuccess"));
    // Empty, not absent: a reset leaves a stored password of no characters.
    EXPECT_EQ(storedPassword(), QString(""));
    EXPECT_EQ(login->passwordtv()->text(), QStringLiteral("typed before"));
    ASSERT_TRUE(driver.tapAlertButton(0));

    // A second reset finds no account: the warning, and the password stays empty.
    ASSERT_TRUE(driver.tapRow(table(), { 1, 0 }));
    // The first reset removed the account from the server, so this one has nothing to delete and
    // gets the other answer.
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleWarning"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("NSLocalizedStringResetPasswordFail"));
    EXPECT_EQ(storedPassword(), QString(""));
}

// A reset the server could not be asked about says so, keeps the password
// and gives the screen back.
TEST_F(UserLogin, AResetThatFailsOnTheWaySaysSoAndKeepsThePassword)
{
    setStoredPassword(QString::fromLatin1(samplePassword));
    // With status 500 the server has confirmed nothing, so the device must not drop its password.
    server->setTaskFault(QStringLiteral("deleteUserInfo"), replyFault(500, ""));
    ASSERT_TRUE(driver.tapRow(table(), { 1, 0 }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(server_http().requests().last().formValue(QStringLiteral("task")), QStringLiteral("deleteUserInfo"));
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleConnectionFailedError"));
    // alertTitle() copes with a missing alert, but the message is read through the pointer, so
    // that is checked first.
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyConnectionFailedError"));
    EXPECT_EQ(storedPassword(), QString::fromLatin1(samplePassword));
    EXPECT_TRUE(login->saveButton()->isEnabled());
    EXPECT_EQ(driver.numberOfSections(table()), 3);
}

// The field beside the caption takes the row's width less 135 points on the
// phone and 200 on the tablet, at every layout pass.
TEST(addUserViewCell, LaysTheFieldOutByTheRowsWidthAndDevice)
{
    // The device, the width given to the cell and the frame expected for its field.
    struct Case {
        kit::Device::Profile profile;
        double width;
        QRectF field;
    };
    // 300 - 135 = 165 on the phone and 680 - 200 = 480 on the tablet; the field's left edge and
    // height are the same on both.
    const Case cases[] = {
        { kit::Device::Profile::Phone, 300, { 105, 10, 165, 20 } },
        { kit::Device::Profile::Tablet, 680, { 105, 10, 480, 20 } },
    };
    for (const Case &c : cases) {
        // The profile belongs to the one shared device object, so it is set before the cell is
        // built and laid out.
        kit::Device::currentDevice().setProfile(c.profile);
        auto *field = new kit::TextField;
        addUserViewCell cell(kit::TableViewCell::Style::Default, QStringLiteral("password"), QStringLiteral("Password"), field);
        cell.setFrame(QRectF(0, 0, c.width, 44));
        // Runs the layout pass directly, as this cell is in no window or table.
        cell.layoutIfNeeded();
        EXPECT_EQ(field->frame(), c.field);
        // The caption keeps its frame on both devices; the field alone takes up the difference in
        // width.
        EXPECT_EQ(cell.captionLabel()->frame(), QRectF(12, 11, 95, 20));
        EXPECT_EQ(cell.captionLabel()->text(), QStringLiteral("Password"));
        EXPECT_EQ(cell.selectionStyle(), kit::TableViewCell::SelectionStyle::None);
    }
    // Back to the phone, so that tests running later in the same process do not get the tablet's
    // layout.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
}
