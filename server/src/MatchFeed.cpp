/*
 * Builds the JSON lists about a match from the season's records and the engine's events at a given
 * moment. Live events, commentary and goals share one path: the engine supplies the events,
 * eventBase turns each into an object with the common keys, and the calling method adds, replaces
 * or removes keys. Channels are not stored with a match but drawn by a generator seeded with its
 * id. The class holds only references, so the season, the engine and the SeasonJson object must
 * outlive it.
 */
#include "MatchFeed.h"

#include "MatchEngine.h"
#include "Season.h"
#include "SeasonJson.h"
#include "SeededRandom.h"

#include <QStringList>

// The code is the alias's position in the list plus one: "goal" gives 1, "goal_p" gives 9 and
// "yellow_red_card" gives 16. indexOf returns -1 for an alias that is not listed, so that one
// gives 0.
int MatchFeed::eventCode(const QString &alias)
{
    // The order of this list fixes the numbers sent out. An alias put in the middle would renumber
    // those after it, so a new one belongs at the end.
    static const QStringList aliases = {
        QStringLiteral("goal"),       QStringLiteral("goal_og"),   QStringLiteral("substitution_in"), QStringLiteral("substitution_out"),
        QStringLiteral("red_card"),   QStringLiteral("yellow_card"), QStringLiteral("corner"),         QStringLiteral("out"),
        QStringLiteral("goal_p"),     QStringLiteral("foul"),      QStringLiteral("shot"),            QStringLiteral("offside"),
        QStringLiteral("stop"),       QStringLiteral("half_time"), QStringLiteral("full_time"),       QStringLiteral("yellow_red_card"),
    };
    return int(aliases.indexOf(alias)) + 1;
}

QJsonObject MatchFeed::eventBase(const Fixture &fixture, const MatchEvent &event, const QString &textGroup) const
{
    // Side 1 is the home club and side 2 the away club. With any other side there is no club: the
    // home stadium's name then takes the club's place in the text, and the "team" key is left out.
    const Club *club = event.side == 1 ? &m_season.clubs().at(fixture.home) : event.side == 2 ? &m_season.clubs().at(fixture.away) : nullptr;
    const SquadPlayer *player = m_season.player(event.playerId);
    const QString playerName = player ? player->fields.value(QStringLiteral("name")).toString() : QString();
    const QString clubName = club ? club->fields.value(QStringLiteral("team_name")).toString()
                                  : m_season.clubs().at(fixture.home).fields.value(QStringLiteral("stadium_name")).toString();

    QJsonObject result;
    result.insert(QStringLiteral("side"), QString::number(event.side));
    result.insert(QStringLiteral("minutes"), QStringLiteral("%1'").arg(event.minute));
    result.insert(textGroup == QLatin1String("commentary") ? QStringLiteral("comentary") : QStringLiteral("event_text"),
                  m_season.eventText(textGroup, event.alias, playerName, clubName));
    if (club)
        result.insert(QStringLiteral("team"), m_json.clubBrief(*club));
    // An event whose player id is unknown to the season has no "player" key, and its text was
    // filled with an empty name.
    if (player)
        result.insert(QStringLiteral("player"), m_json.playerBrief(*player));
    return result;
}

QJsonArray MatchFeed::liveEvents(const Fixture &fixture, qint64 nowSecs) const
{
    QJsonArray result;
    for (const MatchEvent &event : m_engine.eventsAt(fixture, nowSecs)) {
        QJsonObject entry = eventBase(fixture, event, QStringLiteral("eventTexts"));
        entry.insert(QStringLiteral("event_alias"), event.alias);
        entry.insert(QStringLiteral("event_name"), m_season.eventName(event.alias));
        entry.insert(QStringLiteral("event_code"), QString::number(eventCode(event.alias)));
        entry.insert(QStringLiteral("event_icon"), QString(QStringLiteral("event-") + event.alias));
        // The match id and the event number together tell the goals of a match apart: event 3 of
        // match 11201 gets goal-11201-3.mp4. Other events keep the key with an empty text.
        entry.insert(QStringLiteral("goal_url"), MatchEngine::isGoal(event.alias)
                                                     ? m_season.url(QStringLiteral("/media/video/goal-%1-%2.mp4").arg(fixture.id).arg(event.number))
                                                     : QString());
        result.append(entry);
    }
    return result;
}

QJsonArray MatchFeed::commentary(const Fixture &fixture, qint64 nowSecs) const
{
    QJsonArray result;
    // Before kick-off the list is empty. After that it opens with a line made here, not by the
    // engine, which puts the referee in the text's player marker and the stadium in its club
    // marker.
    if (m_engine.state(fixture, nowSecs).phase == MatchPhase::NotStarted)
        return result;
    const Club &home = m_season.clubs().at(fixture.home);
    result.append(QJsonObject{
        {QStringLiteral("side"), QStringLiteral("0")},
        {QStringLiteral("minutes"), QStringLiteral("1'")},
        {QStringLiteral("comentary"), m_season.eventText(QStringLiteral("commentary"), QStringLiteral("kick_off"), fixture.referee,
                                                         home.fields.value(QStringLiteral("stadium_name")).toString())},
    });
    for (const MatchEvent &event : m_engine.eventsAt(fixture, nowSecs))
        result.append(eventBase(fixture, event, QStringLiteral("commentary")));
    return result;
}

QJsonArray MatchFeed::goals(const SquadPlayer &player, qint64 nowSecs) const
{
    QJsonArray result;
    for (const Fixture *fixture : m_season.clubFixtures(player.clubIndex)) {
        const Club &opponent = m_season.clubs().at(fixture->home == player.clubIndex ? fixture->away : fixture->home);
        for (const MatchEvent &event : m_engine.eventsAt(*fixture, nowSecs)) {
            if (event.playerId != player.id || !MatchEngine::isGoal(event.alias))
                continue;
            QJsonObject entry = eventBase(*fixture, event, QStringLiteral("eventTexts"));
            // The goal list carries the opponent, not the scoring club, and no player.
            entry.remove(QStringLiteral("player"));
            entry.remove(QStringLiteral("side"));
            entry.insert(QStringLiteral("team"), m_json.clubBrief(opponent));
            // Only this key is renamed. Name, code and icon are still looked up by "goal_p",
            // because eventCode does not list "penalty" and would give 0.
            entry.insert(QStringLiteral("event_alias"), event.alias == QLatin1String("goal_p") ? QStringLiteral("penalty") : event.alias);
            entry.insert(QStringLiteral("event_name"), m_season.eventName(event.alias));
            entry.insert(QStringLiteral("event_code"), QString::number(eventCode(event.alias)));
            entry.insert(QStringLiteral("event_icon"), QString(QStringLiteral("event-") + event.alias));
            entry.insert(QStringLiteral("goal_url"), m_season.url(QStringLiteral("/media/video/goal-%1-%2.mp4").arg(fixture->id).arg(event.number)));
            entry.insert(QStringLiteral("match_week"), QString::number(fixture->week));
            result.append(entry);
        }
    }
    return result;
}

QJsonArray MatchFeed::channels(const Fixture &fixture) const
{
    const QJsonArray &all = m_season.channels();
    QJsonArray result;
    if (all.isEmpty())
        return result;
    SeededRandom random(QStringLiteral("tv-") + fixture.id);
    // Some matches are shown on no channel.
    if (random.chance(20))
        return result;
    const int first = random.range(0, int(all.size()) - 1);
    const int count = random.range(1, std::min(3, int(all.size())));
    // The channels are neighbours in the list, wrapping at its end: with five channels, first 4
    // and count 3 the match gets positions 4, 0 and 1. As count never exceeds the size of the
    // list, no position comes twice.
    for (int i = 0; i < count; ++i)
        result.append(all.at((first + i) % all.size()));
    return result;
}

QJsonObject MatchFeed::channel(const QString &alias) const
{
    for (const QJsonValue &value : m_season.channels()) {
        if (value.toObject().value(QStringLiteral("channel_alias")).toString() == alias)
            return value.toObject();
    }
    return {};
}
