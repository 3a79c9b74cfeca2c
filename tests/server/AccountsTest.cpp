// Sign-in, profile updates with their refusal codes, password reset and push
// settings, through the protocol.
#include "SampleSeason.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// SampleBackend: accounts, clock and sign-up setting changed in one test are not seen by the next.
class AccountsTest : public ::testing::Test
{
protected:
    // Signs in once more with getUser and takes the first entry of the "user" array. A refused
    // sign-in carries no such array, and Qt's JSON accessors then yield an empty object, so a
    // caller sees empty strings rather than a crash. The password goes in as form text, so callers
    // write it already percent-encoded.
    QJsonObject user(const char *udid = SampleSeason::udid, const QByteArray &pass = SampleSeason::password)
    {
        return sample.ask("&task=getUser", udid, pass).value(QStringLiteral("user")).toArray().first().toObject();
    }
    SampleBackend sample;
};

TEST_F(AccountsTest, SignInNeedsTheDevicesOwnPassword)
{
    const QJsonObject right = sample.ask("&task=getUser");
    EXPECT_EQ(SampleBackend::auth(right), 1);
    EXPECT_EQ(right.value(QStringLiteral("user")).toArray().first().toObject().value(QStringLiteral("username")).toString(),
              QStringLiteral("Harbour Fan"));

    const QJsonObject wrong = sample.ask("&task=getUser", SampleSeason::udid, "north-stand-12");
    EXPECT_EQ(SampleBackend::auth(wrong), 0);
    // A refusal must leave the profile out entirely; auth 0 beside a filled "user" would still
    // give the data away.
    EXPECT_FALSE(wrong.contains(QStringLiteral("user")));
    // The right password of another device is no key to this one.
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", SampleSeason::udid, SampleSeason::barePassword)), 0);
}

TEST_F(AccountsTest, FirstSignInOpensAnAccountOnlyWithAPassword)
{
    const char *newDevice = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    // Neither the text "(null)" nor an empty password may open an account. The order matters: had
    // one of these calls opened it, the device would already own a different password and the next
    // sign-in would be refused.
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", newDevice, "(null)")), 0);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", newDevice, "")), 0);
    // The escape %26 stands for an ampersand, so the password is "s&cret". The first call opens
    // the account and the second signs in to it. The refused "s" after them shows that the stored
    // password was not cut off at the ampersand.
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", newDevice, "s%26cret")), 1);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", newDevice, "s%26cret")), 1);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", newDevice, "s")), 0);
    EXPECT_EQ(user(newDevice, "s%26cret").value(QStringLiteral("push_team")).toObject().value(QStringLiteral("goal")).toString(),
              QStringLiteral("disabled"));

    // The same kind of first sign-in that worked above, with an unused device and a real password,
    // is refused once sign-up is off.
    sample.backend.accounts().setSignUpOnFirstSignIn(false);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "secret")), 0);
}

TEST_F(AccountsTest, SampleAccountOpensFromAnyDeviceByItsPassword)
{
    // Sign-up off, so only the joining can let the new device in.
    sample.backend.accounts().setSignUpOnFirstSignIn(false);
    const char *otherMachine = "cccccccccccccccccccccccccccccccc";
    const QJsonObject joined = sample.ask("&task=getUser", otherMachine, SampleSeason::password);
    ASSERT_EQ(SampleBackend::auth(joined), 1);
    EXPECT_EQ(joined.value(QStringLiteral("user")).toArray().first().toObject().value(QStringLiteral("user_id")).toString(), QStringLiteral("17"));

    // One account: a change from the new machine shows on the first device.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateUser&field=town&value=Brennock", otherMachine)), 1);
    // user() asks as the first device here, so the new town can only have come through the shared
    // account.
    EXPECT_EQ(user().value(QStringLiteral("town")).toString(), QStringLiteral("Brennock"));
    // Forgetting the new machine leaves the account to the first device.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=deleteUserInfo", otherMachine)), 1);
    // The forgotten machine can join again with the password even though sign-up is off, because
    // the first device still holds the account.
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", otherMachine, SampleSeason::password)), 1);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser")), 1);

    // Only an account marked for any device joins, and a known device keeps its own password.
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", "dddddddddddddddddddddddddddddddd", SampleSeason::barePassword)), 0);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser", SampleSeason::bareUdid, SampleSeason::password)), 0);
}

TEST_F(AccountsTest, ClubChangeWithin24HoursIsRefusedWithItsCode)
{
    // An accepted change stamps team_set_time with the backend's clock, and the 24 hours are
    // counted from that stamp.
    const QJsonObject first = sample.ask("&task=updateUser&field=team_id&value=4");
    EXPECT_EQ(SampleBackend::auth(first), 1);
    EXPECT_EQ(SampleBackend::query(first), 1);
    EXPECT_EQ(user().value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString(), QStringLiteral("4"));
    EXPECT_EQ(user().value(QStringLiteral("team_set_time")).toString(), QString::number(SampleSeason::now()));

    // At 23 hours the change to club 5 gets -4 and club 4 stays.
    sample.backend.clock().advance(23 * 3600);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateUser&field=team_id&value=5")), -4);
    EXPECT_EQ(user().value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString(), QStringLiteral("4"));
    // Saving the club it already has is no change.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateUser&field=team_id&value=4")), 1);

    // 23 * 3600 + 3600 is 86400 seconds, exactly 24 hours after the first change, so the limit
    // itself is already allowed. It also shows that saving the same club an hour earlier did not
    // restart the wait, or this change would get -4.
    sample.backend.clock().advance(3600);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updateUser&field=team_id&value=5")), 1);
}

struct FieldCase
{
    QByteArray field;
    // Put into the request as it stands, so a case must escape its own special characters: a plus
    // is %2B, since a bare plus means a space in a form.
    QByteArray encodedValue;
    // The expected answer: 1 when the value is stored, -2 when it is refused.
    int query;
};

TEST_F(AccountsTest, ProfileFieldsAreCheckedAndRefusedWithMinusTwo)
{
    // The cases run in order on one account, and the accepted values are read back after the loop.
    // A name of two spaces counts as empty, while a phone number may be cleared. "K%C3%B8ge%3Dby"
    // carries an equals sign inside the value, which must not be taken for the one that ends the
    // field name. The fields password and user_id cannot be set through this task.
    const FieldCase cases[] = {
        {"username", "", -2},          {"username", "%20%20", -2},       {"username", "Reed%20%26%20Rush", 1},
        {"email", "no-at-sign", -2},   {"email", "", -2},                {"email", "a%2Bb%40c.test", 1},
        {"phone", "call%20me", -2},    {"phone", "", 1},                 {"phone", "%2B00%20106%20555", 1},
        {"town", "K%C3%B8ge%3Dby", 1}, {"country_id", "99", -2},         {"country_id", "6", 1},
        {"team_id", "100", -2},        {"password", "x", -2},            {"user_id", "1", -2},
    };
    for (const FieldCase &c : cases) {
        const QJsonObject reply = sample.ask("&task=updateUser&field=" + c.field + "&value=" + c.encodedValue);
        // A refused value is not a refused sign-in: auth stays 1 and only query carries the -2.
        EXPECT_EQ(SampleBackend::auth(reply), 1);
        EXPECT_EQ(SampleBackend::query(reply), c.query) << c.field.toStdString() << "=" << c.encodedValue.toStdString();
    }
    // Refused values must leave no trace, so the id is still 17 after the attempt to set it to 1,
    // and country 6 shows up with its name and code.
    const QJsonObject after = user();
    EXPECT_EQ(after.value(QStringLiteral("username")).toString(), QStringLiteral("Reed & Rush"));
    EXPECT_EQ(after.value(QStringLiteral("email")).toString(), QStringLiteral("a+b@c.test"));
    EXPECT_EQ(after.value(QStringLiteral("town")).toString(), QStringLiteral("Køge=by"));
    EXPECT_EQ(after.value(QStringLiteral("country_name")).toString(), QStringLiteral("Südmark"));
    EXPECT_EQ(after.value(QStringLiteral("country_code")).toString(), QStringLiteral("SM"));
    EXPECT_EQ(after.value(QStringLiteral("user_id")).toString(), QStringLiteral("17"));
}

TEST_F(AccountsTest, UpdatesNeedTheRightPassword)
{
    // Each of these tasks writes something, to the profile, the push settings or a comment board,
    // so each must check the password for itself.
    for (const QByteArray task : {"&task=updateUser&field=town&value=X", "&task=updatePushTeam&field=goal&value=enabled",
                                  "&task=addComment&fid=12401&tid=1&comment=Hi",
                                  "&task=updateComment&fid=12401&tid=1&id=124010101&field=violation&value=1"}) {
        const QJsonObject reply = sample.ask(task, SampleSeason::udid, "(null)");
        EXPECT_EQ(SampleBackend::auth(reply), 0) << task.toStdString();
    }
    // Read with the right password: the old town shows that the refused update stored nothing.
    EXPECT_EQ(user().value(QStringLiteral("town")).toString(), QStringLiteral("Arnsholm"));
}

TEST_F(AccountsTest, PushSettingsPerClub)
{
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updatePushTeam&field=penalty&value=enabled")), 1);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updatePushTeam&field=team_id&value=9")), 1);
    // The value is matched with its case, so "Enabled" is refused like the unknown field and the
    // empty club below it.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updatePushTeam&field=penalty&value=Enabled")), -2);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updatePushTeam&field=offside&value=enabled")), -2);
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=updatePushTeam&field=team_id&value=")), -2);

    // Both accepted settings are still in place after the three refusals.
    const QJsonObject push = user().value(QStringLiteral("push_team")).toObject();
    EXPECT_EQ(push.value(QStringLiteral("penalty")).toString(), QStringLiteral("enabled"));
    EXPECT_EQ(push.value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString(), QStringLiteral("9"));
}

TEST_F(AccountsTest, PasswordResetForgetsTheDevice)
{
    // The reset takes an empty password and still succeeds.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=deleteUserInfo", SampleSeason::udid, "")), 1);
    // Sign-up has to go off before the next sign-in, which would otherwise open a fresh account
    // and answer 1. This was the account's only device, so its password no longer lets it join
    // either.
    sample.backend.accounts().setSignUpOnFirstSignIn(false);
    EXPECT_EQ(SampleBackend::auth(sample.ask("&task=getUser")), 0);
    // The device is already forgotten, so a second reset finds nothing and answers 0.
    EXPECT_EQ(SampleBackend::query(sample.ask("&task=deleteUserInfo", SampleSeason::udid, "")), 0);
}

} // namespace
