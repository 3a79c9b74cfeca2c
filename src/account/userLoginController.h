#pragma once
// The user screen: the password, the password reset and the cleaning of the
// picture cache, one row each. Signing in checks the typed password by
// reading the user's record and opens the profile; this screen is the only
// place that writes the stored password.
#include "account/getUserLoaderDelegate.h"
#include "account/resetPasswordLoaderDelegate.h"

#include <kit/ui/AlertViewDelegate.h>
#include <kit/ui/TableViewController.h>
#include <kit/ui/TextFieldDelegate.h>

#include <kit/ui/TextField.h>

#include <QPointer>
#include <memory>
#include <optional>

namespace kit {
class BarButtonItem;
}
class getUserLoader;
class resetPasswordLoader;

class userLoginController : public kit::TableViewController,
                            public getUserLoaderDelegate,
                            public resetPasswordLoaderDelegate,
                            public kit::AlertViewDelegate,
                            public kit::TextFieldDelegate {
    Q_OBJECT
public:
    enum Section { PasswordSection = 0, ResetSection = 1, CleanCacheSection = 2 };
    enum AlertTag { ResetAlertTag = 1, CleanCacheAlertTag = 2 };
    static constexpr double checkDelaySeconds = 1.0;

    // init
    userLoginController();
    ~userLoginController() override;

    // The screen's one password field, made at its first use (a text field
    // loads its fonts when made, and the screen is made at start).
    kit::TextField *passwordtv();
    std::shared_ptr<kit::BarButtonItem> saveButton() const { return m_saveButton; }
    bool isLoading() const { return m_isLoading; }

    void loginButtonDidPress();
    void loginButtonDidPressTimerSelector();
    void loadUser();

    void userDidLoad(const std::shared_ptr<User> &user) override;
    void userLoadingFail(int code) override;
    void passwordDidReset() override;
    void passwordResetDidFail(int code) override;

    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString titleForFooterInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;
    bool textFieldShouldReturn(kit::TextField *textField) override;

    // The footer of the cache row: the picture cache's size in megabytes.
    static QString cleanCacheDescription();

private:
    void setLoading(bool loading);
    void askToConfirm(const QString &messageKey, int tag);
    // Puts back the password that was stored before the check began.
    void restorePreviousPassword();

    // Owned here until the password row adopts it.
    std::unique_ptr<kit::TextField> m_ownedPasswordtv;
    QPointer<kit::TextField> m_passwordtv;
    bool m_passwordFieldMade { false };
    std::shared_ptr<kit::BarButtonItem> m_saveButton;
    std::unique_ptr<getUserLoader> m_loader;
    std::unique_ptr<resetPasswordLoader> m_resetLoader;
    bool m_isLoading { false };
    // While a typed password is being checked: it is stored so the request
    // carries it, and the one stored before (none if never stored) comes back
    // unless the server accepts the new one.
    bool m_checkingPassword { false };
    std::optional<QString> m_previousPassword;
};
