#pragma once
// The language picker: the phone's own language, then the server's
// languages, the current choice marked. Save stores the choice on the device,
// from where every later request carries it; the server is not told.
#include "account/languageLoaderDelegate.h"
#include "account/userEdit.h"

#include <QList>
#include <memory>
#include <optional>

class Language;
class languageLoader;

class userLanguageEdit : public userEdit, public languageLoaderDelegate {
    Q_OBJECT
public:
    userLanguageEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary);
    ~userLanguageEdit() override;

    const std::optional<QList<std::shared_ptr<Language>>> &languagesArray() const { return m_languagesArray; }
    QString selected_lang_id() const { return m_selected_lang_id; }

    void loadUserLanguages();
    void updateUserLanguage();

    void viewDidLoad() override;
    void languagesDidLoad(const QList<std::shared_ptr<Language>> &languages) override;
    void languagesLoadingFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    bool isMarked(const Language &language) const;

    std::optional<QList<std::shared_ptr<Language>>> m_languagesArray;
    QString m_selected_lang_id;
    std::optional<kit::IndexPath> m_path;
    std::unique_ptr<languageLoader> m_LanguageLoader;
};
