/*
 * Puts a signed-in profile on screen and offers checks on what happens next. open registers the
 * account, signs in through the real loader, copies the device's language into the user and shows
 * the profile in a navigation stack. It clears the server's request log last, so requestsOf counts
 * what came after opening.
 */
#include "ProfileScreenTest.h"

#include "account/getUserLoader.h"
#include "model/Language.h"

#include <kit/ui/AlertView.h>

using namespace AccountTest;

void ProfileScreen::SetUp()
{
    // The secure store outlives a single test, so the password is removed before and after each
    // one.
    setStoredPassword(std::nullopt);
}

void ProfileScreen::TearDown()
{
    // Another alert may appear once the front one closes, hence the loop.
    while (driver.visibleAlert())
        driver.tapAlertButton(0);
    setStoredPassword(std::nullopt);
}

void ProfileScreen::open(const char *fromUdid)
{
    addSampleAccountForThisDevice(server, QStringLiteral("pw"), fromUdid);
    setStoredPassword(QStringLiteral("pw"));
    RecordingDelegate delegate;
    getUserLoader loader { &delegate };
    loader.loadUser();
    // A failed ASSERT leaves open but not the test that called it, so profile can still be null
    // there.
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_TRUE(delegate.user);
    user = delegate.user;
    // As the sign-in screen does: the device's language choice.
    const auto language = Language::userDefaultsLanguage();
    user->lang_code = language->lang_code();
    user->lang_name = language->lang_name();
    user->lang_id = language->lang_id();
    profile = userParametersController::initWithUserObject(user);
    navigation = kit::ViewController::create<kit::NavigationController>(profile);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    ASSERT_TRUE(UIDriver::runUntil([&] { return profile->isViewOnScreen(); }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    server->http().clearRequests();
}

bool ProfileScreen::backOnProfile()
{
    return UIDriver::runUntil([&] { return navigation->topViewController() == profile.get() && profile->isViewOnScreen(); }, 5000)
        && UIDriver::waitForAnimations();
}

int ProfileScreen::requestsOf(const QString &task)
{
    int count = 0;
    for (const RecordedRequest &request : server->http().requests())
        count += request.formValue(QStringLiteral("task")) == task ? 1 : 0;
    return count;
}

QString ProfileScreen::alertTitle() const
{
    return driver.visibleAlert() ? driver.visibleAlert()->title() : QStringLiteral("<no alert>");
}
