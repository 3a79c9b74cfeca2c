/*
 * Pins down how JSON text becomes QVariant values: nulls vanish, booleans turn into ints, and
 * texts and numbers keep their kinds. Code reading the result can thus treat a missing member and
 * a null one alike. A failed parse shows as an invalid QVariant plus a message in the optional
 * error argument, which keeps it apart from an empty object.
 */
#include "kit/foundation/Json.h"

#include <gtest/gtest.h>

TEST(Json, NullMembersAndElementsAreDroppedAtEveryDepth)
{
    QString error;
    // Of the three teams the null one goes, leaving two, and the first keeps only its id. In the
    // second, inner shrinks from [null,[null,3]] to [[3]].
    const QVariant result = kit::Json::parse(R"({"query":1,"gone":null,"teams":[{"id":"1","logo":null},null,{"id":"2","inner":[null,[null,3]]}]})", &error);
    ASSERT_TRUE(result.isValid()) << error.toStdString();
    const QVariantMap map = result.toMap();
    EXPECT_FALSE(map.contains(QStringLiteral("gone")));
    const QVariantList teams = map.value(QStringLiteral("teams")).toList();
    ASSERT_EQ(teams.size(), 2);
    EXPECT_EQ(teams[0].toMap(), (QVariantMap { { QStringLiteral("id"), QStringLiteral("1") } }));
    const QVariantList inner = teams[1].toMap().value(QStringLiteral("inner")).toList();
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(inner[0].toList(), QVariantList { 3 });
}

TEST(Json, BooleansBecomeTheIntsOneAndZero)
{
    const QVariantMap map = kit::Json::parse(R"({"yes":true,"no":false,"list":[true]})").toMap();
    // The type is checked as well as the value, because a bool variant would also convert to 1.
    EXPECT_EQ(map.value(QStringLiteral("yes")).typeId(), QMetaType::Int);
    EXPECT_EQ(map.value(QStringLiteral("yes")).toInt(), 1);
    EXPECT_EQ(map.value(QStringLiteral("no")).typeId(), QMetaType::Int);
    EXPECT_EQ(map.value(QStringLiteral("no")).toInt(), 0);
    EXPECT_EQ(map.value(QStringLiteral("list")).toList(), QVariantList { 1 });
}

TEST(Json, TextsAndNumbersKeepTheirKinds)
{
    const QVariantMap map = kit::Json::parse(R"({"s":"1","n":12,"big":5000000000,"x":1.5,"u":"\u00e9\u00df"})").toMap();
    EXPECT_EQ(map.value(QStringLiteral("s")).typeId(), QMetaType::QString);
    EXPECT_EQ(map.value(QStringLiteral("n")).toLongLong(), 12);
    // Too large for 32 bits, so it shows that whole numbers are not cut down to int.
    EXPECT_EQ(map.value(QStringLiteral("big")).toLongLong(), 5000000000LL);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("x")).toDouble(), 1.5);
    EXPECT_EQ(map.value(QStringLiteral("u")).toString(), QString::fromUtf8("\xc3\xa9\xc3\x9f"));
}

TEST(Json, TopLevelListAndScalarsComeBackAsTheyAre)
{
    const QVariant list = kit::Json::parse("[1,null,{\"a\":2}]");
    ASSERT_EQ(list.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(list.toList().size(), 2);
    EXPECT_EQ(kit::Json::parse("\"text\"").toString(), QStringLiteral("text"));
    EXPECT_EQ(kit::Json::parse(" 42 ").toLongLong(), 42);
}

TEST(Json, EmptyOrInvalidBodiesAreErrorsWithADescription)
{
    // A null at the top has no container to be dropped from, so it counts as an error like
    // malformed text.
    const struct {
        const char *name;
        QByteArray body;
    } cases[] = {
        { "empty", QByteArray() },
        { "blank", QByteArray(" \n") },
        { "truncated", QByteArray("{\"query\":1") },
        { "html", QByteArray("<html>Not Found</html>") },
        { "two values", QByteArray("1 2") },
        { "bad utf8", QByteArray("{\"a\":\"\xff\xfe\"}") },
        { "top-level null", QByteArray("null") },
    };
    for (const auto &c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        QString error;
        EXPECT_FALSE(kit::Json::parse(c.body, &error).isValid()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(Json, EmptyObjectIsAValidEmptyMap)
{
    const QVariant result = kit::Json::parse("{}");
    ASSERT_EQ(result.typeId(), QMetaType::QVariantMap);
    EXPECT_TRUE(result.toMap().isEmpty());
}
