/*
 * Runs the sign-in screen as a table that is either one loading row or three action rows, with
 * m_isLoading deciding which. A sign-in press waits for a timer, writes the typed password to the
 * secure store and asks the loader for the user's record. The answer either keeps that password
 * and pushes the profile, or puts the earlier one back. Password reset and cache cleaning first
 * ask through an alert whose tag tells the shared click handler which action was confirmed. Each
 * answer from a loader ends in setLoading(false), which brings the rows and the sign-in button
 * back.
 */
#include "account/userLoginController.h"

#include "account/User.h"
#include "account/addUserViewCell.h"
#include "account/getUserLoader.h"
#include "account/pickerRow.h"
#include "account/resetPasswordLoader.h"
#include "account/userParametersController.h"
#include "app/KaldoConfiguration.h"
#include "model/Language.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/ImageCache.h"
#include "ui/showAlert.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/SecureStore.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Image.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TextField.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

} // namespace

userLoginController::userLoginController()
    : kit::TableViewController(kit::TableView::Style::Grouped)
{
    setTitle(localized("UIViewControllerTitleUserLogin"));
    tabBarItem()->setImage(kit::Image::named(
        QStringLiteral("images.bundle/sc-icon-preferences%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));

    m_saveButton = kit::BarButtonItem::withTitle(localized("NSLocalizedStringSignIn"), kit::BarButtonItem::Style::Done,
        [this](kit::BarButtonItem *) { loginButtonDidPress(); });
    navigationItem()->setRightBarButtonItem(m_saveButton);
}

// The delayed check captures this screen, so it is cancelled first; otherwise the timer could fire
// into a destroyed object.
userLoginController::~userLoginController()
{
    kit::Timer::cancelPerforms(this);
    // A check that never got its answer leaves the stored password as it was.
    if (m_checkingPassword)
        restorePreviousPassword();
    releaseLoader(m_loader);
    releaseLoader(m_resetLoader);
    // The field belongs to its row by now or was never made, so the pointer may be null; a field
    // that outlives the screen must not call back into it.
    if (m_passwordtv)
        m_passwordtv->setDelegate(nullptr);
}

kit::TextField *userLoginController::passwordtv()
{
    // The flag, not the pointer, records that the field was made. If the row holding it is
    // destroyed, the QPointer turns null and this returns null instead of making a second field.
    if (!m_passwordFieldMade) {
        m_passwordFieldMade = true;
        m_ownedPasswordtv = std::make_unique<kit::TextField>();
        m_passwordtv = m_ownedPasswordtv.get();
        m_passwordtv->setSecureTextEntry(true);
        m_passwordtv->setPlaceholder(localized("NSLocalizedStringPasswordRequired"));
        m_passwordtv->setClearButtonMode(kit::TextField::ClearButtonMode::WhileEditing);
        m_passwordtv->setDelegate(this);
        // The field starts with the stored password, or empty when none was ever stored.
        m_passwordtv->setText(kit::SecureStore::shared().value(NSDefaultsUserPasswordKey).value_or(QString()));
    }
    return m_passwordtv;
}

void userLoginController::setLoading(bool loading)
{
    m_isLoading = loading;
    m_saveButton->setEnabled(!loading);
    // The section count, the rows and the footers all depend on the flag, so the reload has to
    // come after it is set.
    tableView()->reloadData();
}

// The loading state starts before the delay, which disables the button, so a second press cannot
// schedule another check meanwhile.
void userLoginController::loginButtonDidPress()
{
    setLoading(true);
    kit::Timer::performAfterDelay(this, checkDelaySeconds, [this] { loginButtonDidPressTimerSelector(); });
}

void userLoginController::loginButtonDidPressTimerSelector()
{
    // A field that was never made counts as an empty password. That case ends before the secure
    // store is touched, so the stored password survives it.
    const QString password = m_passwordtv ? m_passwordtv->text() : QString();
    if (password.isEmpty()) {
        showAlert(localized("UIAlertViewErrorTitle"), localized("UIAlertViewBodyIncorrectPasswordLengthError"));
        setLoading(false);
        return;
    }
    m_passwordtv->resignFirstResponder();
    // The request carries the stored password, so the candidate is stored
    // for the check; the previous one is kept until the server accepts it.
    if (!m_checkingPassword)
        m_previousPassword = kit::SecureStore::shared().value(NSDefaultsUserPasswordKey);
    m_checkingPassword = true;
    kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, password);
    loadUser();
}

void userLoginController::loadUser()
{
    setLoading(true);
    // One loader serves every attempt; it is made at the first and kept until the screen goes
    // away.
    if (!m_loader)
        m_loader = std::make_unique<getUserLoader>(this);
    m_loader->loadUser();
}

void userLoginController::restorePreviousPassword()
{
    m_checkingPassword = false;
    // No value means nothing was stored before the check, so the key is removed rather than
    // written empty. With "a" stored and "b" refused, "a" is written back.
    if (m_previousPassword)
        kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, *m_previousPassword);
    else
        kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
    m_previousPassword.reset();
}

void userLoginController::userDidLoad(const std::shared_ptr<User> &user)
{
    // Acceptance ends the check, so neither a later failure nor the destructor rolls the new
    // password back.
    m_checkingPassword = false;
    m_previousPassword.reset();
    // The profile shows the language chosen on this device, not the server's.
    const std::shared_ptr<Language> language = Language::userDefaultsLanguage();
    // The language is filled in before the profile is created, because the profile shares this
    // same user object.
    user->lang_code = language->lang_code();
    user->lang_name = language->lang_name();
    user->lang_id = language->lang_id();
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(userParametersController::initWithUserObject(user), true);
    setLoading(false);
}

void userLoginController::userLoadingFail(int code)
{
    kit::log(QStringLiteral("%1 %2").arg(QStringLiteral("userLoadingFail:")).arg(code));
    // loadUser can also run without a typed password being checked; then there is nothing to put
    // back.
    if (m_checkingPassword)
        restorePreviousPassword();
    JSONResponseConnectionLoader::showError(code);
    setLoading(false);
}

void userLoginController::passwordDidReset()
{
    showAlert(QString(), localized("NSLocalizedStringResetPasswordSuccess"));
    // Only a confirmed reset replaces the stored password; a failed one leaves it alone.
    kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, QString(""));
    setLoading(false);
}

void userLoginController::passwordResetDidFail(int code)
{
    if (code == LoaderFailureCode::QueryFailed)
        showAlert(localized("UIAlertViewTitleWarning"), localized("NSLocalizedStringResetPasswordFail"));
    else
        JSONResponseConnectionLoader::showError(code);
    setLoading(false);
}

void userLoginController::viewWillAppear(bool animated)
{
    kit::TableViewController::viewWillAppear(animated);
    // The cache footer shows the size of the moment.
    tableView()->reloadData();
}

bool userLoginController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

int userLoginController::numberOfSectionsInTableView(kit::TableView *)
{
    // While loading, the single section holds the loading row; otherwise the three sections match
    // the Section values 0 to 2.
    return m_isLoading ? 1 : 3;
}

int userLoginController::numberOfRowsInSection(kit::TableView *, int)
{
    return 1;
}

double userLoginController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return 44;
}

kit::TableViewCell *userLoginController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading) {
        return pickerRow::loadingRow(tableView);
    }
    if (indexPath.section == PasswordSection) {
        // The password row has an identifier of its own, so a reused one still holds the field and
        // the action rows never receive it.
        const QString identifier = QStringLiteral("password");
        if (kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier))
            return cell;
        // The row adopts the screen's one password field.
        kit::TextField *field = passwordtv();
        // The first row takes ownership through release(). If another row is made later, the owner
        // is already empty and the same field is passed on.
        return new addUserViewCell(kit::TableViewCell::Style::Default, identifier, localized("NSLocalizedStringPassword"),
            m_ownedPasswordtv ? m_ownedPasswordtv.release() : field);
    }
    const bool reset = indexPath.section == ResetSection;
    const QString identifier = reset ? QStringLiteral("resetPassword") : QStringLiteral("cleanCache");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    cell->textLabel()->setTextAlignment(kit::TextAlignment::Center);
    cell->textLabel()->setText(localized(reset ? "NSLocalizedStringResetPassword" : "NSLocalizedStringCleanCache"));
    return cell;
}

QString userLoginController::cleanCacheDescription()
{
    // The conversion to double comes before the divisions, so fractions survive: 1572864 bytes
    // give 1.5, shown as 1.50.
    const double megabytes = double(ImageCache::instance().bytesInCache()) / 1024 / 1024;
    return kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringCleanCacheDescription"), { QString::number(megabytes, 'f', 2) });
}

QString userLoginController::titleForFooterInSection(kit::TableView *, int section)
{
    // The loading row sits in section 0 and so keeps the password footer.
    if (m_isLoading || section == PasswordSection)
        return localized("NSLocalizedStringMessageIfYouNotHaveAccout");
    if (section == ResetSection)
        return localized("NSLocalizedStringResetPasswordDescription");
    return cleanCacheDescription();
}

void userLoginController::askToConfirm(const QString &messageKey, int tag)
{
    auto alert = std::make_unique<kit::AlertView>(localized("UIAlertViewTitleWarning"), kit::Strings::localized(messageKey), this,
        localized("UIAlertViewCancelButtonTitle"), QStringList { localized("UIAlertViewOKButtonTitle") });
    alert->setTag(tag);
    kit::AlertView::show(std::move(alert));
}

void userLoginController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == ResetSection)
        askToConfirm(QStringLiteral("NSLocalizedStringResetPasswordQuestion"), ResetAlertTag);
    else if (indexPath.section == CleanCacheSection)
        askToConfirm(QStringLiteral("NSLocalizedStringCleanCacheQuestion"), CleanCacheAlertTag);
}

void userLoginController::clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex)
{
    // Index 1 is the OK button, the only one added beside Cancel; any other index leaves
    // everything unchanged.
    if (buttonIndex != 1)
        return;
    if (alertView->tag() == ResetAlertTag) {
        setLoading(true);
        if (!m_resetLoader)
            m_resetLoader = std::make_unique<resetPasswordLoader>(this);
        m_resetLoader->resetPassword();
    } else if (alertView->tag() == CleanCacheAlertTag) {
        ImageCache::instance().clearCache();
        // The reload makes the footer read the cache size again after the clearing.
        tableView()->reloadData();
    }
}

bool userLoginController::textFieldShouldReturn(kit::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}
