#pragma once
// The match events, and the club, for which the signed-in user gets push
// notifications. It arrives nested in the user's record ("push_team") and is
// kept on the server only; the settings screens change it one field at a
// time once the server has confirmed the change.
#include "model/VMModelObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class Team;

class PushSettings : public VMModelObject {
public:
    static QString enabledValue() { return QStringLiteral("enabled"); }
    static QString disabledValue() { return QStringLiteral("disabled"); }
    // The names of the eight switches, which are also the fields of the
    // task updatePushTeam: the master switch first, then the event kinds.
    static const QStringList &switchKeys();

    // The switch of that name reads as on only for the exact text "enabled";
    // anything else, a missing value or an unknown name included, is off.
    bool isEnabled(const QString &key) const;
    // Sets the switch of that name to "enabled" or "disabled"; false for a
    // name that is no switch.
    bool setEnabled(const QString &key, bool enabled);

    QString goal;
    QString penalty;
    QString substitution;
    QString red;
    QString yellow;
    QString match_start;
    QString match_full_time;
    // The followed club; none when the reply has none or names the null club.
    std::shared_ptr<Team> team;
    QString active;

protected:
    bool setField(const QString &key, const QVariant &value) override;

private:
    QString *switchField(const QString &key);
};
