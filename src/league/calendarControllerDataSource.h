#pragma once
// The list of the fixtures calendar and of a club's fixtures: the days of a
// load in the order given, optionally narrowed to the fixtures of a list of
// clubs, and each day's title.
#include <QList>
#include <QString>
#include <memory>

class Match;
class PlayDay;
class Team;

class calendarControllerDataSource {
public:
    // initWithPlayDaysArray: keeps the days in order; a missing day is
    // skipped with a log line. The filter starts off.
    explicit calendarControllerDataSource(const QList<std::shared_ptr<PlayDay>> &playDays);

    int getNumberOfDays() const { return int(m_playDaysArray.size()); }
    // Day i from 0; none, with a log line, outside the list.
    std::shared_ptr<PlayDay> getPlayDay(int i) const;
    // With the filter on, only the fixtures of the filter's clubs count. A
    // missing day counts 0.
    int getNumberOfMatchesADay(int day) const;
    std::shared_ptr<Match> getMatchWithNumber(int n, int day) const;
    // The day's date in the device's locale, in full and without the time;
    // empty for a day that shows no fixture.
    QString getDayDateString(int day) const;

    // The filter is on when asked for and the list holds at least one club.
    void applyFilter(bool apply, const QList<std::shared_ptr<Team>> &teams);

    bool isFilterApplied() const { return m_isFilterApplied; }
    const QList<std::shared_ptr<Team>> &filterTeamsArray() const { return m_filterTeamsArray; }
    const QList<std::shared_ptr<PlayDay>> &playDaysArray() const { return m_playDaysArray; }

private:
    bool m_isFilterApplied { false };
    QList<std::shared_ptr<Team>> m_filterTeamsArray;
    QList<std::shared_ptr<PlayDay>> m_playDaysArray;
};
