// The comment page loader: the request it makes, and the comments, authors
// and clubs it builds from the reply.
#include "CommentFixture.h"

#include "account/User.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "match/chatLoader.h"

#include "support/QtPrinters.h"

#include <QJsonDocument>

namespace {

using chatLoaderTest = CommentFixture;

// Elements go in unchecked, so a test can place a plain text where the loader expects an object.
QByteArray page(const QVariantList &elements)
{
    return QJsonDocument::fromVariant(QVariantMap { { QStringLiteral("query"), 1 }, { QStringLiteral("comment"), elements } }).toJson();
}

TEST_F(chatLoaderTest, AsksForRowsAfterTheOffsetWithEveryValueEncoded)
{
    // In the last case both values contain "&" and "=". Encoded as %26 and %3D they stay inside
    // their own parameter; sent raw, "1&rows=99" would add a second rows parameter.
    const struct { const char *teamId; const char *offset; QString body; } cases[] = {
        { "1", "", pageBody() },
        { "1", "123010105", pageBody(QStringLiteral("1"), QStringLiteral("123010105")) },
        { "1&rows=99", "5&x=1", pageBody(QStringLiteral("1%26rows%3D99"), QStringLiteral("5%26x%3D1")) },
    };
    // One loader and one delegate serve all the cases, so events pile up and waitForEvents() is
    // given the running total, not 1 each time.
    chatLoader loader(&delegate);
    int count = 0;
    for (const auto &c : cases) {
        loader.loadChat(QString::fromLatin1(c.teamId), QString::fromLatin1(finishedMatchId), 15, QString::fromLatin1(c.offset));
        ASSERT_TRUE(delegate.waitForEvents(++count));
        EXPECT_EQ(taskBodies(QStringLiteral("getComment")).last(), c.body);
    }
}

TEST_F(chatLoaderTest, SampleBoardPagesComeNewestFirstWithTheirAuthors)
{
    chatLoader loader(&delegate);
    loader.loadChat(QStringLiteral("1"), QString::fromLatin1(finishedMatchId), 15, QString());
    ASSERT_TRUE(delegate.waitForEvents());
    // The number after the colon is how many comments were delivered, here a full page.
    ASSERT_EQ(delegate.events, QStringList { QStringLiteral("chatDidLoad:15") });
    const Comment &newest = *delegate.comments.first();
    EXPECT_FALSE(newest.comment_id.isEmpty());
    EXPECT_FALSE(newest.comment_s.isEmpty());
    // Compared as strings, which matches the board's own ordering of dates as text.
    EXPECT_GE(newest.cdate, delegate.comments.last()->cdate);
    ASSERT_TRUE(newest.user);
    EXPECT_FALSE(newest.user->username.isEmpty());

    // The offset is the identifier of the last comment received, not a row number. It is read from
    // the delegate before the reply brings the next page.
    loader.loadChat(QStringLiteral("1"), QString::fromLatin1(finishedMatchId), 15, delegate.comments.last()->comment_id);
    ASSERT_TRUE(delegate.waitForEvents(2));
    // The sample board has 20 comments, so 5 are left after the first 15.
    EXPECT_EQ(delegate.events.last(), QStringLiteral("chatDidLoad:5"));
}

TEST_F(chatLoaderTest, AuthorsGetTheirClubUnlessItIsMissingOrTheNullClub)
{
    QVariantMap noClub = commentElement(QStringLiteral("2"), QStringLiteral("1766150000"), QStringLiteral("b"), QString());
    QVariantMap nullClub = commentElement(QStringLiteral("3"), QStringLiteral("1766150000"));
    QVariantMap author = nullClub.value(QStringLiteral("user")).toMap();
    // A team_id of 100 stands for no club. The author is a nested map, so it is copied out,
    // changed and inserted again.
    author.insert(QStringLiteral("team"), QVariantMap { { QStringLiteral("team_id"), QStringLiteral("100") } });
    nullClub.insert(QStringLiteral("user"), author);
    QVariantMap noAuthor = commentElement(QStringLiteral("4"), QStringLiteral("1766150000"));
    noAuthor.remove(QStringLiteral("user"));
    replyTo(QStringLiteral("getComment"),
        page({ commentElement(QStringLiteral("1"), QStringLiteral("1766150000"), QStringLiteral("Short"), QStringLiteral("arnsholm"), QStringLiteral("NM")),
            noClub, nullClub, noAuthor }));

    chatLoader loader(&delegate);
    loader.loadChat(QStringLiteral("1"), QString::fromLatin1(finishedMatchId), 15, QString());
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_EQ(delegate.comments.size(), 4);
    const Comment &first = *delegate.comments.at(0);
    EXPECT_EQ(first.comment_id, QStringLiteral("1"));
    EXPECT_EQ(first.cdate, QStringLiteral("1766150000"));
    EXPECT_EQ(first.title, QStringLiteral("Short"));
    EXPECT_EQ(first.comment, QStringLiteral("The whole of comment 1"));
    EXPECT_EQ(first.comment_s, QStringLiteral("Short"));
    EXPECT_EQ(first.user->username, QStringLiteral("Author 1"));
    EXPECT_EQ(first.user->country_code, QStringLiteral("NM"));
    ASSERT_TRUE(first.user->team);
    EXPECT_EQ(first.user->team->team_alias, QStringLiteral("arnsholm"));
    // The second comment has no club and the third the null club. Both still have an author, only
    // without a team.
    EXPECT_FALSE(delegate.comments.at(1)->user->team);
    EXPECT_FALSE(delegate.comments.at(2)->user->team);
    // A comment without an author still has one, with nothing set.
    ASSERT_TRUE(delegate.comments.at(3)->user);
    EXPECT_EQ(delegate.comments.at(3)->user->username, QString());
}

TEST_F(chatLoaderTest, AnElementThatCannotBeBuiltEndsThePageWithWhatCameBefore)
{
    // The author is a text where an object belongs, which makes the whole element unusable.
    QVariantMap badAuthor = commentElement(QStringLiteral("3"), QStringLiteral("1766150000"));
    badAuthor.insert(QStringLiteral("user"), QStringLiteral("nobody"));
    // In the first case a good element follows the bad one and the count is still 1, so the loader
    // stops at the bad element and does not skip it.
    const struct { const char *name; QVariantList elements; int built; } cases[] = {
        { "text element", { commentElement(QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("x"), commentElement(QStringLiteral("5"), QStringLiteral("1")) }, 1 },
        { "author not an object", { commentElement(QStringLiteral("1"), QStringLiteral("2")), commentElement(QStringLiteral("2"), QStringLiteral("2")), badAuthor }, 2 },
    };
    chatLoader loader(&delegate);
    int count = 0;
    for (const auto &c : cases) {
        replyTo(QStringLiteral("getComment"), page(c.elements));
        loader.loadChat(QStringLiteral("1"), QString::fromLatin1(finishedMatchId), 15, QString());
        ASSERT_TRUE(delegate.waitForEvents(++count)) << c.name;
        // A shortened page is still reported as loaded, with no failure event.
        EXPECT_EQ(delegate.events.last(), QStringLiteral("chatDidLoad:%1").arg(c.built)) << c.name;
    }
}

TEST_F(chatLoaderTest, RefusalsAndTransportFailuresHaveTheirCodes)
{
    // Code -1 means the server answered but did not accept, and a reply without query counts as
    // that. Code 1 covers a bad status and a body that is not a JSON object.
    const struct { const char *name; TaskFault fault; const char *event; } cases[] = {
        { "query 0", { .body = QByteArray(R"({"query":0,"comment":[]})") }, "chatLoadingFail:-1" },
        { "no query", { .body = QByteArray(R"({"comment":[]})") }, "chatLoadingFail:-1" },
        { "status 500", { .status = 500, .body = QByteArray("oops") }, "chatLoadingFail:1" },
        { "not an object", { .body = QByteArray("[1]") }, "chatLoadingFail:1" },
        // An unknown offset is refused by the server itself.
        { "unknown offset", {}, "chatLoadingFail:-1" },
    };
    chatLoader loader(&delegate);
    int count = 0;
    for (const auto &c : cases) {
        // A fault stays until it is cleared, so without this the last case would get the previous
        // case's reply.
        server->clearTaskFaults();
        // The last case has an empty fault, which replaces nothing, so the request reaches the
        // sample server's own handling.
        if (c.fault.replacesTask())
            faultFor(QStringLiteral("getComment"), c.fault);
        // Offset 42 is sent in all the cases but only matters in the last one, where no canned
        // reply hides the server's refusal.
        loader.loadChat(QStringLiteral("1"), QString::fromLatin1(finishedMatchId), 15, QStringLiteral("42"));
        ASSERT_TRUE(delegate.waitForEvents(++count)) << c.name;
        EXPECT_EQ(delegate.events.last(), QString::fromLatin1(c.event)) << c.name;
    }
}

} // namespace
