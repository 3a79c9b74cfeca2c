#pragma once

#include "SeasonRecords.h"

#include <QJsonArray>
#include <QJsonObject>

class Season;
class MatchEngine;

// The reply objects for clubs, the table, fixtures, statistics and players,
// with the value types the app's records expect: every club and player
// field a text; the fixture's week, time and goals numbers; `match_status`
// the text "0", "1" or "2".
class SeasonJson
{
public:
    SeasonJson(const Season &season, const MatchEngine &engine) : m_season(season), m_engine(engine) {}

    // The full club record with its "coordinates" object.
    QJsonObject club(const Club &club) const;
    // The club as fixtures, events, goals and comments nest it.
    QJsonObject clubBrief(const Club &club) const;
    // Every club with its standing, in table order.
    QJsonArray standings(qint64 nowSecs) const;

    QJsonObject fixture(const Fixture &fixture, qint64 nowSecs) const;
    // The fixture with "stats_h" and "stats_v".
    QJsonObject fixtureWithStats(const Fixture &fixture, qint64 nowSecs) const;

    QJsonObject player(const SquadPlayer &player, bool biography, bool statistics, qint64 nowSecs) const;
    // The player as events nest it.
    QJsonObject playerBrief(const SquadPlayer &player) const;

    // The clubs name their line-ups this long before kick-off; before, both lists are empty.
    static constexpr int lineUpMinutesBeforeKickoff = 60;

private:
    QJsonObject lineUp(const Fixture &fixture, int side, qint64 nowSecs) const;
    QJsonObject sideStats(const Fixture &fixture, int side, qint64 nowSecs) const;
    QJsonObject playerStats(const SquadPlayer &player, qint64 nowSecs) const;

    const Season &m_season;
    const MatchEngine &m_engine;
};
