/*
 * Shows the server's countries as a list and saves the marked one to the user's profile.
 * viewDidLoad copies the user's country identifier into m_selected_country_id, and taps change
 * only that copy. Save sends it through the loader inherited from userEdit, and userUpdated writes
 * name, code and identifier to the user once the server agrees. The list is needed for that last
 * step, so saving is held back until it has loaded.
 */
#include "account/userCountryEdit.h"

#include "account/User.h"
#include "account/VMUserCountry.h"
#include "account/countryLoader.h"
#include "account/pickerRow.h"
#include "account/updateUserLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Image.h>
#include <kit/ui/NavigationItem.h>

userCountryEdit::userCountryEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary)
    : userEdit(style, initalizerDictionary)
{
}

userCountryEdit::~userCountryEdit()
{
    // Covers only the list loader created here; the one used for saving is obtained from the base
    // class.
    releaseLoader(m_CountryLoader);
}

void userCountryEdit::viewDidLoad()
{
    // Without a user the selection starts as an empty string.
    m_selected_country_id = currUser() ? currUser()->country_id : QString();
    if (!m_userCountriesArray)
        loadUserCountries();
    addSaveAndCancelItems([this] { updateUserCountry(); });
    // Saved before the list has come, the country would lose its name here
    // while the server keeps it: Save waits for the list.
    navigationItem()->rightBarButtonItem()->setEnabled(m_userCountriesArray.has_value());
}

// The loader is created on the first call and reused on later ones.
void userCountryEdit::loadUserCountries()
{
    if (!m_CountryLoader)
        m_CountryLoader = std::make_unique<countryLoader>(this);
    m_CountryLoader->loadCountries();
}

void userCountryEdit::countriesDidLoad(const QList<std::shared_ptr<VMUserCountry>> &countries)
{
    m_userCountriesArray = countries;
    tableView()->reloadData();
    // Relies on viewDidLoad having installed the Save item, because the item is used without a
    // null check.
    navigationItem()->rightBarButtonItem()->setEnabled(true);
}

void userCountryEdit::countriesLoadingFail(int code)
{
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
}

void userCountryEdit::updateUserCountry()
{
    if (!m_userCountriesArray)
        return;
    // The server's field name comes from the "key2" entry of the dictionary this screen was
    // created with.
    loader().updateUser(initalizerDictionary().value(QStringLiteral("key2")).toString(), m_selected_country_id);
    m_updateLoaderActive = true;
}

void userCountryEdit::userUpdated()
{
    m_updateLoaderActive = false;
    // Finds the list entry for the saved identifier to get its name and code, as only the
    // identifier was sent. With no match chosen stays null, and the user's name and code are
    // cleared while the identifier is still stored.
    std::shared_ptr<VMUserCountry> chosen;
    for (const std::shared_ptr<VMUserCountry> &country : m_userCountriesArray.value_or(QList<std::shared_ptr<VMUserCountry>>())) {
        if (country->country_id == m_selected_country_id) {
            chosen = country;
            break;
        }
    }
    if (currUser()) {
        currUser()->country_name = chosen ? chosen->country_name : QString();
        currUser()->country_code = chosen ? chosen->country_code : QString();
        currUser()->country_id = m_selected_country_id;
    }
    finishEditing();
}

void userCountryEdit::userUpdateFail(int code)
{
    // Cleared before the base class handles the failure, so rows can be chosen again.
    m_updateLoaderActive = false;
    userEdit::userUpdateFail(code);
}

int userCountryEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return m_userCountriesArray ? int(m_userCountriesArray->size()) : 1;
}

double userCountryEdit::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    // Loaded rows give noAnswer instead of a height of their own; only the loading row is fixed at
    // 44 points.
    return m_userCountriesArray ? kit::TableViewDelegate::noAnswer : 44;
}

kit::TableViewCell *userCountryEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (!m_userCountriesArray) {
        return pickerRow::loadingRow(tableView);
    }
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    const VMUserCountry &country = *m_userCountriesArray->at(indexPath.row);
    cell->textLabel()->setText(country.country_name);
    // A code without a picture shows the name alone.
    cell->imageView()->setImage(kit::Image::named(
        QStringLiteral("images.bundle/country/%1%2.png").arg(country.country_code.toLower(), DeviceDetection::getImagePostfixIgnoringRetina())));
    const bool marked = country.country_id == m_selected_country_id;
    pickerRow::setMarked(cell, marked);
    // When the picker is not editable the marked row does not highlight on touch; every other
    // combination uses the blue style. It is set on each draw because a reused cell keeps its
    // earlier style.
    cell->setSelectionStyle(marked && !isEditable() ? kit::TableViewCell::SelectionStyle::None : kit::TableViewCell::SelectionStyle::Blue);
    if (marked)
        m_path = indexPath;
    return cell;
}

void userCountryEdit::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Taps during a save are ignored, so the identifier that userUpdated stores is the one that
    // was sent.
    if (!isEditable() || m_updateLoaderActive || !m_userCountriesArray || indexPath.row >= m_userCountriesArray->size())
        return;
    m_selected_country_id = m_userCountriesArray->at(indexPath.row)->country_id;
    // Unmarks the row held in m_path and stores the new one there, sparing a reload of the whole
    // list.
    pickerRow::moveMark(tableView, m_path, indexPath);
}
