// The comment boards through the protocol: pages, posts with their refusal
// codes, replies and complaints.
#include "SampleSeason.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class CommentBoardTest : public ::testing::Test
{
protected:
    // With an empty offset the page starts at the newest comment; otherwise the offset is the id
    // of the last comment already shown. A reply without a "comment" array gives an empty result,
    // so a refused request looks the same here as an empty board.
    QJsonArray page(const QByteArray &fid, const QByteArray &tid, int rows, const QByteArray &offset = {})
    {
        return sample.ask("&task=getComment&fid=" + fid + "&tid=" + tid + "&rows=" + QByteArray::number(rows) + "&offset=" + offset)
            .value(QStringLiteral("comment"))
            .toArray();
    }
    // Gives an empty string when the value is no comment, for instance the first entry of an empty
    // page.
    static QString id(const QJsonValue &comment) { return comment.toObject().value(QStringLiteral("comment_id")).toString(); }
    SampleBackend sample;
};

TEST_F(CommentBoardTest, PagesGoFromNewestToOlderByOffset)
{
    // The board holds 20 comments at this time, so pages of 15 split it into 15 and 5.
    const QJsonArray first = page(SampleSeason::finishedMatch, "1", 15);
    ASSERT_EQ(first.size(), 15);
    const QJsonArray second = page(SampleSeason::finishedMatch, "1", 15, id(first.last()).toUtf8());
    ASSERT_EQ(second.size(), 5);

    QStringList dates;
    for (const QJsonArray &part : {first, second}) {
        for (const QJsonValue &comment : part)
            dates.append(comment.toObject().value(QStringLiteral("cdate")).toString());
    }
    // The dates are compared as text, which matches their order in time only while cdate runs from
    // year down to second in fixed width. Sorting both pages as one list also checks the seam
    // between them.
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(dates, sorted);
    // An offset that names no comment of the board is answered with 0, not with the first page
    // again.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=getComment&fid=12401&tid=1&rows=15&offset=42")), 0);
}

TEST_F(CommentBoardTest, SeededCommentsAppearAfterKickOff)
{
    EXPECT_TRUE(page(SampleSeason::futureMatch, "1", 15).isEmpty());
    // The 50 rows must stay above the number of comments on the board: a page that is already full
    // could not grow after the clock moves.
    const qsizetype early = page(SampleSeason::liveMatch, "1", 50).size();
    sample.backend.clock().advance(10 * 60);
    EXPECT_GT(page(SampleSeason::liveMatch, "1", 50).size(), early);
}

TEST_F(CommentBoardTest, PostedCommentLeadsTheBoardWithItsAuthor)
{
    // The text is "Grüße & thanks" with its umlaut, sharp s and ampersand escaped; an ampersand
    // taken as a separator would cut the comment after the space.
    const QJsonObject reply = sample.ask("&task=addComment&fid=12401&tid=1&comment=Gr%C3%BC%C3%9Fe%20%26%20thanks");
    EXPECT_EQ(SampleBackend::auth(reply), 1);
    EXPECT_EQ(SampleBackend::query(reply), 1);
    // One row is enough, since the newest comment comes first. Its id must be the one the post was
    // answered with.
    const QJsonObject top = page(SampleSeason::finishedMatch, "1", 1).first().toObject();
    EXPECT_EQ(top.value(QStringLiteral("comment")).toString(), QStringLiteral("Grüße & thanks"));
    EXPECT_EQ(top.value(QStringLiteral("comment_id")).toString(), reply.value(QStringLiteral("comment_id")).toString());
    const QJsonObject author = top.value(QStringLiteral("user")).toObject();
    EXPECT_EQ(author.value(QStringLiteral("username")).toString(), QStringLiteral("Harbour Fan"));
    EXPECT_EQ(author.value(QStringLiteral("country_code")).toString(), QStringLiteral("NM"));
    EXPECT_EQ(author.value(QStringLiteral("team")).toObject().value(QStringLiteral("team_alias")).toString(), QStringLiteral("arnsholm"));
    // Another club's board of the same match is another board.
    EXPECT_NE(id(page(SampleSeason::finishedMatch, "12", 1).first()), top.value(QStringLiteral("comment_id")).toString());
}

TEST_F(CommentBoardTest, ShortTextOfALongCommentKeepsWholeCharacters)
{
    // 56 letters, then a character of two UTF-16 units across the cut at 57.
    const QByteArray text = QByteArray(56, 'a') + "%F0%9F%98%80" + QByteArray(10, 'b');
    // The four escaped bytes are one character in UTF-8 but two units in a QString, so the comment
    // has 56 + 2 + 10 = 68 units.
    ASSERT_EQ(SampleBackend::query(sample.ask("&task=addComment&fid=12401&tid=1&comment=" + text)), 1);
    const QJsonObject top = page(SampleSeason::finishedMatch, "1", 1).first().toObject();
    EXPECT_EQ(top.value(QStringLiteral("comment")).toString().size(), 68);
    // A cut at 57 units would keep half of the pair. The short text drops the whole character
    // instead and ends after the 56 letters, followed by the dots.
    EXPECT_EQ(top.value(QStringLiteral("comment_s")).toString(), QString(56, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(top.value(QStringLiteral("title")).toString(), top.value(QStringLiteral("comment_s")).toString());
}

TEST_F(CommentBoardTest, PostRefusalsCarryTheirCodes)
{
    // A plain post answers 1 and a reply to a known comment 2. Refusals are -2 before the match
    // starts, -3 for an account without a nickname and 0 for the rest. The pair of 512 and 511
    // letters marks the limit: 511 is the longest text accepted. A lone space counts as empty.
    const struct { const char *name; QByteArray task; const char *udid; QByteArray pass; int query; } cases[] = {
        {"match not started", "&task=addComment&fid=12405&tid=1&comment=Soon", SampleSeason::udid, SampleSeason::password, -2},
        {"no nickname", "&task=addComment&fid=12401&tid=1&comment=Hi", SampleSeason::bareUdid, SampleSeason::barePassword, -3},
        {"empty text", "&task=addComment&fid=12401&tid=1&comment=%20", SampleSeason::udid, SampleSeason::password, 0},
        {"too long", "&task=addComment&fid=12401&tid=1&comment=" + QByteArray(512, 'x'), SampleSeason::udid, SampleSeason::password, 0},
        {"longest", "&task=addComment&fid=12401&tid=1&comment=" + QByteArray(511, 'x'), SampleSeason::udid, SampleSeason::password, 1},
        {"reply to unknown", "&task=addComment&fid=12401&tid=1&comment=Hi&pid=1", SampleSeason::udid, SampleSeason::password, 0},
        {"reply", "&task=addComment&fid=12401&tid=1&comment=Hi&pid=124010101", SampleSeason::udid, SampleSeason::password, 2},
        {"unknown match", "&task=addComment&fid=1&tid=1&comment=Hi", SampleSeason::udid, SampleSeason::password, 0},
    };
    for (const auto &c : cases) {
        const QJsonObject reply = sample.ask(c.task, c.udid, c.pass);
        // The sign-in is right in each case, so auth stays 1 and the refusal is told by query
        // alone.
        EXPECT_EQ(SampleBackend::auth(reply), 1) << c.name;
        EXPECT_EQ(SampleBackend::query(reply), c.query) << c.name;
    }
}

TEST_F(CommentBoardTest, ComplaintsAreCountedForKnownComments)
{
    const QByteArray task = "&task=updateComment&fid=12401&tid=1&id=124010101&field=violation&value=1";
    // Two complaints from the same device both count, giving 2 below; there is no check for
    // repeats.
    EXPECT_EQ(SampleBackend::query(sample.ask(task)), 1);
    EXPECT_EQ(SampleBackend::query(sample.ask(task)), 1);
    EXPECT_EQ(sample.backend.comments().complaints(QStringLiteral("124010101")), 2);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateComment&fid=12401&tid=1&id=5&field=violation&value=1")), 0);
    // Only the complaint field is open here: an attempt to change the comment's text is answered
    // with 0.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateComment&fid=12401&tid=1&id=124010101&field=comment&value=x")), 0);
}

} // namespace
