#pragma once
// One comment of a match's comment board. The text fields are filled from
// the reply keys of the same names; the author is built from the nested
// "user" object, and the author's club from the "team" inside that.
#include "model/VMModelObject.h"

#include <QString>
#include <memory>

class User;

class Comment : public VMModelObject {
public:
    Comment();

    // Two comments are the same when these texts are equal.
    QString comment_id;
    // Creation time, whole seconds since 1970 as decimal text.
    QString cdate;
    QString title;
    // The full text, for the message screen.
    QString comment;
    // The shortened text of the board's row.
    QString comment_s;
    // The author; a comment always has one, with no fields set when the
    // reply names none.
    std::shared_ptr<User> user;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
