#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <memory>

class Season;

// The accounts of the run: a device is known by its udid and password. They
// start from accounts.json and change in memory only. An account marked
// "anyDevice" there also takes a sign-in from a device it does not know yet,
// by its password: that device then shares the account (so the sample
// account can be opened from any machine). Not locked: the server hands the
// protocol one request at a time.
class Accounts
{
public:
    // The answers of updateUser and updatePushTeam, as the `query` values.
    enum Update { Updated = 1, RefusedData = -2, ClubChangedRecently = -4 };

    Accounts(const QJsonObject &data, const Season &season);

    // True when the device's account exists and the password is its own.
    bool authenticate(const QString &udid, const QString &pass) const;
    // The sign-in: authenticate; or join an unknown device that sends the
    // password of an "anyDevice" account to it; or with sign-up on open an
    // account for an unknown device that sends a password.
    bool signIn(const QString &udid, const QString &pass, qint64 nowSecs);
    bool contains(const QString &udid) const { return m_accounts.contains(udid); }

    // The account's texts: user_id, username, country_id, team_id, … and the
    // object "push_team" with the eight switches and team_id.
    QJsonObject fields(const QString &udid) const;

    Update updateField(const QString &udid, const QString &field, const QString &value, qint64 nowSecs);
    Update updatePush(const QString &udid, const QString &field, const QString &value);
    // Forgets the device's account (for a device that shares one, only its
    // own link to it); false when there was none.
    bool remove(const QString &udid);

    void setSignUpOnFirstSignIn(bool on) { m_signUp = on; }
    // Adds or replaces an account (tests register their own device).
    void add(const QString &udid, const QString &pass, const QJsonObject &fields, bool anyDevice = false);

    static constexpr qint64 clubChangeIntervalSecs = 24 * 3600;

private:
    struct Account
    {
        QString pass;
        QJsonObject fields;
        bool anyDevice = false;
    };

    Account *find(const QString &udid) const;

    const Season &m_season;
    // Devices that share an account share its record.
    QHash<QString, std::shared_ptr<Account>> m_accounts;
    bool m_signUp = false;
    int m_nextUserId = 1000;
};
