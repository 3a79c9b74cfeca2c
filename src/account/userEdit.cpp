/*
 * Gives field editors their common parts: a title taken from the row, an update loader made on
 * demand, the Save and Cancel items, and two ways out. finishEditing tells the delegate and pops
 * the screen; cancelEditing only pops it. A subclass installs the items and supplies the save
 * action.
 */
#include "account/userEdit.h"

#include "account/updateUserLoader.h"
#include "account/userEditDelegate.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"

#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

userEdit::userEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary)
    : kit::TableViewController(style)
    , m_initalizerDictionary(initalizerDictionary)
{
    setTitle(initalizerDictionary.value(QStringLiteral("title")).toString());
}

userEdit::~userEdit()
{
    releaseLoader(m_loader);
}

updateUserLoader &userEdit::loader()
{
    if (!m_loader)
        m_loader = std::make_unique<updateUserLoader>(this);
    return *m_loader;
}

void userEdit::userUpdateFail(int code)
{
    if (code == LoaderFailureCode::Transport || code == LoaderFailureCode::AuthFailed)
        JSONResponseConnectionLoader::showError(code);
}

void userEdit::finishEditing()
{
    // The delegate comes first, so the profile below has refreshed before the animated pop
    // uncovers it.
    if (m_delegate)
        m_delegate->controllerDidFinishEditing();
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void userEdit::cancelEditing()
{
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void userEdit::addSaveAndCancelItems(const std::function<void()> &save)
{
    // The callback is copied into the item, because the caller's std::function may be a temporary
    // that ends with this call.
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Save, [save](kit::BarButtonItem *) { save(); }));
    navigationItem()->setLeftBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Cancel, [this](kit::BarButtonItem *) { cancelEditing(); }));
}
