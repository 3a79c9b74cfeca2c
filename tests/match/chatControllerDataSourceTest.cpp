// The board's ordered list: the first page as sent, merges by identifier,
// and the sort by creation time as text.
#include "CommentFixture.h"

#include "match/Comment.h"
#include "match/chatControllerDataSource.h"

#include "support/QtPrinters.h"

namespace {

std::shared_ptr<Comment> comment(const char *id, const char *cdate, const char *text = "short")
{
    return CommentFixture::comment(CommentFixture::commentElement(QString::fromLatin1(id), QString::fromLatin1(cdate), QString::fromLatin1(text)));
}

QStringList ids(const chatControllerDataSource &list)
{
    QStringList out;
    for (const auto &entry : list.commentsArray())
        out << entry->comment_id;
    return out;
}

TEST(chatControllerDataSource, KeepsTheFirstPageInServerOrderAndSkipsEmptyEntries)
{
    chatControllerDataSource list({ comment("a", "1766100000"), nullptr, comment("b", "1766200000") });
    EXPECT_EQ(ids(list), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(list.getCommentsCount(), 2);
    EXPECT_EQ(list.getCommentWithNumber(1)->comment_id, QStringLiteral("b"));
    EXPECT_EQ(list.getCommentWithNumber(2), nullptr);
    EXPECT_EQ(list.getCommentWithNumber(-1), nullptr);
    EXPECT_EQ(list.getLastComment()->comment_id, QStringLiteral("b"));
    EXPECT_EQ(chatControllerDataSource({}).getLastComment(), nullptr);
}

TEST(chatControllerDataSource, MergeReplacesByIdentifierAppendsTheRestAndSortsNewestFirstAsText)
{
    chatControllerDataSource list({ comment("a", "1766100300"), comment("b", "1766100100") });
    const std::shared_ptr<Comment> edited = comment("a", "1766100300", "edited");
    // Nine digits: smaller as a number, but "9" sorts after "1" as text.
    list.addComments({ edited, comment("c", "999999999"), nullptr, comment("d", "1766100200") });
    EXPECT_EQ(ids(list), (QStringList { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b") }));
    EXPECT_EQ(list.getCommentWithNumber(1), edited);
    EXPECT_EQ(list.getLastComment()->comment_id, QStringLiteral("b"));

    // A page of nothing new changes nothing.
    list.addComments({});
    EXPECT_EQ(list.getCommentsCount(), 4);
}

} // namespace
