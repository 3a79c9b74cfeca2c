#pragma once
// Records of the sample season as the app loads them, for tests that open
// screens on real records: each goes through the app's own loader and
// waits for its reply (empty when the load fails or times out).
#include <QList>
#include <QString>

#include <memory>

class Match;
class Team;

class SeasonRecords {
public:
    // Every club, or only the club with the identifier.
    static QList<std::shared_ptr<Team>> clubs(const QString &teamId = {});
    static std::shared_ptr<Team> club(const QString &teamId) { return clubs(teamId).value(0); }
    // The fixture as the server has it now.
    static std::shared_ptr<Match> match(const QString &matchId);
};
