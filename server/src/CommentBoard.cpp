/*
 * Rebuilds a board's list on each call: comments drawn from the season's data up to the given
 * time, plus those posted during the run, sorted newest first. Paging, reply checks and complaints
 * look ids up in that same list, so they agree on which comments exist at a given moment. Just the
 * posted comments and the complaint counts are stored; the generated ones are computed again from
 * the fixture and club.
 */
#include "CommentBoard.h"

#include "Season.h"
#include "SeasonJson.h"
#include "SeededRandom.h"

#include <algorithm>

namespace {

// A text of 60 units is kept whole; one of 61 becomes 57 units and three dots, so the short form
// never exceeds 60.
QJsonObject makeComment(const QString &id, qint64 cdate, const QString &text, const QJsonObject &author)
{
    // The short text never ends in half of a character written with two UTF-16 units.
    qsizetype cut = 57;
    // Index 56 holds the last unit kept. If it is the first half of a pair, the cut moves to 56
    // and the half is dropped.
    if (text.size() > cut && text.at(cut - 1).isHighSurrogate())
        --cut;
    const QString shortText = text.size() > 60 ? text.left(cut) + QStringLiteral("...") : text;
    return QJsonObject{
        {QStringLiteral("comment_id"), id},
        {QStringLiteral("cdate"), QString::number(cdate)},
        {QStringLiteral("title"), shortText},
        {QStringLiteral("comment"), text},
        {QStringLiteral("comment_s"), shortText},
        {QStringLiteral("user"), author},
    };
}

qsizetype indexOfComment(const QList<QJsonObject> &comments, const QString &commentId)
{
    const auto it = std::find_if(comments.begin(), comments.end(), [&](const QJsonObject &c) {
        return c.value(QStringLiteral("comment_id")).toString() == commentId;
    });
    return it == comments.end() ? -1 : it - comments.begin();
}

} // namespace

CommentBoard::CommentBoard(const Season &season, const SeasonJson &json)
    : m_season(season), m_json(json)
{
}

// The slash keeps different id pairs apart: without it "1" with "23" and "12" with "3" would give
// the same key.
QString CommentBoard::boardKey(const Fixture &fixture, const Club &club)
{
    return fixture.id + QLatin1Char('/') + club.id;
}

QList<QJsonObject> CommentBoard::comments(const Fixture &fixture, const Club &club, qint64 nowSecs) const
{
    QList<QJsonObject> result;
    const QJsonArray authors = m_season.commentsData().value(QStringLiteral("authors")).toArray();
    const QJsonArray texts = m_season.commentsData().value(QStringLiteral("texts")).toArray();
    // The seed depends on the board alone, not on the time, so comments already shown stay the
    // same as more appear.
    SeededRandom random(QStringLiteral("board-") + boardKey(fixture, club));
    for (int i = 0; i < seededPerBoard && !authors.isEmpty() && !texts.isEmpty(); ++i) {
        // The first comment falls 240 seconds after the kick-off, the twentieth 4800 seconds (80
        // minutes) after it.
        const qint64 cdate = fixture.kickoff + qint64(i + 1) * seededIntervalSecs;
        // The author is drawn before the text. Swapping the two draws, or adding one between them,
        // would change the generated boards.
        const QJsonObject source = authors.at(random.range(0, int(authors.size()) - 1)).toObject();
        const QString text = texts.at(random.range(0, int(texts.size()) - 1)).toString();
        // Times rise with i, so the first comment still in the future ends the loop.
        if (cdate > nowSecs)
            break;
        QJsonObject author{{QStringLiteral("user_id"), source.value(QStringLiteral("user_id"))},
                           {QStringLiteral("username"), source.value(QStringLiteral("username"))},
                           {QStringLiteral("country_code"), source.value(QStringLiteral("country_code"))}};
        if (const Club *team = m_season.club(source.value(QStringLiteral("team_id")).toString()))
            author.insert(QStringLiteral("team"), m_json.clubBrief(*team));
        // The id joins the fixture id, the club id and the running number, the last two padded to
        // two digits: fixture "123", club "7" and i = 0 give "1230701". It is the same on each
        // call, so it can serve as an offset or reply target.
        result.append(makeComment(QStringLiteral("%1%2%3").arg(fixture.id).arg(club.id.toInt(), 2, 10, QLatin1Char('0')).arg(i + 1, 2, 10, QLatin1Char('0')),
                                  cdate, text, author));
    }
    result += m_posted.value(boardKey(fixture, club));
    std::stable_sort(result.begin(), result.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 ta = a.value(QStringLiteral("cdate")).toString().toLongLong();
        const qint64 tb = b.value(QStringLiteral("cdate")).toString().toLongLong();
        if (ta != tb)
            return ta > tb;
        // For equal times the higher id comes first. Ids are compared as numbers, since as texts
        // "9" would rank above "10".
        return a.value(QStringLiteral("comment_id")).toString().toLongLong() > b.value(QStringLiteral("comment_id")).toString().toLongLong();
    });
    return result;
}

// The page starts just after the offset comment. As the anchor is an id and not a position,
// comments arriving at the top do not shift the following pages. Rows are appended to `out`
// without clearing it, and an offset at the last comment gives true with no rows.
bool CommentBoard::page(const Fixture &fixture, const Club &club, int rows, const QString &offset, qint64 nowSecs, QJsonArray *out) const
{
    const QList<QJsonObject> all = comments(fixture, club, nowSecs);
    int start = 0;
    if (!offset.isEmpty()) {
        const qsizetype at = indexOfComment(all, offset);
        if (at < 0)
            return false;
        start = int(at) + 1;
    }
    for (int i = start; i < all.size() && i < start + rows; ++i)
        out->append(all.at(i));
    return true;
}

// The order of the checks decides which answer a post with several problems gets. Nothing is
// stored and `commentId` stays untouched unless the comment is accepted.
CommentBoard::Post CommentBoard::post(const Fixture &fixture, const Club &club, const QJsonObject &author, const QString &text,
                                      const QString &replyTo, bool matchStarted, qint64 nowSecs, QString *commentId)
{
    if (!matchStarted)
        return MatchNotStarted;
    if (author.value(QStringLiteral("username")).toString().trimmed().isEmpty())
        return PersonalInfoMissing;
    if (text.trimmed().isEmpty() || text.size() > maxLength)
        return Refused;
    // The answered comment must be on this board and already visible at this time.
    if (!replyTo.isEmpty() && indexOfComment(comments(fixture, club, nowSecs), replyTo) < 0)
        return Refused;
    const QString id = QString::number(m_nextId++);
    QJsonObject comment = makeComment(id, nowSecs, text, author);
    if (!replyTo.isEmpty())
        comment.insert(QStringLiteral("pid"), replyTo);
    // operator[] creates the board's list at its first post.
    m_posted[boardKey(fixture, club)].append(comment);
    if (commentId)
        *commentId = id;
    return replyTo.isEmpty() ? Posted : PostedReply;
}

// Counts are kept by comment id alone, and repeated complaints add up. An unknown id is not
// counted, so m_complaints gains no entry for it.
bool CommentBoard::complain(const Fixture &fixture, const Club &club, const QString &commentId, qint64 nowSecs)
{
    const bool known = indexOfComment(comments(fixture, club, nowSecs), commentId) >= 0;
    if (known)
        ++m_complaints[commentId];
    return known;
}
