/*
 * Declares a profile editor that joins two asynchronous jobs: fetching the countries, answered
 * through countryLoaderDelegate, and saving the choice, answered through the callbacks inherited
 * from userEdit. The selection is kept apart from the user's record until the save succeeds.
 */
#pragma once
// The country picker of the profile: the server's countries, the user's
// marked; Save sends the marked country's identifier and, once the server
// accepted it, names the user's country after the list entry.
#include "account/countryLoaderDelegate.h"
#include "account/userEdit.h"

#include <QList>
#include <memory>
#include <optional>

class VMUserCountry;
class countryLoader;

class userCountryEdit : public userEdit, public countryLoaderDelegate {
    Q_OBJECT
public:
    userCountryEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary);
    ~userCountryEdit() override;

    const std::optional<QList<std::shared_ptr<VMUserCountry>>> &userCountriesArray() const { return m_userCountriesArray; }
    QString selected_country_id() const { return m_selected_country_id; }
    bool updateLoaderActive() const { return m_updateLoaderActive; }

    void loadUserCountries();
    // Does nothing until the countries have loaded.
    void updateUserCountry();

    void viewDidLoad() override;
    void countriesDidLoad(const QList<std::shared_ptr<VMUserCountry>> &countries) override;
    void countriesLoadingFail(int code) override;
    void userUpdated() override;
    void userUpdateFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    // Unset means still loading and gives one loading row; an empty list means loaded with no
    // rows.
    std::optional<QList<std::shared_ptr<VMUserCountry>>> m_userCountriesArray;
    // The marked country, which may differ from the user's own until a save is accepted.
    QString m_selected_country_id;
    // Where the mark was last drawn or moved to; empty before that.
    std::optional<kit::IndexPath> m_path;
    // True from sending a save until its answer; rows cannot be chosen meanwhile.
    bool m_updateLoaderActive { false };
    std::unique_ptr<countryLoader> m_CountryLoader;
};
