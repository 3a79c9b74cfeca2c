/*
 * Answers the table's questions about days and fixtures from an unchanged list of days. The filter
 * is only remembered and is applied at each read, so it can be replaced without loading again. A
 * day left without matching fixtures keeps its index and reports 0 matches and an empty title.
 */
#include "league/calendarControllerDataSource.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>

calendarControllerDataSource::calendarControllerDataSource(const QList<std::shared_ptr<PlayDay>> &playDays)
{
    for (const std::shared_ptr<PlayDay> &day : playDays) {
        if (!day) {
            kit::log("Cannot init calendarControllerDataSource - initalizer array contains non-PlayDay objects %s",
                "-[calendarControllerDataSource initWithPlayDaysArray:]");
            continue;
        }
        m_playDaysArray.append(day);
    }
}

std::shared_ptr<PlayDay> calendarControllerDataSource::getPlayDay(int i) const
{
    // With three days, 0 to 2 are valid and 3 is logged and gives null, which the callers below
    // turn into 0 or null.
    if (i < 0 || i >= m_playDaysArray.size()) {
        kit::log("NSRangeException index %d beyond bounds [0 .. %d] %s", i, int(m_playDaysArray.size()) - 1,
            "-[calendarControllerDataSource getPlayDay:]");
        return nullptr;
    }
    return m_playDaysArray.at(i);
}

int calendarControllerDataSource::getNumberOfMatchesADay(int day) const
{
    const std::shared_ptr<PlayDay> playDay = getPlayDay(day);
    if (!playDay)
        return 0;
    return m_isFilterApplied ? playDay->numberOfMatchesUsingFilter(m_filterTeamsArray) : playDay->numberOfMatches();
}

std::shared_ptr<Match> calendarControllerDataSource::getMatchWithNumber(int n, int day) const
{
    const std::shared_ptr<PlayDay> playDay = getPlayDay(day);
    if (!playDay)
        return nullptr;
    // Has to choose by the same flag and teams as getNumberOfMatchesADay, since n counts within
    // the filtered fixtures when the filter is on.
    return m_isFilterApplied ? playDay->matchWithNumber(n, m_filterTeamsArray) : playDay->matchWithNumber(n);
}

QString calendarControllerDataSource::getDayDateString(int day) const
{
    // Also covers an index outside the list, which counts 0, so playDay below is never null.
    if (getNumberOfMatchesADay(day) == 0)
        return {};
    // The day of the fixtures without a kick-off time has a title of its
    // own, so that they do not read as fixtures of the day above.
    const std::shared_ptr<PlayDay> playDay = getPlayDay(day);
    if (!playDay->date)
        return kit::Strings::localized(QStringLiteral("NSLocalizedStringDateToBeConfirmed"));
    return kit::Dates::text(*playDay->date, kit::Dates::Style::Full, kit::Dates::Style::None);
}

void calendarControllerDataSource::applyFilter(bool apply, const QList<std::shared_ptr<Team>> &teams)
{
    m_filterTeamsArray = teams;
    // Asking for the filter with no teams leaves it off, so an empty list shows all fixtures
    // rather than none.
    m_isFilterApplied = apply && !teams.isEmpty();
}
