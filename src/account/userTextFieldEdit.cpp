/*
 * Edits one text field of the user, chosen by the "key" entry of the initialiser dictionary. The
 * same key reads the old text, names the value sent and stores the accepted text. Editing is
 * locked from updateUser until userUpdated or userUpdateFail arrives, so the text stored is the
 * text that was sent.
 */
#include "account/userTextFieldEdit.h"

#include "account/User.h"
#include "account/updateUserLoader.h"
#include "net/LoaderFailureCode.h"

#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TextField.h>
#include <kit/ui/View.h>

userTextFieldEdit::userTextFieldEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary)
    : userEdit(style, initalizerDictionary)
{
    // Made here so that viewDidLoad can fill the field before any cell exists.
    m_ownedNameTextField = std::make_unique<kit::TextField>();
    m_nameTextField = m_ownedNameTextField.get();
    m_nameTextField->setTextColor(kit::Color::fromFloats(0.22, 0.33, 0.53));
}

userTextFieldEdit::~userTextFieldEdit() = default;

QString userTextFieldEdit::key() const
{
    return initalizerDictionary().value(QStringLiteral("key")).toString();
}

void userTextFieldEdit::viewDidLoad()
{
    // The width follows the view: a view 320 wide gives a field of 180.
    m_nameTextField->setFrame(QRectF(10, 12, view()->frame().width() - 140, 24));
    if (currUser())
        m_nameTextField->setText(currUser()->textField(key()));
    // Without a "keyboardType" entry the value is 0.
    m_nameTextField->setKeyboardType(
        kit::TextField::KeyboardType(initalizerDictionary().value(QStringLiteral("keyboardType"), 0).toInt()));
    addSaveAndCancelItems([this] { updateUser(); });
}

void userTextFieldEdit::viewDidAppear(bool animated)
{
    userEdit::viewDidAppear(animated);
    // The field takes the keyboard as soon as it is in the window (focus
    // given before that does not reach it).
    if (m_nameTextField)
        m_nameTextField->becomeFirstResponder();
}

int userTextFieldEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return 1;
}

kit::TableViewCell *userTextFieldEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &)
{
    const QString identifier = QStringLiteral("Cell");
    // A reused cell already holds the text field, so nothing is added again.
    if (kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    auto *cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    // release() passes ownership to the cell's view. m_nameTextField still points at the field and
    // turns null if the field is destroyed, hence the null checks elsewhere.
    if (m_ownedNameTextField)
        cell->contentView()->addSubview(m_ownedNameTextField.release());
    return cell;
}

void userTextFieldEdit::setEditingEnabled(bool enabled)
{
    if (m_nameTextField)
        m_nameTextField->setEnabled(enabled);
    if (auto save = navigationItem()->rightBarButtonItem())
        save->setEnabled(enabled);
}

void userTextFieldEdit::updateUser()
{
    // Sent as typed, an empty text included: the server decides.
    loader().updateUser(key(), m_nameTextField ? m_nameTextField->text() : QString());
    if (m_nameTextField)
        m_nameTextField->setClearButtonMode(kit::TextField::ClearButtonMode::WhileEditing);
    setEditingEnabled(false);
}

void userTextFieldEdit::userUpdated()
{
    setEditingEnabled(true);
    if (currUser() && m_nameTextField)
        currUser()->setTextField(key(), m_nameTextField->text());
    finishEditing();
}

void userTextFieldEdit::userUpdateFail(int code)
{
    // Unlocked first, so the user can correct the text and save again whatever the code.
    setEditingEnabled(true);
    if (code == LoaderFailureCode::IncorrectDataFormat)
        JSONResponseConnectionLoader::showError(code);
    else
        userEdit::userUpdateFail(code);
}
