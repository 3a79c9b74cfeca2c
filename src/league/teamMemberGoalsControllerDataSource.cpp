/*
 * Groups goals by week and serves them to a table by section and row. The constructor does the
 * grouping and sorting once; the getters then turn a section index into a week key through
 * m_orderedKeys and look up that week's goals.
 */
#include "league/teamMemberGoalsControllerDataSource.h"

#include "app/KaldoConfiguration.h"
#include "league/NumberValue.h"
#include "league/teamMemberGoalEvent.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>

#include <algorithm>

teamMemberGoalsControllerDataSource::teamMemberGoalsControllerDataSource(const Events &events)
{
    for (const std::shared_ptr<teamMemberGoalEvent> &event : events) {
        if (!event) {
            kit::log("Cannot add an element to teamMemberGoalsControllerDataSource - it is not a teamMemberGoalEvent %s", "initWithEventsArray:");
            continue;
        }
        // Null weeks are left out, but an empty non-null one forms a group.
        if (event->match_week.isNull())
            continue;
        // Checked before operator[] below, which inserts the key itself; this way a week is
        // recorded once.
        if (!m_toursDictionary.contains(event->match_week))
            m_orderedKeys.append(event->match_week);
        m_toursDictionary[event->match_week].append(event);
    }
    // Sorted as numbers, so "9" precedes "10", which as text would come first. Goals inside a week
    // keep their order of arrival.
    std::stable_sort(m_orderedKeys.begin(), m_orderedKeys.end(),
                     [](const QString &a, const QString &b) { return NumberValue::intValue(a) < NumberValue::intValue(b); });
}

QString teamMemberGoalsControllerDataSource::getSectionHeader(int section) const
{
    if (section < 0 || section >= m_orderedKeys.size())
        return {};
    return kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"),
                                         { QString::number(NumberValue::intValue(m_orderedKeys.at(section))), QString::number(TOTAL_SEASON_WEEK_COUNT) });
}

teamMemberGoalsControllerDataSource::Events teamMemberGoalsControllerDataSource::getEventsArrayForSection(int section) const
{
    if (section < 0 || section >= m_orderedKeys.size())
        return {};
    return m_toursDictionary.value(m_orderedKeys.at(section));
}

std::shared_ptr<teamMemberGoalEvent> teamMemberGoalsControllerDataSource::getEvent(int row, int section) const
{
    // A section out of range yields an empty list, so the row check below covers both indexes.
    const Events events = getEventsArrayForSection(section);
    if (row < 0 || row >= events.size()) {
        kit::log("%s %s %s", "NSRangeException", qPrintable(QStringLiteral("row %1 of section %2 beyond bounds").arg(row).arg(section)),
                 "getEvent:section:");
        return nullptr;
    }
    return events.at(row);
}
