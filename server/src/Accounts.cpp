/*
 * Holds the user records of the run in memory, keyed by device, and checks field updates against
 * text rules and the season's clubs and countries. The constructor loads the starting records;
 * signIn can later add a device key, pointing either to a fresh record or to one already held.
 * Records sit behind shared pointers, so an update made through one device shows on the others
 * that share the record. Times and ids are kept as decimal texts in the JSON fields, and callers
 * pass in the current time.
 */
#include "Accounts.h"

#include "Season.h"

#include <QRegularExpression>

namespace {

// These names are both the keys a fresh account gets in "push_team" and the fields updatePush
// accepts besides team_id, so a name added here takes effect in both places.
const QStringList &pushSwitches()
{
    static const QStringList names = {QStringLiteral("active"), QStringLiteral("goal"), QStringLiteral("penalty"),
                                      QStringLiteral("substitution"), QStringLiteral("red"), QStringLiteral("yellow"),
                                      QStringLiteral("match_start"), QStringLiteral("match_full_time")};
    return names;
}

// Sizes count UTF-16 units of the untrimmed value. A field not named here falls through to the
// town rule, so the caller must filter the names first, as updateField does.
bool validText(const QString &field, const QString &value)
{
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    static const QRegularExpression phone(QStringLiteral("^[+0-9 ()-]{5,20}$"));
    if (field == QLatin1String("username"))
        return !value.trimmed().isEmpty() && value.size() <= 40;
    if (field == QLatin1String("email"))
        return value.size() <= 80 && email.match(value).hasMatch();
    // An empty phone is accepted, which lets a user clear the number.
    if (field == QLatin1String("phone"))
        return value.isEmpty() || phone.match(value).hasMatch();
    return value.size() <= 60; // town
}

} // namespace

Accounts::Accounts(const QJsonObject &data, const Season &season)
    : m_season(season)
{
    m_signUp = data.value(QStringLiteral("signUpOnFirstSignIn")).toBool();
    for (const QJsonValue &value : data.value(QStringLiteral("accounts")).toArray()) {
        QJsonObject fields = value.toObject();
        // take() removes these three keys from the object, so the password is not part of what
        // fields() hands out.
        const QString udid = fields.take(QStringLiteral("udid")).toString();
        const QString pass = fields.take(QStringLiteral("pass")).toString();
        const bool anyDevice = fields.take(QStringLiteral("anyDevice")).toBool();
        add(udid, pass, fields, anyDevice);
        // Keeps the next id above the highest one loaded: a user_id of "1500" moves it from 1000
        // to 1501. A missing or non-numeric id counts as 0 and leaves it alone.
        m_nextUserId = std::max(m_nextUserId, fields.value(QStringLiteral("user_id")).toString().toInt() + 1);
    }
}

// Replacing an account makes a new record for this device; other devices that shared the old
// record keep it.
void Accounts::add(const QString &udid, const QString &pass, const QJsonObject &fields, bool anyDevice)
{
    m_accounts.insert(udid, std::make_shared<Account>(Account{pass, fields, anyDevice}));
}

// Null for an unknown device. The pointer is good only while an entry of m_accounts holds the
// record, so it must not be kept across add or remove.
Accounts::Account *Accounts::find(const QString &udid) const
{
    return m_accounts.value(udid).get();
}

bool Accounts::authenticate(const QString &udid, const QString &pass) const
{
    const Account *account = find(udid);
    return account && !pass.isEmpty() && account->pass == pass;
}

// A known device that sends a wrong password is turned away before the join and sign-up steps, so
// neither can replace its account.
bool Accounts::signIn(const QString &udid, const QString &pass, qint64 nowSecs)
{
    if (authenticate(udid, pass))
        return true;
    // "(null)" is what a device sends before any password was stored.
    if (m_accounts.contains(udid) || udid.isEmpty() || pass.isEmpty() || pass == QLatin1String("(null)"))
        return false;
    for (const std::shared_ptr<Account> &account : std::as_const(m_accounts)) {
        if (account->anyDevice && account->pass == pass) {
            // Stores the same record under the new key. The return must follow at once, because
            // the insert may rehash the table the loop is walking.
            m_accounts.insert(udid, account);
            return true;
        }
    }
    if (!m_signUp)
        return false;
    const QString now = QString::number(nowSecs);
    QJsonObject push;
    for (const QString &name : pushSwitches())
        push.insert(name, QStringLiteral("disabled"));
    push.insert(QStringLiteral("team_id"), QString());
    // All push switches start disabled. The team_set_time of "0" puts the last club change far in
    // the past, so the first choice of a club is not held back.
    add(udid, pass, QJsonObject{
        {QStringLiteral("user_id"), QString::number(m_nextUserId++)},
        {QStringLiteral("cdate"), now}, {QStringLiteral("mdate"), now},
        {QStringLiteral("alias"), QString()}, {QStringLiteral("user_rights"), QStringLiteral("1")},
        {QStringLiteral("username"), QString()}, {QStringLiteral("phone"), QString()}, {QStringLiteral("email"), QString()},
        {QStringLiteral("town"), QString()}, {QStringLiteral("sex"), QString()}, {QStringLiteral("country_id"), QString()},
        {QStringLiteral("lang"), QString()}, {QStringLiteral("lang_code"), QString()}, {QStringLiteral("lang_name"), QString()},
        {QStringLiteral("lang_id"), QString()}, {QStringLiteral("team_id"), QString()}, {QStringLiteral("team_set_time"), QStringLiteral("0")},
        {QStringLiteral("push_team"), push},
    });
    return true;
}

QJsonObject Accounts::fields(const QString &udid) const
{
    const Account *account = find(udid);
    return account ? account->fields : QJsonObject();
}

// Only the fields named here can be set, which keeps user_id and the times out of a client's
// reach. Each check comes before the first write, so a refused update leaves the record as it was.
Accounts::Update Accounts::updateField(const QString &udid, const QString &field, const QString &value, qint64 nowSecs)
{
    Account *account = find(udid);
    if (!account)
        return RefusedData;
    QJsonObject &f = account->fields;
    if (field == QLatin1String("country_id")) {
        if (m_season.country(value).isEmpty())
            return RefusedData;
    } else if (field == QLatin1String("team_id")) {
        if (!m_season.club(value))
            return RefusedData;
        // Choosing the same club again succeeds without a write, so it neither restarts the
        // waiting time nor changes mdate.
        if (f.value(QStringLiteral("team_id")).toString() == value)
            return Updated;
        // With a change at 1000000, a new club is refused at 1086399 (86399 seconds later) and
        // accepted at 1086400.
        if (nowSecs - f.value(QStringLiteral("team_set_time")).toString().toLongLong() < clubChangeIntervalSecs)
            return ClubChangedRecently;
        f.insert(QStringLiteral("team_set_time"), QString::number(nowSecs));
    } else if (field == QLatin1String("username") || field == QLatin1String("phone") || field == QLatin1String("email")
               || field == QLatin1String("town")) {
        if (!validText(field, value))
            return RefusedData;
    } else {
        return RefusedData;
    }
    f.insert(field, value);
    f.insert(QStringLiteral("mdate"), QString::number(nowSecs));
    return Updated;
}

Accounts::Update Accounts::updatePush(const QString &udid, const QString &field, const QString &value)
{
    Account *account = find(udid);
    if (!account)
        return RefusedData;
    QJsonObject push = account->fields.value(QStringLiteral("push_team")).toObject();
    if (field == QLatin1String("team_id")) {
        if (!m_season.club(value))
            return RefusedData;
    } else if (!pushSwitches().contains(field) || (value != QLatin1String("enabled") && value != QLatin1String("disabled"))) {
        return RefusedData;
    }
    push.insert(field, value);
    // `push` is a copy of the nested object; without putting it back the change would be lost.
    account->fields.insert(QStringLiteral("push_team"), push);
    return Updated;
}

// Drops this device's key; the record itself lives on while another device still holds it.
bool Accounts::remove(const QString &udid)
{
    return m_accounts.remove(udid) > 0;
}
