#pragma once
// The free-text editor of the profile (nickname, phone, e-mail, city): one
// field, saved on the server as typed; the user's field changes only once
// the server accepted it.
#include "account/userEdit.h"

#include <kit/ui/TextField.h>

#include <QPointer>


class userTextFieldEdit : public userEdit {
    Q_OBJECT
public:
    userTextFieldEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary);
    ~userTextFieldEdit() override;

    kit::TextField *nameTextField() const { return m_nameTextField; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void updateUser() override;
    void userUpdated() override;
    void userUpdateFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    QString key() const;
    void setEditingEnabled(bool enabled);

    // Owned here until its row adopts it.
    std::unique_ptr<kit::TextField> m_ownedNameTextField;
    QPointer<kit::TextField> m_nameTextField;
};
