// Every task of the protocol, over HTTP, against the sample season: the
// envelope (`query`, `auth` exactly for the tasks that carry it), the payload
// key, and the value types of the keys the app's records read.
#include "HttpTestClient.h"
#include "KaldoServer.h"
#include "SampleSeason.h"

#include <QJsonArray>
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Key types: 's' text, 'n' number, 'o' object, 'a' list.
struct KeyType
{
    // Looked up as one flat name in its object. A missing key reads as undefined, which matches
    // none of the four letters, so listing a key here also demands that it is present.
    const char *key;
    char type;
};

// An object inside each element, named by a dotted path ("user.team").
// `always`: every element carries it; otherwise only some do (club events
// have a player and a club, the others none), but at least one must.
struct Nested
{
    // Walked from the payload element, not from the root of the reply: "user.team" reads
    // element["user"]["team"]. A path checks only its last object, so "push_team" and
    // "push_team.team" need an entry each.
    const char *path;
    std::vector<KeyType> keys;
    bool always = true;
};

// One request and the shape its reply must have. The rows in cases() fill the fields by position,
// so a new or moved field must be matched there; nested may be left out because it has a default
// and stands last.
struct TaskCase
{
    // Becomes the last part of the test's name, so gtest needs it to be unique in the table and
    // made of letters, digits or underscores.
    const char *name;
    // Goes first in the posted body, before the account and common parameters that
    // SampleSeason::body appends. Values must already be percent-encoded, as in "Well%20played".
    QByteArray task;
    // Checked both ways: true demands an auth equal to 1, false demands that the key is absent.
    bool carriesAuth;
    int query;
    const char *payloadKey;          // nullptr: no payload
    // A lower bound, not an exact count: 12 also accepts 13 clubs. Rows with a payload ask for at
    // least 1, which is what makes a missing payload fail.
    int minElements;
    // Each element must carry all of these. Keys the reply has beyond the list are not reported,
    // so a reply may gain keys without breaking its row.
    std::vector<KeyType> elementKeys;
    std::vector<Nested> nested = {};
};

// The full club record of the getTeam rows. Figures such as stadium_capacity are expected as text;
// coordinates is only checked to be an object here, and its inside takes a Nested entry with
// coordinateKeys.
const std::vector<KeyType> clubKeys = {
    {"team_id", 's'}, {"team_alias", 's'}, {"team_name", 's'}, {"name_full", 's'}, {"abbreviation", 's'},
    {"town", 's'}, {"team_date", 's'}, {"team_coach", 's'}, {"team_history", 's'}, {"address", 's'},
    {"email", 's'}, {"phone", 's'}, {"site_url", 's'}, {"news_url", 's'}, {"forum_url", 's'}, {"video_team", 's'},
    {"team_hymn", 's'}, {"hymn_text", 's'}, {"image_team", 's'}, {"image_emblem_full", 's'},
    {"stadium_name", 's'}, {"stadium_capacity", 's'}, {"stadium_history", 's'}, {"image_stadium", 's'},
    {"image_stadium_place", 's'}, {"video_stadium", 's'}, {"image_form_hs", 's'}, {"image_form_vs", 's'},
    {"image_form_h_big", 's'}, {"image_form_v_big", 's'}, {"image_form_r_big", 's'}, {"coordinates", 'o'},
};
// Unlike the figures in clubKeys, these two must be JSON numbers: 50.4 passes, "50.4" does not.
const std::vector<KeyType> coordinateKeys = {{"stadium_latitude", 'n'}, {"stadium_longitude", 'n'}};
// What every nested club carries: the app builds a club only from a real team_id,
// and draws its emblem from team_alias.
const std::vector<KeyType> briefClubKeys = {
    {"team_id", 's'}, {"team_alias", 's'}, {"team_name", 's'}, {"name_full", 's'}, {"abbreviation", 's'}, {"forum_url", 's'},
};
// The player of an event: the card opens from player_id and team_id, the row shows the rest.
const std::vector<KeyType> eventPlayerKeys = {
    {"player_id", 's'}, {"team_id", 's'}, {"name", 's'}, {"number", 's'}, {"type_name", 's'}, {"foto", 's'},
};

// Takes the first list by value, so the shared list stays as it is for the other rows: the 32
// clubKeys and 8 rank keys give a list of 40 for getTeamRanks alone.
std::vector<KeyType> withKeys(std::vector<KeyType> keys, const std::vector<KeyType> &more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Types differ from key to key and between tasks: match_week is a number here but text in the
// getPlayerGoals row, so check both before sharing a list.
const std::vector<KeyType> fixtureKeys = {
    {"match_id", 's'}, {"match_week", 'n'}, {"match_time", 'n'}, {"goals_h", 'n'}, {"goals_v", 'n'},
    {"match_status", 's'}, {"minutes", 's'}, {"referee", 's'}, {"audience", 's'}, {"stadium_name", 's'},
    {"town", 's'}, {"video", 's'}, {"comments", 's'}, {"comments_h", 's'}, {"comments_v", 's'}, {"preview", 's'},
    {"team_h", 'o'}, {"team_v", 'o'}, {"sostav_h", 'o'}, {"sostav_v", 'o'},
};
// Common to the squad list and the single card; the card's row adds 14 more keys through withKeys.
const std::vector<KeyType> playerKeys = {
    {"player_id", 's'}, {"team_id", 's'}, {"team_alias", 's'}, {"team_name", 's'}, {"name", 's'}, {"number", 's'},
    {"type", 's'}, {"position", 's'}, {"type_name", 's'}, {"sobriquet", 's'}, {"foto", 's'}, {"transfer", 's'},
    {"transfer_date", 's'},
};
// Keys are matched literally, so asists here and assists on the player card are two different
// keys. The counts are text, not numbers.
const std::vector<KeyType> statKeys = {
    {"team_id", 's'}, {"goals", 's'}, {"asists", 's'}, {"shots", 's'}, {"shots_on_goal", 's'}, {"saves", 's'},
    {"penalty_attempts", 's'}, {"penalty_goal", 's'}, {"crosses", 's'}, {"fouls_committed", 's'}, {"offsides", 's'},
    {"corner", 's'}, {"yellow_card", 's'}, {"red_card", 's'}, {"touches_total", 's'}, {"touches_passes", 's'},
    {"touches_interceptions", 's'}, {"blocks", 's'}, {"minutes", 's'},
};
// Checked for getSatellites only. The satellites inside a getTVSchedule channel are just required
// to be a list, because a Nested path steps through objects and cannot enter an array.
const std::vector<KeyType> satelliteKeys = {
    {"satellite", 's'}, {"position", 's'}, {"frequency", 's'}, {"symbol", 's'}, {"encryption", 's'},
};

// Builds the table, one test per row. A task appears again where its parameters change the size or
// shape of the reply: getFixtures must give at least 6 matches for week=24 and 44 for tid=5, and
// stats=1 adds the objects stats_h and stats_v.
std::vector<TaskCase> cases()
{
    // A row without nested entries checks its inner objects by type alone: getFixturesMatch wants
    // team_h to be an object but does not look inside, which getFixturesWeek does.
    return {
        {"getTeamAll", "&task=getTeam", false, 1, "team", 12, clubKeys, {{"coordinates", coordinateKeys}}},
        {"getTeamOne", "&task=getTeam&id=3", false, 1, "team", 1, clubKeys, {{"coordinates", coordinateKeys}}},
        {"getTeamRanks", "&task=getTeam&rank=1", false, 1, "team", 12,
         withKeys(clubKeys, {{"rank", 's'}, {"fix_pl", 's'}, {"fix_w", 's'}, {"fix_d", 's'}, {"fix_l", 's'},
                             {"fix_gs", 's'}, {"fix_ga", 's'}, {"fix_pts", 's'}})},
        {"getFixturesWeek", "&task=getFixtures&week=24", false, 1, "fixtures", 6, fixtureKeys,
         {{"team_h", briefClubKeys}, {"team_v", briefClubKeys}}},
        {"getFixturesClub", "&task=getFixtures&tid=5", false, 1, "fixtures", 44, fixtureKeys,
         {{"sostav_h", {{"start", 'a'}, {"sub", 'a'}}}, {"sostav_v", {{"start", 'a'}, {"sub", 'a'}}}}},
        {"getFixturesMatch", "&task=getFixtures&id=12401", false, 1, "fixtures", 1, fixtureKeys},
        {"getFixturesStats", "&task=getFixtures&stats=1&id=12401", false, 1, "fixtures", 1,
         withKeys(fixtureKeys, {{"stats_h", 'o'}, {"stats_v", 'o'}}), {{"stats_h", statKeys}, {"stats_v", statKeys}}},
        {"getPlayerSquad", "&task=getPlayer&tid=1", false, 1, "player", 19, playerKeys},
        {"getPlayerCard", "&task=getPlayer&pid=109&bio=1&stats=1&tid=1", false, 1, "player", 1,
         withKeys(playerKeys, {{"notice", 's'}, {"birthday", 's'}, {"age", 's'}, {"height", 's'}, {"weight", 's'},
                               {"nationality", 's'}, {"play_time", 's'}, {"goals", 's'}, {"assists", 's'}, {"goals_team", 's'},
                               {"play_matches", 's'}, {"appearances", 's'}, {"cards_yellow", 's'}, {"touched", 's'}})},
        {"getPlayerGoals", "&task=getPlayerGoals&id=109", false, 1, "goals", 1,
         {{"event_text", 's'}, {"minutes", 's'}, {"event_name", 's'}, {"event_code", 's'}, {"event_alias", 's'},
          {"event_icon", 's'}, {"goal_url", 's'}, {"match_week", 's'}, {"team", 'o'}},
         {{"team", briefClubKeys}}},
        {"getLiveScore", "&task=getLiveScore&fid=12403", false, 1, "match", 3,
         {{"event_text", 's'}, {"side", 's'}, {"minutes", 's'}, {"event_name", 's'}, {"event_code", 's'},
          {"event_alias", 's'}, {"event_icon", 's'}, {"goal_url", 's'}},
         {{"team", briefClubKeys, false}, {"player", eventPlayerKeys, false}}},
        {"getLiveScoreText", "&task=getLiveScoreText&fid=12403", false, 1, "match", 3,
         {{"comentary", 's'}, {"side", 's'}, {"minutes", 's'}},
         {{"team", briefClubKeys, false}, {"player", eventPlayerKeys, false}}},
        {"getTVSchedule", "&task=getTVSchedule&id=12401", false, 1, "channels", 1,
         {{"channel_name", 's'}, {"channel_alias", 's'}, {"channel_image", 's'}, {"satellites", 'a'}}},
        {"getSatellites", "&task=getSatellites&alias=goalcast", false, 1, "satellites", 3, satelliteKeys},
        {"getComment", "&task=getComment&fid=12401&tid=1&rows=15&offset=", false, 1, "comment", 15,
         {{"comment_id", 's'}, {"cdate", 's'}, {"title", 's'}, {"comment", 's'}, {"comment_s", 's'}, {"user", 'o'}},
         {{"user", {{"user_id", 's'}, {"username", 's'}, {"country_code", 's'}, {"team", 'o'}}}, {"user.team", briefClubKeys}}},
        {"addComment", "&task=addComment&fid=12401&tid=1&comment=Well%20played", true, 1, nullptr, 0, {}},
        {"addCommentReply", "&task=addComment&fid=12401&tid=1&comment=Agreed&pid=124010101", true, 2, nullptr, 0, {}},
        {"updateComment", "&task=updateComment&fid=12401&tid=1&id=124010101&field=violation&value=1", true, 1, nullptr, 0, {}},
        {"getUser", "&task=getUser", true, 1, "user", 1,
         {{"user_id", 's'}, {"cdate", 's'}, {"mdate", 's'}, {"alias", 's'}, {"team_set_time", 's'}, {"user_rights", 's'},
          {"username", 's'}, {"phone", 's'}, {"email", 's'}, {"country_name", 's'}, {"lang", 's'}, {"town", 's'},
          {"sex", 's'}, {"country_code", 's'}, {"country_id", 's'}, {"lang_code", 's'}, {"lang_name", 's'},
          {"lang_id", 's'}, {"team", 'o'}, {"push_team", 'o'}},
         {{"team", briefClubKeys},
          {"push_team", {{"active", 's'}, {"goal", 's'}, {"penalty", 's'}, {"substitution", 's'}, {"red", 's'},
                         {"yellow", 's'}, {"match_start", 's'}, {"match_full_time", 's'}, {"team", 'o'}}},
          {"push_team.team", briefClubKeys}}},
        {"updateUser", "&task=updateUser&field=town&value=Fenmoor", true, 1, nullptr, 0, {}},
        {"deleteUserInfo", "&task=deleteUserInfo", false, 1, nullptr, 0, {}},
        {"getCountry", "&task=getCountry", false, 1, "country", 6, {{"country_id", 's'}, {"country_name", 's'}, {"country_code", 's'}}},
        {"getLang", "&task=getLang", false, 1, "language", 4,
         {{"lang_id", 's'}, {"lang_code", 's'}, {"lang_name", 's'}, {"lang_lang", 's'}}},
        {"updatePushTeam", "&task=updatePushTeam&field=goal&value=disabled", true, 1, nullptr, 0, {}},
        {"updatePushTeamClub", "&task=updatePushTeam&field=team_id&value=4", true, 1, nullptr, 0, {}},
    };
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TaskCase &c, std::ostream *os)
{
    *os << c.name;
}

// Strict, with no conversion: "24" is not 'n' and 24 is not 's'. Undefined and null fail for every
// letter.
bool hasType(const QJsonValue &value, char type)
{
    switch (type) {
    case 's': return value.isString();
    case 'n': return value.isDouble();
    case 'o': return value.isObject();
    case 'a': return value.isArray();
    }
    // Reached for a letter outside the four, so a slip in the table fails its test instead of
    // passing unnoticed.
    return false;
}

// The object at a dotted path below `element`, if every step is an object.
std::optional<QJsonObject> objectAt(const QJsonObject &element, const char *path)
{
    QJsonObject object = element;
    // A path without a dot gives a single step. "push_team.team" takes two: the first pass moves
    // object to push_team, the second to the team inside it.
    for (const QString &step : QString::fromLatin1(path).split(QLatin1Char('.'))) {
        // A missing key comes back undefined, so an absent step and one of the wrong type both end
        // in nullopt and look the same to the caller.
        const QJsonValue value = object.value(step);
        if (!value.isObject())
            return std::nullopt;
        object = value.toObject();
    }
    return object;
}

// Uses EXPECT, so one run reports all the wrong keys of an object. The place leads the message, as
// in "comment[3].user.team: team_id should be of type s".
void expectKeys(const QJsonObject &object, const std::vector<KeyType> &keys, const std::string &where)
{
    for (const KeyType &key : keys) {
        const QJsonValue value = object.value(QLatin1String(key.key));
        EXPECT_TRUE(hasType(value, key.type)) << where << ": " << key.key << " should be of type " << key.type;
    }
}

class ProtocolConformanceTest : public ::testing::TestWithParam<TaskCase>
{
protected:
    // Runs before each row, so every row talks to a server of its own, which ends with the
    // fixture.
    void SetUp() override { server = SampleSeason::startServer(); }
    std::unique_ptr<KaldoServer> server;
};

// Works from the outside in: status, envelope, payload size, then each element and its inner
// objects. ASSERT stands where the lines after it would mean nothing; EXPECT elsewhere gathers all
// failures of the row.
TEST_P(ProtocolConformanceTest, ReplyHasEnvelopePayloadAndValueTypes)
{
    const TaskCase &c = GetParam();
    const HttpTestReply reply = HttpTestClient::post(server->port(), SampleSeason::body(c.task));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("Content-Type"), "application/json; charset=utf-8");
    const QJsonObject object = SampleSeason::json(reply.body);

    // The type is asserted first because toInt() turns a text "1" into 0, and the next line would
    // then report a wrong number rather than a wrong type.
    ASSERT_TRUE(object.value(QStringLiteral("query")).isDouble()) << reply.body.toStdString();
    EXPECT_EQ(object.value(QStringLiteral("query")).toInt(), c.query) << reply.body.toStdString();
    // Compares presence with the flag, so an auth the row does not announce fails whatever its
    // value.
    EXPECT_EQ(object.contains(QStringLiteral("auth")), c.carriesAuth);
    if (c.carriesAuth) {
        // Compared as a JSON value, so "1" or true does not pass for the number 1.
        EXPECT_EQ(object.value(QStringLiteral("auth")), QJsonValue(1));
    }
    if (!c.payloadKey)
        return;

    // toArray() gives an empty array for a missing key or another type, and the size check then
    // stops the test.
    const QJsonArray payload = object.value(QLatin1String(c.payloadKey)).toArray();
    ASSERT_GE(payload.size(), c.minElements) << c.payloadKey;
    // One counter for each nested entry, under the same index as in c.nested.
    std::vector<int> carriers(c.nested.size(), 0);
    for (qsizetype i = 0; i < payload.size(); ++i) {
        // An element that is not an object becomes an empty one, and each listed key is then
        // reported as missing.
        const QJsonObject element = payload.at(i).toObject();
        const std::string where = std::string(c.payloadKey) + "[" + std::to_string(i) + "]";
        expectKeys(element, c.elementKeys, where);
        for (size_t n = 0; n < c.nested.size(); ++n) {
            const Nested &nested = c.nested.at(n);
            const std::optional<QJsonObject> inner = objectAt(element, nested.path);
            // Fails only when the object is missing and always is set; an optional one that is
            // missing is skipped below.
            EXPECT_TRUE(inner || !nested.always) << where << "." << nested.path << " should be an object";
            if (!inner)
                continue;
            ++carriers[n];
            expectKeys(*inner, nested.keys, where + "." + nested.path);
        }
    }
    // Catches what the loop lets through: an optional object that no element has. One player among
    // three events counts 1 and passes, 0 fails.
    for (size_t n = 0; n < c.nested.size(); ++n)
        EXPECT_GT(carriers[n], 0) << "no element carries " << c.nested.at(n).path;
}

INSTANTIATE_TEST_SUITE_P(EveryTask, ProtocolConformanceTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<TaskCase> &info) { return std::string(info.param.name); });

} // namespace
