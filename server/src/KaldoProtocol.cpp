/*
 * Turns a form-encoded request into a JSON reply. handleBody checks the size and parses, handle
 * picks the method for "task" from a table, and that method's result passes through the season's
 * translation on its way out. Task methods take their arguments as texts from the form and report
 * a bad one in the reply, not by an exception or status code. They are const, yet some change the
 * accounts and comment boards, which are held by reference and must outlive this object.
 */
#include "KaldoProtocol.h"

#include "Accounts.h"
#include "CommentBoard.h"
#include "MatchEngine.h"
#include "MatchFeed.h"
#include "Season.h"
#include "SeasonJson.h"
#include "ServerClock.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QString queryKey = QStringLiteral("query");
const QString authKey = QStringLiteral("auth");

// The shape of a failed request: "query" 0 and the reason. The HTTP status is chosen separately by
// the caller.
QJsonObject refusal(const QString &why)
{
    return QJsonObject{{queryKey, 0}, {QStringLiteral("error"), why}};
}

// The payload is an array even for a single item, so callers wrap one object in braces.
QJsonObject success(const QString &payloadKey, const QJsonArray &payload)
{
    return QJsonObject{{queryKey, 1}, {payloadKey, payload}};
}

// Marks the device as accepted. Together with a refusal this gives "auth" 1 and "query" 0: the
// sign-in was good, the request was not.
QJsonObject signedInReply(QJsonObject reply)
{
    reply.insert(authKey, 1);
    return reply;
}

QJsonObject authRefusal()
{
    return QJsonObject{{authKey, 0}, {queryKey, 0}, {QStringLiteral("error"), QStringLiteral("this device and password are not signed in")}};
}

// The value comes from the request, so no more than 40 characters of it are echoed into an error
// text.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + value.left(40) + QLatin1Char('"');
}

} // namespace

KaldoProtocol::KaldoProtocol(const Season &season, const MatchEngine &engine, const SeasonJson &json, const MatchFeed &feed,
                             Accounts &accounts, CommentBoard &comments, const ServerClock &clock)
    : m_season(season), m_engine(engine), m_json(json), m_feed(feed), m_accounts(accounts), m_comments(comments), m_clock(clock)
{
    // Wraps a member function into a callable that takes just the form. It captures `this`, so the
    // table's entries stay tied to this very object and a copied table would still call into it.
    const auto bind = [this](QJsonObject (KaldoProtocol::*method)(const FormBody &) const) {
        return [this, method](const FormBody &form) { return (this->*method)(form); };
    };
    // Task names must match exactly, including case. A new task method can be reached only after
    // it gets an entry here.
    m_tasks = {
        {QStringLiteral("getTeam"), bind(&KaldoProtocol::getTeam)},
        {QStringLiteral("getFixtures"), bind(&KaldoProtocol::getFixtures)},
        {QStringLiteral("getPlayer"), bind(&KaldoProtocol::getPlayer)},
        {QStringLiteral("getPlayerGoals"), bind(&KaldoProtocol::getPlayerGoals)},
        {QStringLiteral("getLiveScore"), bind(&KaldoProtocol::getLiveScore)},
        {QStringLiteral("getLiveScoreText"), bind(&KaldoProtocol::getLiveScoreText)},
        {QStringLiteral("getTVSchedule"), bind(&KaldoProtocol::getTVSchedule)},
        {QStringLiteral("getSatellites"), bind(&KaldoProtocol::getSatellites)},
        {QStringLiteral("getComment"), bind(&KaldoProtocol::getComment)},
        {QStringLiteral("addComment"), bind(&KaldoProtocol::addComment)},
        {QStringLiteral("updateComment"), bind(&KaldoProtocol::updateComment)},
        {QStringLiteral("getUser"), bind(&KaldoProtocol::getUser)},
        {QStringLiteral("updateUser"), bind(&KaldoProtocol::updateUser)},
        {QStringLiteral("deleteUserInfo"), bind(&KaldoProtocol::deleteUserInfo)},
        {QStringLiteral("getCountry"), bind(&KaldoProtocol::getCountry)},
        {QStringLiteral("getLang"), bind(&KaldoProtocol::getLang)},
        {QStringLiteral("updatePushTeam"), bind(&KaldoProtocol::updatePushTeam)},
    };
}

ProtocolReply KaldoProtocol::bodyTooLarge()
{
    return {413, refusal(QStringLiteral("the body is larger than %1 bytes").arg(maxBodyBytes))};
}

// The size is checked before parsing, so an oversized body costs no decoding; a body of exactly
// maxBodyBytes still passes. An unreadable form is answered with 400.
ProtocolReply KaldoProtocol::handleBody(const QByteArray &body) const
{
    if (body.size() > maxBodyBytes)
        return bodyTooLarge();
    QString error;
    const std::optional<FormBody> form = FormBody::parse(body, &error);
    if (!form)
        return {400, refusal(QStringLiteral("the body is not a form: ") + error)};
    return handle(*form);
}

// Once the form could be read the status is 200, even for a refusal; the client has to look at
// "query" to see how the request went.
ProtocolReply KaldoProtocol::handle(const FormBody &form) const
{
    const QString task = form.value(QStringLiteral("task"));
    // A missing task and an empty one end up here alike, since value() gives an empty text for
    // both.
    if (task.isEmpty())
        return {200, refusal(QStringLiteral("no task"))};
    const auto it = m_tasks.constFind(task);
    if (it == m_tasks.cend())
        return {200, refusal(QStringLiteral("unknown task ") + quoted(task))};
    // "de", "de-de" and "de_DE" all ask for German; no or an unknown language gives English.
    const QString lang = form.value(QStringLiteral("lang")).toLower().section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
    // Translating here, on the finished reply, spares the task methods from dealing with the
    // language. The two refusals above return earlier and stay as written.
    return {200, m_season.translated((*it)(form), lang)};
}

// Checks against an existing account and changes nothing, unlike the sign-in in getUser, which may
// add one. Tasks that rely on this therefore need an earlier getUser, or an account loaded at the
// start, for the device.
bool KaldoProtocol::signedIn(const FormBody &form) const
{
    return m_accounts.authenticate(form.value(QStringLiteral("udid")), form.value(QStringLiteral("pass")));
}

// Answers one of three questions: "id" gives a single club, otherwise "rank" gives the table, and
// with neither the reply lists the season's clubs. When both are sent, "id" wins.
QJsonObject KaldoProtocol::getTeam(const FormBody &form) const
{
    if (form.contains(QStringLiteral("id"))) {
        const Club *club = m_season.club(form.value(QStringLiteral("id")));
        if (!club)
            return refusal(QStringLiteral("unknown club ") + quoted(form.value(QStringLiteral("id"))));
        return success(QStringLiteral("team"), {m_json.club(*club)});
    }
    if (form.contains(QStringLiteral("rank"))) {
        if (form.value(QStringLiteral("rank")) != QLatin1String("1"))
            return refusal(QStringLiteral("rank must be 1"));
        // The standings take the current time, so the same request can give another table later
        // on.
        return success(QStringLiteral("team"), m_json.standings(m_clock.nowSecs()));
    }
    QJsonArray clubs;
    for (const Club &club : m_season.clubs())
        clubs.append(m_json.club(club));
    return success(QStringLiteral("team"), clubs);
}

// Looks for "id" first, then "tid", then "week", and ignores the later ones when an earlier one is
// present. Statistics are given for a single match only, so stats=1 without an id is refused
// before a list is built.
QJsonObject KaldoProtocol::getFixtures(const FormBody &form) const
{
    const bool stats = form.value(QStringLiteral("stats")) == QLatin1String("1");
    if (form.contains(QStringLiteral("id"))) {
        return forFixture(form, QStringLiteral("id"), [this, stats](const Fixture &fixture, qint64 now) {
            return success(QStringLiteral("fixtures"), {stats ? m_json.fixtureWithStats(fixture, now) : m_json.fixture(fixture, now)});
        });
    }
    if (stats)
        return refusal(QStringLiteral("stats=1 needs the match id"));
    QList<const Fixture *> fixtures;
    if (form.contains(QStringLiteral("tid"))) {
        const Club *club = m_season.club(form.value(QStringLiteral("tid")));
        if (!club)
            return refusal(QStringLiteral("unknown club ") + quoted(form.value(QStringLiteral("tid"))));
        fixtures = m_season.clubFixtures(club->index);
    } else if (form.contains(QStringLiteral("week"))) {
        bool ok = false;
        const int week = form.value(QStringLiteral("week")).toInt(&ok);
        // Weeks count from 1 and weekCount() itself is allowed. The `ok` flag rejects texts that
        // are not whole numbers.
        if (!ok || week < 1 || week > m_season.weekCount())
            return refusal(QStringLiteral("week must be 1 to %1").arg(m_season.weekCount()));
        fixtures = m_season.week(week);
    } else {
        return refusal(QStringLiteral("getFixtures needs week, tid or id"));
    }
    // Read once for the whole list, so that its matches are described at the same moment.
    const qint64 now = m_clock.nowSecs();
    QJsonArray result;
    for (const Fixture *fixture : fixtures)
        result.append(m_json.fixture(*fixture, now));
    return success(QStringLiteral("fixtures"), result);
}

// With "pid" the club is optional and serves as a cross-check; without it "tid" is required and
// the reply is that club's squad.
QJsonObject KaldoProtocol::getPlayer(const FormBody &form) const
{
    const QString teamId = form.value(QStringLiteral("tid"));
    if (form.contains(QStringLiteral("pid"))) {
        const SquadPlayer *player = m_season.player(form.value(QStringLiteral("pid")));
        // A player who exists but belongs to another club than the given "tid" is reported as
        // unknown. clubIndex is the player's position in clubs().
        if (!player || (!teamId.isEmpty() && m_season.clubs().at(player->clubIndex).id != teamId))
            return refusal(QStringLiteral("unknown player ") + quoted(form.value(QStringLiteral("pid"))));
        const bool bio = form.value(QStringLiteral("bio")) == QLatin1String("1");
        const bool stats = form.value(QStringLiteral("stats")) == QLatin1String("1");
        return success(QStringLiteral("player"), {m_json.player(*player, bio, stats, m_clock.nowSecs())});
    }
    const Club *club = m_season.club(teamId);
    if (!club)
        return refusal(QStringLiteral("unknown club ") + quoted(teamId));
    QJsonArray squad;
    // A squad list leaves out bio and stats whatever the form asks for; they come with a request
    // for a single player.
    for (const SquadPlayer *player : m_season.squad(club->index))
        squad.append(m_json.player(*player, false, false, 0));
    return success(QStringLiteral("player"), squad);
}

QJsonObject KaldoProtocol::getPlayerGoals(const FormBody &form) const
{
    const SquadPlayer *player = m_season.player(form.value(QStringLiteral("id")));
    if (!player)
        return refusal(QStringLiteral("unknown player ") + quoted(form.value(QStringLiteral("id"))));
    return success(QStringLiteral("goals"), m_feed.goals(*player, m_clock.nowSecs()));
}

// Shared start of the tasks about one match. `answer` runs only when the fixture was found, so it
// gets a valid reference along with the current time. The key is a parameter because some tasks
// send the match as "id" and others as "fid".
QJsonObject KaldoProtocol::forFixture(const FormBody &form, const QString &idKey,
                                      const std::function<QJsonObject(const Fixture &, qint64)> &answer) const
{
    const Fixture *fixture = m_season.fixture(form.value(idKey));
    if (!fixture)
        return refusal(QStringLiteral("unknown match ") + quoted(form.value(idKey)));
    return answer(*fixture, m_clock.nowSecs());
}

QJsonObject KaldoProtocol::getLiveScore(const FormBody &form) const
{
    return forFixture(form, QStringLiteral("fid"), [this](const Fixture &fixture, qint64 now) {
        return success(QStringLiteral("match"), m_feed.liveEvents(fixture, now));
    });
}

QJsonObject KaldoProtocol::getLiveScoreText(const FormBody &form) const
{
    return forFixture(form, QStringLiteral("fid"), [this](const Fixture &fixture, qint64 now) {
        return success(QStringLiteral("match"), m_feed.commentary(fixture, now));
    });
}

QJsonObject KaldoProtocol::getTVSchedule(const FormBody &form) const
{
    // The channels do not depend on the time, but the lambda must still take it to fit
    // forFixture's signature.
    return forFixture(form, QStringLiteral("id"), [this](const Fixture &fixture, qint64) {
        return success(QStringLiteral("channels"), m_feed.channels(fixture));
    });
}

QJsonObject KaldoProtocol::getSatellites(const FormBody &form) const
{
    const QJsonObject channel = m_feed.channel(form.value(QStringLiteral("alias")));
    // An empty object stands for an unknown alias; a channel that is known but has no satellites
    // gives a successful reply with an empty array.
    if (channel.isEmpty())
        return refusal(QStringLiteral("unknown channel ") + quoted(form.value(QStringLiteral("alias"))));
    return success(QStringLiteral("satellites"), channel.value(QStringLiteral("satellites")).toArray());
}

// Gives both pointers or neither, so callers need to test just the fixture before using the two.
QPair<const Fixture *, const Club *> KaldoProtocol::board(const FormBody &form) const
{
    const Fixture *fixture = m_season.fixture(form.value(QStringLiteral("fid")));
    const Club *club = m_season.club(form.value(QStringLiteral("tid")));
    if (!fixture || !club)
        return {nullptr, nullptr};
    return {fixture, club};
}

QJsonObject KaldoProtocol::getComment(const FormBody &form) const
{
    const auto [fixture, club] = board(form);
    if (!fixture)
        return refusal(QStringLiteral("unknown match or club"));
    bool ok = false;
    // Zero, negative and non-numeric counts are refused, while large ones are quietly cut:
    // rows=200 returns at most 50. The client gets the rest by sending the last comment_id it
    // received as "offset".
    const int rows = form.value(QStringLiteral("rows")).toInt(&ok);
    if (!ok || rows < 1)
        return refusal(QStringLiteral("rows must be a positive number"));
    QJsonArray comments;
    if (!m_comments.page(*fixture, *club, std::min(rows, 50), form.value(QStringLiteral("offset")), m_clock.nowSecs(), &comments))
        return refusal(QStringLiteral("unknown offset comment ") + quoted(form.value(QStringLiteral("offset"))));
    return success(QStringLiteral("comment"), comments);
}

// Checks the sign-in first, so a device that is not signed in learns nothing about the match. The
// replies after that carry "auth" 1, whatever becomes of the comment.
QJsonObject KaldoProtocol::addComment(const FormBody &form) const
{
    if (!signedIn(form))
        return authRefusal();
    const auto [fixture, club] = board(form);
    if (!fixture)
        return signedInReply(refusal(QStringLiteral("unknown match or club")));
    const qint64 now = m_clock.nowSecs();
    // Uses userObject and not the stored fields, because country_code and "team" exist only in the
    // resolved form.
    const QJsonObject user = userObject(form.value(QStringLiteral("udid")));
    QJsonObject author;
    // The author is shown with the comment to whoever reads the board, so just these three keys
    // are copied; email, phone and the rest of the account stay out.
    for (const char *key : {"user_id", "username", "country_code"})
        author.insert(QLatin1String(key), user.value(QLatin1String(key)));
    // Swaps the full club for its brief form. The dereference rests on userObject adding "team"
    // only for a club the season knows, with that club's id under "team_id".
    if (user.contains(QStringLiteral("team")))
        author.insert(QStringLiteral("team"), m_json.clubBrief(*m_season.club(user.value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString())));
    QString commentId;
    const bool started = m_engine.state(*fixture, now).phase != MatchPhase::NotStarted;
    const CommentBoard::Post result = m_comments.post(*fixture, *club, author, form.value(QStringLiteral("comment")),
                                                      form.value(QStringLiteral("pid")), started, now, &commentId);
    // "query" carries the board's answer as its number: 1 for a comment, 2 for a reply, 0, -2 or
    // -3 when nothing was stored. Changing the values of CommentBoard::Post would change the
    // protocol.
    QJsonObject reply{{authKey, 1}, {queryKey, int(result)}};
    // The id is still empty when the board turned the comment down.
    if (!commentId.isEmpty())
        reply.insert(QStringLiteral("comment_id"), commentId);
    // Only a refused text or reply target is explained in words; the other failures are told by
    // their number.
    if (result == CommentBoard::Refused)
        reply.insert(QStringLiteral("error"), QStringLiteral("the comment must be 1 to %1 characters, the answered comment known").arg(CommentBoard::maxLength));
    return reply;
}

// The one change this task makes is to count a complaint about a comment. The comment itself keeps
// its text and place.
QJsonObject KaldoProtocol::updateComment(const FormBody &form) const
{
    if (!signedIn(form))
        return authRefusal();
    const auto [fixture, club] = board(form);
    if (!fixture)
        return signedInReply(refusal(QStringLiteral("unknown match or club")));
    if (form.value(QStringLiteral("field")) != QLatin1String("violation") || form.value(QStringLiteral("value")) != QLatin1String("1"))
        return signedInReply(refusal(QStringLiteral("only field=violation with value=1 can be set")));
    if (!m_comments.complain(*fixture, *club, form.value(QStringLiteral("id")), m_clock.nowSecs()))
        return signedInReply(refusal(QStringLiteral("unknown comment ") + quoted(form.value(QStringLiteral("id")))));
    return QJsonObject{{authKey, 1}, {queryKey, 1}};
}

// Builds the user as the client sees it from the stored ids: club ids are replaced by club objects
// and the country's name and code are added beside its id. It works on a copy, so the stored
// account is not touched.
QJsonObject KaldoProtocol::userObject(const QString &udid) const
{
    QJsonObject fields = m_accounts.fields(udid);
    // The push settings are taken out, changed and put back at the end under the same key. Their
    // team_id is separate from the account's own, so the two clubs can differ.
    QJsonObject push = fields.take(QStringLiteral("push_team")).toObject();
    const QString teamId = fields.take(QStringLiteral("team_id")).toString();
    const QJsonObject country = m_season.country(fields.value(QStringLiteral("country_id")).toString());
    // With no country set, or an unknown one, both keys are still present with empty texts.
    fields.insert(QStringLiteral("country_name"), country.value(QStringLiteral("country_name")).toString());
    fields.insert(QStringLiteral("country_code"), country.value(QStringLiteral("country_code")).toString());
    // An empty or unknown club id leaves "team" out altogether, which addComment tests for.
    if (const Club *club = m_season.club(teamId))
        fields.insert(QStringLiteral("team"), m_json.club(*club));
    if (const Club *club = m_season.club(push.take(QStringLiteral("team_id")).toString()))
        push.insert(QStringLiteral("team"), m_json.club(*club));
    fields.insert(QStringLiteral("push_team"), push);
    return fields;
}

// The sign-in task, and the only one that may open an account or join a device to one. After
// signIn succeeds the device has a record, so userObject has fields to work on.
QJsonObject KaldoProtocol::getUser(const FormBody &form) const
{
    const QString udid = form.value(QStringLiteral("udid"));
    if (!m_accounts.signIn(udid, form.value(QStringLiteral("pass")), m_clock.nowSecs()))
        return authRefusal();
    return signedInReply(success(QStringLiteral("user"), {userObject(udid)}));
}

// "query" is the number of the Accounts::Update value: 1 when stored, -2 for a refused field or
// value, -4 when the club was changed within the last day. Both failures get a text as well.
QJsonObject KaldoProtocol::updateUser(const FormBody &form) const
{
    if (!signedIn(form))
        return authRefusal();
    const Accounts::Update result = m_accounts.updateField(form.value(QStringLiteral("udid")), form.value(QStringLiteral("field")),
                                                           form.value(QStringLiteral("value")), m_clock.nowSecs());
    QJsonObject reply{{authKey, 1}, {queryKey, int(result)}};
    if (result == Accounts::RefusedData)
        reply.insert(QStringLiteral("error"), QString(QStringLiteral("the value is not accepted for ") + quoted(form.value(QStringLiteral("field")))));
    else if (result == Accounts::ClubChangedRecently)
        reply.insert(QStringLiteral("error"), QStringLiteral("the club was changed less than 24 hours ago"));
    return reply;
}

QJsonObject KaldoProtocol::deleteUserInfo(const FormBody &form) const
{
    if (!m_accounts.remove(form.value(QStringLiteral("udid"))))
        return refusal(QStringLiteral("this device has no account"));
    return QJsonObject{{queryKey, 1}};
}

// The form is not needed, as the list is the same for each request; handle still reads the
// language from it for the translation.
QJsonObject KaldoProtocol::getCountry(const FormBody &) const
{
    return success(QStringLiteral("country"), m_season.countries());
}

QJsonObject KaldoProtocol::getLang(const FormBody &) const
{
    return success(QStringLiteral("language"), m_season.languages());
}

// Changes one switch, or the club the notifications are about, per request. No time is passed
// along, because push settings have no waiting period as the user's own club has.
QJsonObject KaldoProtocol::updatePushTeam(const FormBody &form) const
{
    if (!signedIn(form))
        return authRefusal();
    const Accounts::Update result = m_accounts.updatePush(form.value(QStringLiteral("udid")), form.value(QStringLiteral("field")),
                                                          form.value(QStringLiteral("value")));
    QJsonObject reply{{authKey, 1}, {queryKey, int(result)}};
    // An unknown setting, a bad value and an unknown club share this one text; "query" is -2 for
    // them.
    if (result != Accounts::Updated)
        reply.insert(QStringLiteral("error"), QStringLiteral("the push setting is not accepted"));
    return reply;
}
