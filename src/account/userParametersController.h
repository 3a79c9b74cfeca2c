#pragma once
// The profile of the signed-in user: the personal fields, the language and
// the entry to the push settings. Each field row opens its editor; the rows
// are rebuilt from the shared user whenever an editor has finished.
#include "account/userEditDelegate.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <QVariantList>
#include <memory>

class User;

class userParametersController : public kit::TableViewController, public userEditDelegate {
    Q_OBJECT
public:
    enum Section { PersonalSection = 0, LanguageSection = 1, PushSection = 2 };
    enum RowType { TextFieldType = 0, ListType = 3 };

    explicit userParametersController(const std::shared_ptr<User> &user);
    static std::shared_ptr<userParametersController> initWithUserObject(const std::shared_ptr<User> &user);

    std::shared_ptr<User> user() const { return m_user; }
    // The row dictionaries of sections 0 and 1.
    const QList<QVariantList> &dataSourceArray() const { return m_dataSourceArray; }
    void setDataSourceArray();

    void controllerDidFinishEditing() override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    QString titleForFooterInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    // The value a row shows for the user.
    static QString valueText(const User &user, const QString &key);

private:
    std::shared_ptr<User> m_user;
    QList<QVariantList> m_dataSourceArray;
};
