/*
 * Checks how a record is filled from a server reply held as a variant map. withFieldsDictionary
 * builds the record; setField looks each key up in a static field table and then asks the base
 * class, and the tests read the public members afterwards. A record whose isRecord answers false
 * is not handed back at all, so the tests that expect one give it a usable team_id first.
 */
#include "model/VMFieldTable.h"
#include "model/VMModelObject.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A record shaped like the server's: text fields named after reply keys, one
// integer, and a subclass that adds its own fields on top of its base's.
class ClubRecord : public VMModelObject {
public:
    QString team_id;
    QString team_name;
    int position { 0 };
    int namesSet { 0 };

protected:
    bool setField(const QString &key, const QVariant &value) override
    {
        // Built once, on the first call, and shared by all ClubRecord objects. That is why an
        // entry is a member pointer or a function that takes the record, not the address of a
        // field in one object.
        static const VMFieldTable<ClubRecord> fields {
            { "team_id", &ClubRecord::team_id },
            { "position", &ClubRecord::position },
            // A field with its own setter: the setter must run.
            { "team_name", [](ClubRecord &r, const QVariant &v) { ++r.namesSet; return VMFields::toText(v, r.team_name); } },
        };
        // The short circuit asks the base only when the table answers false.
        return fields.set(*this, key, value) || VMModelObject::setField(key, value);
    }
    // The id "100" counts as no record, just as an empty id does. The answer depends on team_id
    // alone, so it makes sense only once the fields are set.
    bool isRecord() const override { return !team_id.isEmpty() && team_id != QStringLiteral("100"); }
};

class RankedClubRecord : public ClubRecord {
public:
    QString fix_pts;
    double ratio { 0 };

protected:
    bool setField(const QString &key, const QVariant &value) override
    {
        static const VMFieldTable<RankedClubRecord> fields {
            { "fix_pts", &RankedClubRecord::fix_pts },
            { "ratio", &RankedClubRecord::ratio },
        };
        // A key such as team_id is not in this table and falls through to ClubRecord's. Without
        // that call a ranked record would never get its team_id, isRecord would answer false and
        // nothing would be built.
        return fields.set(*this, key, value) || ClubRecord::setField(key, value);
    }
};

} // namespace

TEST(VMModelObject, SetsEveryKeyWithAFieldAndIgnoresTheRest)
{
    const QVariantMap reply {
        { QStringLiteral("team_id"), QStringLiteral("7") },
        { QStringLiteral("team_name"), QStringLiteral("Kaldo Rovers") },
        { QStringLiteral("no_such_field"), QStringLiteral("x") },
        { QStringLiteral("position"), 3 },
    };
    auto club = VMModelObject::withFieldsDictionary<ClubRecord>(reply);
    ASSERT_TRUE(club);
    EXPECT_EQ(club->team_id, QStringLiteral("7"));
    EXPECT_EQ(club->team_name, QStringLiteral("Kaldo Rovers"));
    // The counter moves only in the lambda, so 1 shows that the lambda ran, and ran once.
    EXPECT_EQ(club->namesSet, 1);
    EXPECT_EQ(club->position, 3);
    // The kept dictionary still holds no_such_field, so it is not put together from the fields
    // that were set.
    EXPECT_EQ(club->fieldsDictionary(), reply);
}

TEST(VMModelObject, AMemberDroppedAsNullLeavesItsFieldEmpty)
{
    // The reader leaves null members out, so the key simply is not there.
    auto club = VMModelObject::withFieldsDictionary<RankedClubRecord>(
        QVariantMap { { QStringLiteral("team_id"), QStringLiteral("9") } });
    ASSERT_TRUE(club);
    EXPECT_TRUE(club->fix_pts.isEmpty());
    // Stricter than isEmpty: a stored "" would be empty too, but not null.
    EXPECT_TRUE(club->team_name.isNull());
}

// When stored is false, text is not used and the field is compared with a default QString.
struct ValueCase {
    const char *name;
    QVariant value;
    bool stored;
    QString text;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ValueCase.
void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class VMModelObjectTextField : public ::testing::TestWithParam<ValueCase> { };

TEST_P(VMModelObjectTextField, StoresWhatATextCanHoldAndSkipsTheRest)
{
    const ValueCase &c = GetParam();
    auto club = VMModelObject::withFieldsDictionary<RankedClubRecord>(QVariantMap {
        { QStringLiteral("team_id"), QStringLiteral("1") },
        { QStringLiteral("fix_pts"), c.value },
        { QStringLiteral("team_name"), QStringLiteral("still set") },
    });
    ASSERT_TRUE(club);
    EXPECT_EQ(club->fix_pts, c.stored ? c.text : QString());
    // A QVariantMap is ordered by key, and team_name sorts after fix_pts, so a walk in that order
    // that stopped at a rejected value would miss it.
    EXPECT_EQ(club->team_name, QStringLiteral("still set"));
}

// The last argument turns each case's name into part of its test name, so the names must be unique
// and fit for an identifier. The double 42.0 is expected as "42", with no decimal point.
INSTANTIATE_TEST_SUITE_P(Values, VMModelObjectTextField,
    ::testing::Values(ValueCase { "text", QStringLiteral("42"), true, QStringLiteral("42") },
        ValueCase { "integer", 42, true, QStringLiteral("42") },
        ValueCase { "wholeDouble", 42.0, true, QStringLiteral("42") },
        ValueCase { "fraction", 1.5, true, QStringLiteral("1.5") },
        ValueCase { "list", QVariantList { 1, 2 }, false, {} },
        ValueCase { "object", QVariantMap { { QStringLiteral("a"), 1 } }, false, {} }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VMModelObject, NumberFieldsTakeNumericTextAndSkipOtherText)
{
    // Each value has another type than its field: the integer 5 becomes the text "5", " 12"
    // becomes 12 despite the leading blank, and text that is no number leaves ratio at its initial
    // 0.
    auto club = VMModelObject::withFieldsDictionary<RankedClubRecord>(QVariantMap {
        { QStringLiteral("team_id"), 5 },
        { QStringLiteral("position"), QStringLiteral(" 12") },
        { QStringLiteral("ratio"), QStringLiteral("not a number") },
    });
    ASSERT_TRUE(club);
    EXPECT_EQ(club->team_id, QStringLiteral("5"));
    EXPECT_EQ(club->position, 12);
    EXPECT_EQ(club->ratio, 0.0);
}

TEST(VMModelObject, SubclassAndBaseFieldsAreBothSet)
{
    auto row = VMModelObject::withFieldsDictionary<RankedClubRecord>(QVariantMap {
        { QStringLiteral("team_id"), QStringLiteral("3") },
        { QStringLiteral("fix_pts"), QStringLiteral("61") },
        { QStringLiteral("ratio"), 0.25 },
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->team_id, QStringLiteral("3"));
    EXPECT_EQ(row->fix_pts, QStringLiteral("61"));
    EXPECT_EQ(row->ratio, 0.25);
}

TEST(VMModelObject, AnObjectThatIsNotADictionaryGivesAnEmptyRecord)
{
    ClubRecord club;
    // Filled in directly, because withFieldsDictionary would give back nothing for a record
    // without a team_id and there would be no fields to look at. The list reads like a key and its
    // value, yet sets nothing.
    club.initWithFieldsDictionary(QVariantList { QStringLiteral("team_id"), QStringLiteral("7") });
    EXPECT_TRUE(club.fieldsDictionary().isEmpty());
    EXPECT_TRUE(club.team_id.isEmpty());
}

TEST(VMModelObject, ARecordThatStandsForNothingIsNotBuilt)
{
    // Three ways to make isRecord answer false: the id "100", an id that is there but empty, and
    // no id.
    for (const QVariantMap &reply : { QVariantMap { { QStringLiteral("team_id"), QStringLiteral("100") } },
             QVariantMap { { QStringLiteral("team_id"), QString() } }, QVariantMap {} })
        EXPECT_FALSE(VMModelObject::withFieldsDictionary<RankedClubRecord>(reply)) << reply.value(QStringLiteral("team_id")).toString().toStdString();
}
