#pragma once

#include "SeasonRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>

class Season;
class SeasonJson;

// The comment boards, one per match and club. Each board starts with
// comments generated from comments.json, which appear one by one after the
// kick-off; comments posted during the run are kept in memory.
class CommentBoard
{
public:
    // The answers of a post, as the `query` values.
    enum Post { Posted = 1, PostedReply = 2, Refused = 0, MatchNotStarted = -2, PersonalInfoMissing = -3 };
    static constexpr int maxLength = 511;

    CommentBoard(const Season &season, const SeasonJson &json);

    // At most `rows` comments older than the one with the id `offset` (newest
    // first; an empty offset starts at the newest). False when the offset is
    // no comment of the board.
    bool page(const Fixture &fixture, const Club &club, int rows, const QString &offset, qint64 nowSecs, QJsonArray *comments) const;
    // `author` is the poster's user object (username, country_code, team).
    Post post(const Fixture &fixture, const Club &club, const QJsonObject &author, const QString &text, const QString &replyTo,
              bool matchStarted, qint64 nowSecs, QString *commentId);
    bool complain(const Fixture &fixture, const Club &club, const QString &commentId, qint64 nowSecs);
    int complaints(const QString &commentId) const { return m_complaints.value(commentId); }

    static constexpr int seededPerBoard = 20;
    static constexpr int seededIntervalSecs = 240;

private:
    QList<QJsonObject> comments(const Fixture &fixture, const Club &club, qint64 nowSecs) const;
    static QString boardKey(const Fixture &fixture, const Club &club);

    const Season &m_season;
    const SeasonJson &m_json;
    QHash<QString, QList<QJsonObject>> m_posted;
    QHash<QString, int> m_complaints;
    int m_nextId = 900000001;
};
