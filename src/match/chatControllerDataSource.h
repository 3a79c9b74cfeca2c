#pragma once
// The comments the board shows, in order: the first page as the server sent
// it, and after every later page merged in, newest first.
#include <QList>
#include <memory>

class Comment;

class chatControllerDataSource {
public:
    // initWithArray: keeps the comments in the given order; an empty entry
    // is skipped (and logged).
    explicit chatControllerDataSource(const QList<std::shared_ptr<Comment>> &array);

    int getCommentsCount() const { return int(m_commentsArray.size()); }
    // The comment at a position; none outside the list.
    std::shared_ptr<Comment> getCommentWithNumber(int number) const;
    // The last of the list (the oldest once sorted); none for an empty list.
    std::shared_ptr<Comment> getLastComment() const;
    // Replaces each held comment of the same `comment_id` in place and
    // appends the others, then sorts the whole list by `cdate` as text,
    // newest first.
    void addComments(const QList<std::shared_ptr<Comment>> &comments);

    const QList<std::shared_ptr<Comment>> &commentsArray() const { return m_commentsArray; }

private:
    QList<std::shared_ptr<Comment>> m_commentsArray;
};
