/*
 * Holds the loaded clubs and answers lookups by number, in the full list or in the part matching a
 * search text. Both lookups end in teamAt, which turns a bad number into a logged null.
 */
#include "league/teamsControllerDataSource.h"

#include "league/Team.h"

#include <kit/foundation/Log.h>

namespace {

// With three clubs, number 3 logs "index 3 beyond bounds [0 .. 2]"; an empty list shows -1 as its
// upper bound. The method argument just names the caller in the log.
std::shared_ptr<Team> teamAt(const QList<std::shared_ptr<Team>> &teams, int number, const char *method)
{
    if (number < 0 || number >= teams.size()) {
        kit::log("%s %s %s", "NSRangeException", qPrintable(QStringLiteral("index %1 beyond bounds [0 .. %2]").arg(number).arg(teams.size() - 1)), method);
        return nullptr;
    }
    return teams.at(number);
}

} // namespace

teamsControllerDataSource::teamsControllerDataSource(const QList<std::shared_ptr<Team>> &teams)
{
    for (const std::shared_ptr<Team> &team : teams) {
        // Dropping empty entries here moves later clubs up one number and lets filtered() read
        // team_name without a check.
        if (!team) {
            kit::log("Cannot add an element to teamsControllerDataSource - it is not a Team %s", "initWithTeamsArray:");
            continue;
        }
        m_teamsArray.append(team);
    }
}

std::shared_ptr<Team> teamsControllerDataSource::getTeamWithNumber(int number) const
{
    return teamAt(m_teamsArray, number, "getTeamWithNumber:");
}

QList<std::shared_ptr<Team>> teamsControllerDataSource::filtered(const QString &filter) const
{
    QList<std::shared_ptr<Team>> matching;
    // Needed because every string contains the empty string, so without this return all clubs
    // would match.
    if (filter.isEmpty())
        return matching;
    const QString needle = filter.toLower();
    for (const std::shared_ptr<Team> &team : m_teamsArray) {
        if (team->team_name.toLower().contains(needle))
            matching.append(team);
    }
    return matching;
}

int teamsControllerDataSource::getTeamsCountWithFilter(const QString &filter) const
{
    const int count = int(filtered(filter).size());
    kit::log("%s %d", "getTeamsCountWithFilter:", count);
    return count;
}

std::shared_ptr<Team> teamsControllerDataSource::getTeamWithNumber(int number, const QString &filter) const
{
    // The number counts matches, not clubs: with Alpha and Beta and the filter "ET", number 0 is
    // Beta.
    return teamAt(filtered(filter), number, "getTeamWithNumber:filter:");
}
