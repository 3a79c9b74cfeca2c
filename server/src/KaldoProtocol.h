#pragma once

#include "FormBody.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <functional>

class Season;
struct Fixture;
struct Club;
class MatchEngine;
class SeasonJson;
class MatchFeed;
class Accounts;
class CommentBoard;
class ServerClock;

// One reply of the data server: an HTTP status and its JSON object.
struct ProtocolReply
{
    int status = 200;
    QJsonObject body;
};

// The data server's protocol without HTTP: a form in, a status and a JSON
// envelope (`query`, `auth` for the tasks that carry it, the payload key) out.
// Refusals are JSON too: `query` 0 with an "error" text, so the app's loaders
// see a refusal and the log says why. Not locked: one call at a time.
class KaldoProtocol
{
public:
    KaldoProtocol(const Season &season, const MatchEngine &engine, const SeasonJson &json, const MatchFeed &feed,
                  Accounts &accounts, CommentBoard &comments, const ServerClock &clock);

    // A raw body: refused with 413 above the limit and 400 when it is not a form.
    ProtocolReply handleBody(const QByteArray &body) const;
    ProtocolReply handle(const FormBody &form) const;

    static constexpr qsizetype maxBodyBytes = 64 * 1024;
    // The refusal of a body over maxBodyBytes.
    static ProtocolReply bodyTooLarge();

private:
    using Task = std::function<QJsonObject(const FormBody &)>;

    QJsonObject getTeam(const FormBody &form) const;
    QJsonObject getFixtures(const FormBody &form) const;
    QJsonObject getPlayer(const FormBody &form) const;
    QJsonObject getPlayerGoals(const FormBody &form) const;
    QJsonObject getLiveScore(const FormBody &form) const;
    QJsonObject getLiveScoreText(const FormBody &form) const;
    QJsonObject getTVSchedule(const FormBody &form) const;
    QJsonObject getSatellites(const FormBody &form) const;
    QJsonObject getComment(const FormBody &form) const;
    QJsonObject addComment(const FormBody &form) const;
    QJsonObject updateComment(const FormBody &form) const;
    QJsonObject getUser(const FormBody &form) const;
    QJsonObject updateUser(const FormBody &form) const;
    QJsonObject deleteUserInfo(const FormBody &form) const;
    QJsonObject getCountry(const FormBody &form) const;
    QJsonObject getLang(const FormBody &form) const;
    QJsonObject updatePushTeam(const FormBody &form) const;

    // Runs `answer` for the match named by the parameter `idKey`, or refuses an unknown one.
    QJsonObject forFixture(const FormBody &form, const QString &idKey,
                           const std::function<QJsonObject(const Fixture &, qint64 nowSecs)> &answer) const;
    // The match and club of a comment board, from "fid" and "tid"; both none when either is unknown.
    QPair<const Fixture *, const Club *> board(const FormBody &form) const;
    QJsonObject userObject(const QString &udid) const;
    bool signedIn(const FormBody &form) const;

    const Season &m_season;
    const MatchEngine &m_engine;
    const SeasonJson &m_json;
    const MatchFeed &m_feed;
    Accounts &m_accounts;
    CommentBoard &m_comments;
    const ServerClock &m_clock;
    QHash<QString, Task> m_tasks;
};
