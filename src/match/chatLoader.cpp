/*
 * Requests a page of comments and converts the reply before handing it to the delegate. A "query"
 * other than 1 is reported as a refusal and a broken connection as a transport failure. Otherwise
 * the built comments are delivered, even if the list is empty.
 */
#include "match/chatLoader.h"

#include "match/Comment.h"
#include "match/chatLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

namespace {

bool isObject(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

// The comment of one reply element; none when the element, or the author in
// it, is not an object, which ends the page there.
std::shared_ptr<Comment> buildComment(const QVariant &element)
{
    if (!isObject(element))
        return nullptr;
    // A missing author gives an invalid QVariant and is accepted; an author that is present but
    // not an object rejects the element.
    const QVariant author = element.toMap().value(QStringLiteral("user"));
    if (author.isValid() && !isObject(author))
        return nullptr;
    return VMModelObject::withFieldsDictionary<Comment>(element);
}

} // namespace

// The team comes before the match here, and both are strings, so swapped arguments would compile
// unnoticed.
void chatLoader::loadChat(const QString &team_id, const QString &match_id, int count, const QString &comment_id)
{
    loadTask(taskBody(QStringLiteral("getComment"), {
        { QStringLiteral("fid"), match_id },
        { QStringLiteral("tid"), team_id },
        { QStringLiteral("rows"), QString::number(count) },
        { QStringLiteral("offset"), comment_id },
    }));
}

void chatLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (auto *delegate = delegateAs<chatLoaderDelegate>())
            delegate->chatLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    QList<std::shared_ptr<Comment>> comments;
    // A missing or non-list value converts to an empty list, so the delegate gets an empty page
    // and no failure.
    const QVariantList elements = reply.value(QStringLiteral("comment")).toList();
    for (const QVariant &element : elements) {
        std::shared_ptr<Comment> comment = buildComment(element);
        if (!comment) {
            // What was built before the broken element is still delivered.
            kit::log("%s %s %s", "NSInvalidArgumentException", "comment element or its author is not an object",
                "-[chatLoader dataSuccesfullyLoaded:]");
            // Later elements are dropped even if they are well formed: with the third of five
            // broken, two comments are delivered.
            break;
        }
        comments.append(std::move(comment));
    }
    if (auto *delegate = delegateAs<chatLoaderDelegate>())
        delegate->chatDidLoad(comments);
}

void chatLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<chatLoaderDelegate>())
        delegate->chatLoadingFail(LoaderFailureCode::Transport);
}
