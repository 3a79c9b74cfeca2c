/*
 * Keeps a match's band and the table header of its screen in step with loading. makeMatchView
 * builds the view and then the band; loadMatch fetches the match again, and its reply updates the
 * band without reloading the table. placeTableHeader chooses the header and records the size and
 * loading state it was laid out for, which viewDidLayoutSubviews and showsLoadingRow later rely
 * on.
 */
#include "match/matchHeaderController.h"

#include "league/Match.h"
#include "league/calendarMatchEntryView.h"
#include "match/matchHeader.h"
#include "match/matchTables.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"

#include <kit/ui/TableView.h>

matchHeaderController::matchHeaderController(const Match &match)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(std::make_shared<Match>(match))
{
}

matchHeaderController::~matchHeaderController()
{
    releaseLoader(m_calendarLoader);
    delete m_matchView;
}

void matchHeaderController::makeMatchView()
{
    m_matchView = matchHeader::make(*m_match, view()->frame().width());
}

void matchHeaderController::loadMatch()
{
    if (!m_calendarLoader)
        m_calendarLoader = std::make_unique<calendarLoader>(this);
    m_calendarLoader->loadMatch(m_match->match_id);
}

void matchHeaderController::calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days)
{
    m_isLoading = false;
    matchHeader::showReloadedMatch(days, m_matchView, this);
}

void matchHeaderController::loadingFailed(int code)
{
    m_isLoading = false;
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void matchHeaderController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}

void matchHeaderController::placeTableHeader(kit::TableView *tableView, bool hasRows, const QString &emptyTextKey)
{
    m_sizeWatch.builtFor(view()->bounds().size());
    m_showsLoadingRow = m_isLoading;
    if (m_isLoading) {
        tableView->setTableHeaderView(nullptr);
        return;
    }
    if (!hasRows) {
        matchTables::setLogoAboutEmptyContent(tableView, view(), true, emptyTextKey);
        return;
    }
    // Comes before the band is set, as the empty-content view and the band share the table header.
    matchTables::setLogoAboutEmptyContent(tableView, view(), false, QString());
    // The band is null until makeMatchView has finished, and the view it builds first can already
    // lay out the table.
    if (m_matchView) {
        matchHeader::resize(m_matchView, view()->frame().width());
        tableView->setTableHeaderView(m_matchView);
    }
}
