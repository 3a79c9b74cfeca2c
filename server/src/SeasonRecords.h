#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Plain records of the sample season, as the season loads and generates them.

struct Club
{
    int index = 0;             // position in clubs.json
    QString id;                // team_id
    QString alias;             // team_alias
    QJsonObject fields;        // every club key of the replies, all texts (no coordinates)
    double latitude = 0;
    double longitude = 0;
    QColor primary;
    QColor secondary;
};

struct SquadPlayer
{
    int clubIndex = 0;
    QString id;                // player_id
    QString number;
    int kind = 0;              // 1 goalkeeper, 2 defender, 3 midfielder, 4 forward
    int transferType = 0;      // the integer value of "transfer"
    QJsonObject fields;        // the squad keys, all texts
    QJsonObject biography;     // the keys added with bio=1, all texts
};

struct Fixture
{
    int index = 0;             // 0-based over the whole season
    int week = 1;
    int slot = 0;              // 0-based within the week
    QString id;                // match_id
    int home = 0;              // club indexes
    int away = 0;
    qint64 kickoff = 0;        // seconds since 1970
    QString referee;
    int audience = 0;
    bool hasPreview = true;
    // The shirt numbers each side names for the match, home then away: the
    // first eleven start, the other seven are on the bench.
    QList<int> shirts[2];
    const QList<int> &sideShirts(int side) const { return shirts[side == 1 ? 0 : 1]; }
};

// One thing that happens in a match, generated once per fixture.
struct MatchEvent
{
    QString alias;             // event_alias
    int minute = 0;            // 1..90
    int side = 0;              // 1 home, 2 away, 0 neither
    QString playerId;          // the player the event is about (empty for half and full time)
    QString otherPlayerId;     // the partner of a substitution
    int number = 0;            // running number within the match
};

enum class MatchPhase { NotStarted, Live, Finished };

// Where a fixture stands at a given moment.
struct MatchState
{
    MatchPhase phase = MatchPhase::NotStarted;
    int playMinute = 0;        // the last minute of play reached (0 before kick-off, 90 at the end)
    QString minutesText;       // "37'", "HT", "90+'" while live, empty otherwise
    int homeGoals = 0;
    int awayGoals = 0;
};

// A picture the server generates for one remote picture address (without
// its size postfix and ".png").
struct PictureRecipe
{
    QString label;             // initials drawn on it
    QColor background;
    QColor foreground;
    int width = 64;            // in pixels at "@1x"
    int height = 64;
};

// A web page the server answers for a club's site, news, forums and videos.
struct PageRecipe
{
    QString title;
    QString bodyHtml;
};
