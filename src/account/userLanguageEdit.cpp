/*
 * Shows the languages as a list and saves the picked one on the device. viewDidLoad copies the
 * user's language id and starts the load; until languagesDidLoad fills m_languagesArray, the table
 * has a single loading row. Taps change m_selected_lang_id, which isMarked compares with each
 * language as its cell is drawn. Save resolves that id to a language, stores it, copies it into
 * the shared user and leaves through finishEditing.
 */
#include "account/userLanguageEdit.h"

#include "account/User.h"
#include "account/languageLoader.h"
#include "account/pickerRow.h"
#include "model/Language.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"

#include <kit/foundation/Log.h>

userLanguageEdit::userLanguageEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary)
    : userEdit(style, initalizerDictionary)
{
}

userLanguageEdit::~userLanguageEdit()
{
    releaseLoader(m_LanguageLoader);
}

void userLanguageEdit::viewDidLoad()
{
    // The user must be set before the view loads, since the id is copied here once; without a user
    // it stays empty, which stands for the phone's language.
    m_selected_lang_id = currUser() ? currUser()->lang_id : QString();
    if (!m_languagesArray)
        loadUserLanguages();
    addSaveAndCancelItems([this] { updateUserLanguage(); });
}

void userLanguageEdit::loadUserLanguages()
{
    if (!m_LanguageLoader)
        m_LanguageLoader = std::make_unique<languageLoader>(this);
    m_LanguageLoader->loadLanguages();
}

void userLanguageEdit::languagesDidLoad(const QList<std::shared_ptr<Language>> &languages)
{
    // The phone's language takes row 0, so the server's first language is row 1 and three server
    // languages make four rows.
    QList<std::shared_ptr<Language>> rows { Language::phoneLanguage() };
    rows.append(languages);
    m_languagesArray = rows;
    tableView()->reloadData();
}

void userLanguageEdit::languagesLoadingFail(int code)
{
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
}

bool userLanguageEdit::isMarked(const Language &language) const
{
    const QString selected = m_selected_lang_id.isEmpty() ? Language::localLanguageId() : m_selected_lang_id;
    return language.lang_id() == selected;
}

int userLanguageEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return m_languagesArray ? int(m_languagesArray->size()) : 1;
}

kit::TableViewCell *userLanguageEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (!m_languagesArray) {
        return pickerRow::loadingRow(tableView);
    }
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    const Language &language = *m_languagesArray->at(indexPath.row);
    cell->textLabel()->setText(language.lang_name());
    const bool marked = isMarked(language);
    pickerRow::setMarked(cell, marked);
    cell->setSelectionStyle(marked && !isEditable() ? kit::TableViewCell::SelectionStyle::None : kit::TableViewCell::SelectionStyle::Blue);
    // Remembers where the mark was drawn, so that a later tap can pass it to moveMark as the old
    // place.
    if (marked)
        m_path = indexPath;
    return cell;
}

void userLanguageEdit::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A tap on the loading row ends here, as there is no list to index yet.
    if (!isEditable() || !m_languagesArray || indexPath.row >= m_languagesArray->size())
        return;
    m_selected_lang_id = m_languagesArray->at(indexPath.row)->lang_id();
    kit::log(m_selected_lang_id);
    pickerRow::moveMark(tableView, m_path, indexPath);
}

void userLanguageEdit::updateUserLanguage()
{
    std::shared_ptr<Language> language;
    // Handled without the list, so Save works for the phone's language even before the server's
    // languages arrive.
    if (m_selected_lang_id.isEmpty() || m_selected_lang_id == Language::localLanguageId()) {
        language = Language::phoneLanguage();
    } else if (m_languagesArray) {
        for (const std::shared_ptr<Language> &row : *m_languagesArray) {
            if (row->lang_id() == m_selected_lang_id) {
                language = row;
                break;
            }
        }
    }
    // A choice no row carries (the list has not come, or the server dropped
    // that language) changes nothing: the stored choice is kept as it is.
    if (!language) {
        kit::log(QStringLiteral("%1 no language with id %2, the stored choice stays").arg(QStringLiteral("updateUserLanguage"), m_selected_lang_id));
        cancelEditing();
        return;
    }
    Language::setUserDefaultsLanguage(*language);
    // The profile shares this object and redraws from it when finishEditing calls its delegate, so
    // the fields must be filled first.
    if (currUser()) {
        currUser()->lang_code = language->lang_code();
        currUser()->lang_name = language->lang_name();
        currUser()->lang_id = language->lang_id();
    }
    finishEditing();
}
