/*
 * Holds the comments in display order and merges further pages into them. The constructor neither
 * sorts nor removes duplicates; addComments does both by id and time. The last entry matters
 * beyond display, since its id is the offset for the next older page.
 */
#include "match/chatControllerDataSource.h"

#include "match/Comment.h"

#include <kit/foundation/Log.h>

#include <algorithm>

chatControllerDataSource::chatControllerDataSource(const QList<std::shared_ptr<Comment>> &array)
{
    for (const std::shared_ptr<Comment> &comment : array) {
        if (!comment) {
            kit::log("Cannot init calendarControllerDataSource - initalizer array contains non-Comment objects %s",
                "-[chatControllerDataSource initWithArray:]");
            continue;
        }
        m_commentsArray.append(comment);
    }
}

std::shared_ptr<Comment> chatControllerDataSource::getCommentWithNumber(int number) const
{
    if (number < 0 || number >= m_commentsArray.size())
        return nullptr;
    return m_commentsArray.at(number);
}

std::shared_ptr<Comment> chatControllerDataSource::getLastComment() const
{
    return m_commentsArray.isEmpty() ? nullptr : m_commentsArray.last();
}

void chatControllerDataSource::addComments(const QList<std::shared_ptr<Comment>> &comments)
{
    for (const std::shared_ptr<Comment> &comment : comments) {
        if (!comment) {
            kit::log("Initalizer array contains non-Comment objects %s", "-[chatControllerDataSource addComments:]");
            continue;
        }
        // Entries appended earlier in this call are searched too, so an id repeated within one
        // page is held once, with the later copy winning. Holding 7, 6, 5 and adding 5, 4 replaces
        // 5 and appends 4.
        const auto held = std::find_if(m_commentsArray.begin(), m_commentsArray.end(),
            [&](const std::shared_ptr<Comment> &entry) { return entry->comment_id == comment->comment_id; });
        if (held != m_commentsArray.end())
            *held = comment;
        else
            m_commentsArray.append(comment);
    }
    // As text, on purpose: times of another number of digits sort by their
    // characters, not by their value.
    std::stable_sort(m_commentsArray.begin(), m_commentsArray.end(),
        [](const std::shared_ptr<Comment> &a, const std::shared_ptr<Comment> &b) { return a->cdate > b->cdate; });
}
