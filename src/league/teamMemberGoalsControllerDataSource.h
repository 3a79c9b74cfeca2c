#pragma once
// A player's goals grouped by week, the weeks in ascending order and the
// goals of a week in reply order.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class teamMemberGoalEvent;

class teamMemberGoalsControllerDataSource {
public:
    using Events = QList<std::shared_ptr<teamMemberGoalEvent>>;

    // initWithEventsArray: an empty entry is skipped with a log line, and a
    // goal without a week is left out.
    explicit teamMemberGoalsControllerDataSource(const Events &events);

    const QHash<QString, Events> &toursDictionary() const { return m_toursDictionary; }
    // The week texts by their integer value, smaller first.
    const QStringList &orderedKeys() const { return m_orderedKeys; }

    int getSectionCount() const { return int(m_orderedKeys.size()); }
    // "NSLocalizedStringWeekNumberOfCount" with the week and the season's weeks.
    QString getSectionHeader(int section) const;
    int getEventsCount(int section) const { return int(getEventsArrayForSection(section).size()); }
    // None (logged) out of range.
    std::shared_ptr<teamMemberGoalEvent> getEvent(int row, int section) const;
    Events getEventsArrayForSection(int section) const;

private:
    QHash<QString, Events> m_toursDictionary;
    QStringList m_orderedKeys;
};
