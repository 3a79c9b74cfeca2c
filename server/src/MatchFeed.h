#pragma once

#include "SeasonRecords.h"

#include <QJsonArray>
#include <QJsonObject>

class Season;
class MatchEngine;
class SeasonJson;

// The match centre's lists: live events, text commentary, a player's goals
// and the television channels of a match. Every value is a text.
class MatchFeed
{
public:
    MatchFeed(const Season &season, const MatchEngine &engine, const SeasonJson &json)
        : m_season(season), m_engine(engine), m_json(json) {}

    QJsonArray liveEvents(const Fixture &fixture, qint64 nowSecs) const;
    // Key "comentary", spelled as the app reads it.
    QJsonArray commentary(const Fixture &fixture, qint64 nowSecs) const;
    QJsonArray goals(const SquadPlayer &player, qint64 nowSecs) const;
    QJsonArray channels(const Fixture &fixture) const;
    // The channel with this alias, or an empty object.
    QJsonObject channel(const QString &alias) const;

    static int eventCode(const QString &alias);

private:
    QJsonObject eventBase(const Fixture &fixture, const MatchEvent &event, const QString &textGroup) const;

    const Season &m_season;
    const MatchEngine &m_engine;
    const SeasonJson &m_json;
};
