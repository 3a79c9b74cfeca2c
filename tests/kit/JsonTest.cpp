/*
 * Checks kit::Json::parse in two ways. The first tests state the expected values outright: nulls
 * dropped, booleans as ints, and an invalid variant with an error text for bodies that can't be
 * read. A later test runs many good and broken bodies through both parse and QJsonDocument, where
 * throughDocument() applies the same conversions to Qt's result and sameValue() walks the two
 * trees together. The last test looks at memory instead of values and checks which strings the
 * parsed rows share.
 */
#include "kit/foundation/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <gtest/gtest.h>

TEST(Json, NullMembersAndElementsAreDroppedAtEveryDepth)
{
    QString error;
    const QVariant result = kit::Json::parse(R"({"query":1,"gone":null,"teams":[{"id":"1","logo":null},null,{"id":"2","inner":[null,[null,3]]}]})", &error);
    ASSERT_TRUE(result.isValid()) << error.toStdString();
    const QVariantMap map = result.toMap();
    EXPECT_FALSE(map.contains(QStringLiteral("gone")));
    const QVariantList teams = map.value(QStringLiteral("teams")).toList();
    ASSERT_EQ(teams.size(), 2);
    EXPECT_EQ(teams[0].toMap(), (QVariantMap { { QStringLiteral("id"), QStringLiteral("1") } }));
    // The source is [null,[null,3]]. The outer null goes, which leaves one element, and the null
    // inside that element goes too, which leaves [3]; a filter that worked on one level only would
    // keep the second null.
    const QVariantList inner = teams[1].toMap().value(QStringLiteral("inner")).toList();
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(inner[0].toList(), QVariantList { 3 });
}

TEST(Json, BooleansBecomeTheIntsOneAndZero)
{
    const QVariantMap map = kit::Json::parse(R"({"yes":true,"no":false,"list":[true]})").toMap();
    // The type is checked apart from the value, because toInt() would turn a bool true into 1 as
    // well.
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
    // 5000000000 is beyond a 32-bit integer, so a reader that went through int would lose it.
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
        // Declared inside the loop so that a text left by one case can't satisfy the check of the
        // next.
        QString error;
        EXPECT_FALSE(kit::Json::parse(c.body, &error).isValid()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(Json, EmptyObjectIsAValidEmptyMap)
{
    const QVariant result = kit::Json::parse("{}");
    // The type has to be checked first: an invalid variant also gives an empty map from toMap().
    ASSERT_EQ(result.typeId(), QMetaType::QVariantMap);
    EXPECT_TRUE(result.toMap().isEmpty());
}

namespace {

// What a reply reads as through QJsonDocument, with the reader's rules (nulls
// left out, booleans as ints, integers as qlonglong).
QVariant throughDocument(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isNull())
                map.insert(it.key(), throughDocument(it.value()));
        }
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue &element : value.toArray()) {
            if (!element.isNull())
                list.append(throughDocument(element));
        }
        return list;
    }
    case QJsonValue::Bool:
        // Both branches are int, so the variant holds an Int and not a Bool.
        return value.toBool() ? 1 : 0;
    default:
        return value.toVariant();
    }
}

QVariant throughDocument(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return {};
    return throughDocument(document.array().first());
}

// Equal values of the same types at every depth.
::testing::AssertionResult sameValue(const QVariant &a, const QVariant &b, const QString &where)
{
    // Types are compared before values because QVariant's own comparison converts between numbers,
    // so an int 1 would equal a qlonglong 1.
    if (a.typeId() != b.typeId())
        return ::testing::AssertionFailure() << where.toStdString() << ": type " << a.typeName() << " against " << b.typeName();
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        // QVariantMap keeps its keys sorted, so the order of members in the source makes no
        // difference here.
        if (x.keys() != y.keys())
            return ::testing::AssertionFailure() << where.toStdString() << ": other keys";
        for (auto it = x.cbegin(); it != x.cend(); ++it) {
            if (auto result = sameValue(it.value(), y.value(it.key()), where + QLatin1Char('.') + it.key()); !result)
                return result;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return ::testing::AssertionFailure() << where.toStdString() << ": " << x.size() << " elements against " << y.size();
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (auto result = sameValue(x[i], y[i], where + QStringLiteral("[%1]").arg(i)); !result)
                return result;
        }
        return ::testing::AssertionSuccess();
    }
    // -0.0 equals 0.0 in the comparison below, so a lost minus sign has to be caught here.
    if (a.typeId() == QMetaType::Double && std::signbit(a.toDouble()) != std::signbit(b.toDouble()))
        return ::testing::AssertionFailure() << where.toStdString() << ": sign of " << a.toDouble();
    if (a != b)
        return ::testing::AssertionFailure() << where.toStdString() << ": " << a.toString().toStdString() << " against " << b.toString().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Json, ReadsEveryBodyAsTheDocumentReaderDoes)
{
    // 300 levels lie within the nesting limit of QJsonDocument and 2000 lie beyond it, so the two
    // bodies check that parse() agrees on both sides.
    const QByteArray deep = QByteArray(300, '[') + "1" + QByteArray(300, ']');
    const QByteArray deeper = QByteArray(2000, '[') + QByteArray(2000, ']');
    // Broken bodies belong here too: when both readers reject one, two invalid variants compare as
    // the same. The list of numbers straddles the signed 64-bit range, as 9223372036854775807
    // still fits and 9223372036854775808 does not, so the choice between integer and double is
    // compared as well.
    const QByteArray cases[] = {
        R"({"query":1,"team":[{"team_id":"1","name":"A"},{"team_id":"2","name":"B","extra":{"x":[1,2,{}]}}]})",
        R"({"e":"q\" b\\ s\/ \b\f\n\r\t end","u":"\u00e9\u4e2d\ud83d\ude00","k\u00e9y":1,"\"":2})",
        "{\"t\":\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\",\"\xc3\xa9\":\"\"}",
        R"([0,-0,12,-7,9223372036854775807,-9223372036854775808,9223372036854775808,1099511627776,1.5,-0.0,1e3,1E-2,2.5e+2,1e308,0.1])",
        R"( { "a" : [ ] , "b" : { } , "c" : [ [ ] , { } ] , "d" : "" } )",
        R"({"same":1,"same":2,"other":null,"same":3})",
        R"([true,false,null,"true"])",
        "\"text\"",
        "-3.25",
        "\n{\"a\":1}\n",
        " \t[1]\r\n",
        "\v{\"a\":1}\f",
        "{\"tab\":\"a\tb\"}",
        "{\"nl\":\"a\nb\"}",
        R"({"lone":"\ud800"})",
        R"({"low":"\udc00x"})",
        R"({"pair":"\ud800\u0041"})",
        R"({"bad":"\x41"})",
        R"({"hex":"\u00g0"})",
        R"({"huge":1e400})",
        R"({"lead":01})",
        R"({"frac":1.})",
        R"({"exp":1e})",
        R"({"plus":+1})",
        R"({"comma":[1,]})",
        R"({"trail":1,})",
        R"({"key":1 "next":2})",
        R"({unquoted:1})",
        "{\"cut\":\"abc",
        "{\"cut\":\"abc\\",
        "{\"cut\":\"ab\\u00",
        "{\"cut\":",
        "{\"bytes\":\"\xc3\"}",
        "{\"bytes\":\"\xed\xa0\x80\"}",
        "{\"overlong\":\"\xc0\xaf\"}",
        "[1] x",
        "tru",
        "nul",
        deep,
        deeper,
    };
    for (const QByteArray &body : cases) {
        const QString where = QString::fromUtf8(body.left(40));
        // Only the document side is trimmed. trimmed() also strips the vertical tab and form feed,
        // which JSON does not count as blanks, so parse() has to accept them around a body by
        // itself.
        EXPECT_TRUE(sameValue(kit::Json::parse(body), throughDocument(body.trimmed()), where));
    }
}

TEST(Json, EveryObjectOfAReplySharesTheTextOfItsKeysAndShortTexts)
{
    const QVariantList rows = kit::Json::parse(
        R"([{"team_id":"1","team_name":"Arnsholm Rovers","x":"0"},{"team_name":"Arnsholm Rovers","team_id":"1","x":"0"},{"team_id":"1","x":"0"}])")
                                  .toList();
    ASSERT_EQ(rows.size(), 3);
    // The first row is the reference for the others. Each key used in a later row must also be in
    // this one, since the iterator found below is dereferenced without a check for the end.
    const QVariantMap first = rows[0].toMap();
    for (const QVariant &row : rows.mid(1)) {
        const QVariantMap map = row.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const auto same = first.constFind(it.key());
            EXPECT_TRUE(it.key().isSharedWith(same.key())) << it.key().toStdString();
            // Short texts are shared; a long one is each object's own.
            const QString text = it.value().toString(), other = same.value().toString();
            EXPECT_EQ(text, other);
            // isSharedWith() asks for the same buffer, not just equal characters, and copies made
            // by toString() keep that buffer. The ids and x values have one character and must be
            // shared; the team name has 15, above the limit of 8, and must not be. A different
            // limit in the parser needs the same change here.
            EXPECT_EQ(text.isSharedWith(other), text.size() <= 8) << "\"" << text.toStdString() << "\"";
        }
    }
}
