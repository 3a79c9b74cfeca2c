#pragma once
// The signed-in user as the data server describes it (the reply of getUser),
// and the author of a comment. The server knows a user by the device and the
// password every request carries; nothing of this record is stored on the
// device. The profile editors change its fields in place once the server has
// accepted a change.
#include "account/PushSettings.h"
#include "model/VMModelObject.h"

#include <QString>
#include <memory>

class Team;

class User : public VMModelObject {
public:
    // The text field of that reply key, for the editors that change a field
    // named by their row; none for a name that is not a text field.
    QString textField(const QString &key) const;
    bool setTextField(const QString &key, const QString &value);

    QString user_id;
    QString cdate;
    QString mdate;
    QString alias;
    QString team_set_time;
    QString user_rights;
    QString username;
    QString phone;
    QString email;
    QString country_name;
    QString lang;
    QString town;
    QString sex;
    // The favourite club; none when the reply has none or names the null club.
    std::shared_ptr<Team> team;
    QString country_code;
    QString country_id;
    QString lang_code;
    QString lang_name;
    QString lang_id;
    // Always set after a sign-in; an empty record when the reply had none.
    std::shared_ptr<PushSettings> pushSettings;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
