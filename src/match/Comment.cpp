/*
 * Fills a comment from its reply object. The nested author needs more than a copied text, so the
 * field table hands that key to a free function that builds the user and the club inside it.
 */
#include "match/Comment.h"

#include "account/User.h"
#include "league/Team.h"
#include "model/VMFieldTable.h"

namespace {

bool setAuthor(Comment &comment, const QVariant &value)
{
    // On a refusal the author already in place stays, at first the empty one from the constructor.
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    auto author = std::make_shared<User>();
    author->initWithFieldsDictionary(value);
    const QVariant club = value.toMap().value(QStringLiteral("team"));
    // No club for a missing one or the null club.
    if (club.typeId() == QMetaType::QVariantMap)
        author->team = VMModelObject::withFieldsDictionary<Team>(club);
    // Replaces the earlier author as a whole, so none of its fields carry over.
    comment.user = std::move(author);
    return true;
}

} // namespace

Comment::Comment()
    : user(std::make_shared<User>())
{
}

bool Comment::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<Comment> fields {
        { "comment_id", &Comment::comment_id },
        { "cdate", &Comment::cdate },
        { "title", &Comment::title },
        { "comment", &Comment::comment },
        { "comment_s", &Comment::comment_s },
        { "user", &setAuthor },
    };
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
