/*
 * Answers which clubs play in a match and which line-up is whose, and fills the plain fields from
 * a reply. The club questions share one comparison and read `team1` and `team2` as they stand, so
 * until those are set no club counts as playing.
 */
#include "league/Match.h"

#include "league/Team.h"
#include "model/VMFieldTable.h"

namespace {

// Ids are compared as plain texts, so without the empty check two clubs lacking `team_id` would
// count as the same one.
bool sameClub(const Team &given, const std::shared_ptr<Team> &side)
{
    return side && !given.team_id.isEmpty() && given.isEqualTo(*side);
}

} // namespace

bool Match::isTeamPlaying(const Team &team) const
{
    return sameClub(team, team1) || sameClub(team, team2);
}

bool Match::isTeamsPlaying(const QList<std::shared_ptr<Team>> &teams) const
{
    // Null entries are skipped, and an empty list gives false.
    for (const auto &team : teams) {
        if (team && isTeamPlaying(*team))
            return true;
    }
    return false;
}

QVariantMap Match::getTeamSquad(const Team &team) const
{
    if (sameClub(team, team1))
        return team1squad;
    if (sameClub(team, team2))
        return team2squad;
    return {};
}

bool Match::setField(const QString &key, const QVariant &value)
{
    // Only the plain fields: the converted ones come from keys of other
    // names, so a reply key such as "date" or "team1" sets nothing.
    static const VMFieldTable<Match> fields {
        { "match_id", &Match::match_id },
        { "match_week", &Match::match_week },
        { "referee", &Match::referee },
        { "audience", &Match::audience },
        { "stadium_name", &Match::stadium_name },
        { "town", &Match::town },
        { "video", &Match::video },
        { "comments", &Match::comments },
        { "minutes", &Match::minutes },
        { "match_status", &Match::match_status },
        { "comments_h", &Match::comments_h },
        { "comments_v", &Match::comments_v },
        { "preview", &Match::preview },
    };
    // The base class is offered a key only when the table does not take it.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
