/*
 * Lists a fixed set of figures for two clubs, one row per figure, with the first team's value on
 * the left and the second's on the right. loadStats() raises the loading flag and redraws before
 * it asks the loader. The reply reaches matchStatisticsDidLoad(), which builds all rows at once
 * from the figures table, or loadingFailed(), which leaves the earlier rows in place. The table
 * methods use the flag to choose between a single loading row and those rows.
 */
#include "match/matchStatistics.h"

#include "league/Match.h"
#include "match/matchStatisticsCell.h"
#include "match/matchTables.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/TableView.h>

namespace {

// The rows, in order: the figure's field and the key of its name.
struct Figure {
    // A pointer to member, so that one loop can read the same field from either club's record.
    QString MatchTeamStat::*field;
    const char *key;
};

// The array order is the row order. The row count follows from the rows built out of this array,
// so a new figure needs an entry here and no other change in this code.
const Figure figures[] = {
    { &MatchTeamStat::minutes, "NSLocalizedStringMatchMinutes" },
    { &MatchTeamStat::goals, "NSLocalizedStringMatchGoals" },
    { &MatchTeamStat::asists, "NSLocalizedStringMatchAssists" },
    { &MatchTeamStat::shots, "NSLocalizedStringMatchShots" },
    { &MatchTeamStat::shots_on_goal, "NSLocalizedStringMatchShotsOnGoals" },
    { &MatchTeamStat::saves, "NSLocalizedStringMatchSaves" },
    { &MatchTeamStat::penalty_attempts, "NSLocalizedStringMatchPenaltyKickAttempts" },
    { &MatchTeamStat::penalty_goal, "NSLocalizedStringMatchPenaltyKickGoals" },
    { &MatchTeamStat::crosses, "NSLocalizedStringMatchCrosses" },
    { &MatchTeamStat::fouls_committed, "NSLocalizedStringMatchFoulsCommited" },
    { &MatchTeamStat::offsides, "NSLocalizedStringMatchOffsides" },
    { &MatchTeamStat::corner, "NSLocalizedStringMatchCornerKicks" },
    { &MatchTeamStat::yellow_card, "NSLocalizedStringMatchYellowCards" },
    { &MatchTeamStat::red_card, "NSLocalizedStringMatchRedCards" },
    { &MatchTeamStat::touches_total, "NSLocalizedStringMatchTouchesTotal" },
    { &MatchTeamStat::touches_interceptions, "NSLocalizedStringMatchTouchesInterceptions" },
    { &MatchTeamStat::blocks, "NSLocalizedStringMatchBlocks" },
};

// A club without a record gives a null string, which dictionaryWithValue() replaces, so the row
// keeps its name and has a blank side.
QString valueOf(const std::shared_ptr<MatchTeamStat> &stat, QString MatchTeamStat::*field)
{
    return stat ? (*stat).*field : QString();
}

} // namespace

matchStatistics::matchStatistics(const Match &match)
    : matchHeaderController(match)
{
    // Called here and not in the base constructor, because virtual calls reach this class's
    // viewDidLoad() and table methods only once the base part is complete.
    makeMatchView();
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringMatchStatistics")));
}

matchStatistics::~matchStatistics()
{
    releaseLoader(m_loader);
}

void matchStatistics::viewDidLoad()
{
    matchHeaderController::viewDidLoad();
    loadStats();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
}

void matchStatistics::loadStats()
{
    if (!m_loader)
        m_loader = std::make_unique<matchStatisticsLoader>(this);
    // The flag must be up before the table reads it, or the old rows would be laid out again
    // instead of the loading row. The rows themselves stay in m_dataSourceArray and come back if
    // the request fails.
    setLoading(true);
    tableView()->reloadData();
    m_loader->loadStatistics(m_match->match_id);
}

void matchStatistics::rightBarButtonItemDidPress()
{
    loadStats();
    loadMatch();
}

QVariantMap matchStatistics::dictionaryWithValue(const QString &left, const QString &center, const QString &right)
{
    return {
        { QStringLiteral("leftString"), left.isNull() ? QString(QLatin1String("")) : left },
        { QStringLiteral("centerString"), center.isNull() ? QString(QLatin1String("")) : center },
        { QStringLiteral("rightString"), right.isNull() ? QString(QLatin1String("")) : right },
    };
}

void matchStatistics::matchStatisticsDidLoad(const std::shared_ptr<MatchStat> &matchStat)
{
    setLoading(false);
    m_matchStat = matchStat;
    // Either club, or the whole result, may be null. The loop below still makes a row for each
    // figure, with the name in the middle and nothing on the missing side.
    const std::shared_ptr<MatchTeamStat> home = matchStat ? matchStat->team1stat : nullptr;
    const std::shared_ptr<MatchTeamStat> away = matchStat ? matchStat->team2stat : nullptr;
    QList<QVariantMap> rows;
    for (const Figure &figure : figures)
        rows.append(dictionaryWithValue(valueOf(home, figure.field), kit::Strings::localized(QLatin1String(figure.key)), valueOf(away, figure.field)));
    m_dataSourceArray = rows;
    tableView()->reloadData();
}

int matchStatistics::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // The header is placed whenever the table asks for its sections, so reloading the table also
    // brings the header up to date. A successful load always leaves rows, even without figures, so
    // the empty-content view belongs to the time before the first success.
    placeTableHeader(tableView, m_dataSourceArray && !m_dataSourceArray->isEmpty(), QStringLiteral("NSLocalizedStringMatchStatNoData"));
    return 1;
}

int matchStatistics::numberOfRowsInSection(kit::TableView *, int)
{
    if (isLoading())
        return 1;
    return m_dataSourceArray ? int(m_dataSourceArray->size()) : 0;
}

double matchStatistics::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    if (isLoading())
        return 32;
    return DeviceDetection::isPad() ? 48 : 32;
}

kit::TableViewCell *matchStatistics::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isLoading())
        return matchTables::loadingRow(tableView);
    // The cast holds as long as this table uses the identifier "Cell" for matchStatisticsCell
    // alone.
    auto *cell = static_cast<matchStatisticsCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new matchStatisticsCell(QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    // Set on each use, since a pooled cell may last have served a row of the other colour.
    cell->setBackgroundView(matchTables::rowBackground(indexPath.row, kit::Color::whiteColor(), matchTables::rowGrey()));
    // Outside loading, rows are counted only when the optional holds a list, so it is set here. An
    // index past the end gives an empty map.
    cell->setCellContent(m_dataSourceArray->value(indexPath.row));
    return cell;
}
