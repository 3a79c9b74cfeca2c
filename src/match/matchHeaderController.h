#pragma once
// The base of the screens that show one match's band over their list and
// reload the match with their refresh button (live events, statistics,
// commentary): the match, the band, the fixtures loader, the loading flag,
// and the table header that is the band, the empty-content view or nothing.
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "league/calendarMatchEntryView.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <QPointer>
#include <memory>

class Match;

class matchHeaderController : public kit::TableViewController, public calendarLoaderDelegate {
    Q_OBJECT
public:
    ~matchHeaderController() override;

    // The match the screen was made with; its identifier is the parameter
    // of every request. A reload never replaces it.
    const Match &match() const { return *m_match; }
    calendarMatchEntryView *matchView() const { return m_matchView; }
    bool isLoading() const { return m_isLoading; }
    // The loading row is what the table shows: it was laid out while
    // loading. The match reply ends the loading without a reload, so the
    // loading row stays until the list's own reply replaces it.
    bool showsLoadingRow() const { return m_showsLoadingRow; }

    void loadMatch();
    // The reloaded match goes into the band and to the match card; the table
    // is not reloaded here, as the screen's own request may still run.
    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    // A failed match reload shows and changes nothing.
    void calendarLoadingFail(int) override { }

    // The screen is made (and its table laid out) when the match card builds
    // its rows; at another size (the device turned while it was shown, or
    // before it was shown) its header, empty-content view and rows are laid
    // out again.
    void viewDidLayoutSubviews() override;

protected:
    explicit matchHeaderController(const Match &match);
    // Builds the view now (so the subclass's viewDidLoad runs and its first
    // request starts as the screen is made), then the band sized to it.
    void makeMatchView();
    void setLoading(bool loading) { m_isLoading = loading; }
    // The end of the screen's own request: no longer loading, the
    // connection-failed alert for a transport failure, the table again.
    void loadingFailed(int code);
    // The table header for the state: nothing while loading, the
    // empty-content view with emptyTextKey without rows, else the band.
    void placeTableHeader(kit::TableView *tableView, bool hasRows, const QString &emptyTextKey);

    std::shared_ptr<Match> m_match;

private:
    QPointer<calendarMatchEntryView> m_matchView;
    std::unique_ptr<calendarLoader> m_calendarLoader;
    bool m_isLoading { false };
    bool m_showsLoadingRow { false };
    tableSizeWatch m_sizeWatch;
};
