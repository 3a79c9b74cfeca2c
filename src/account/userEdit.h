#pragma once
// Base of the profile's field editors: the row they were opened for, the
// user being edited (shared with the profile) and the update loader of the
// fields that are saved on the server.
#include "account/updateUserLoaderDelegate.h"

#include <kit/ui/TableViewController.h>

#include <QVariantMap>
#include <memory>

class User;
class updateUserLoader;
class userEditDelegate;

class userEdit : public kit::TableViewController, public updateUserLoaderDelegate {
    Q_OBJECT
public:
    // initWithStyle:initalizerDictionary: the row's "title" becomes the title.
    userEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary);
    ~userEdit() override;

    userEditDelegate *delegate() const { return m_delegate; }
    void setDelegate(userEditDelegate *delegate) { m_delegate = delegate; }
    std::shared_ptr<User> currUser() const { return m_currUser; }
    void setCurrUser(const std::shared_ptr<User> &user) { m_currUser = user; }
    bool isEditable() const { return m_isEditable; }
    void setIsEditable(bool editable) { m_isEditable = editable; }
    const QVariantMap &initalizerDictionary() const { return m_initalizerDictionary; }

    // The save hook; nothing here.
    virtual void updateUser() { }

    void userUpdated() override { }
    // The connection-failed alert for 1, the authentication-failed one for
    // 0, nothing for other codes.
    void userUpdateFail(int code) override;

protected:
    // The update loader, made on first use with this editor as its delegate.
    updateUserLoader &loader();
    // Tells the delegate the edit is done, then leaves (animated).
    void finishEditing();
    // Leaves without saving (the Cancel item).
    void cancelEditing();
    // The platform's Save and Cancel items on the navigation bar.
    void addSaveAndCancelItems(const std::function<void()> &save);

private:
    userEditDelegate *m_delegate { nullptr };
    std::shared_ptr<User> m_currUser;
    bool m_isEditable { false };
    QVariantMap m_initalizerDictionary;
    std::unique_ptr<updateUserLoader> m_loader;
};
