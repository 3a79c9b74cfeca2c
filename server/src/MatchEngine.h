#pragma once

#include "SeasonRecords.h"

#include <QList>

class Season;

// What happens in every match of the season: the events are generated once,
// from the fixture's identifier, so they are the same on every run; which of
// them have happened, the score and the minute follow the clock.
class MatchEngine
{
public:
    explicit MatchEngine(const Season &season);

    // Every event of the match, in the order of play.
    const QList<MatchEvent> &events(const Fixture &fixture) const { return m_events.at(fixture.index); }
    // The events that have happened at the given moment.
    QList<MatchEvent> eventsAt(const Fixture &fixture, qint64 nowSecs) const;
    MatchState state(const Fixture &fixture, qint64 nowSecs) const;

    static bool isGoal(const QString &alias);

    // A match lasts this long from kick-off to the final whistle, half time included.
    static constexpr int lengthMinutes = 110;

private:
    QList<MatchEvent> generate(const Fixture &fixture) const;

    const Season &m_season;
    QList<QList<MatchEvent>> m_events;
};
