/*
 * Checks two kinds of escaping that must not be mixed up. One prepares a single form value and
 * escapes separators too; the other tidies a whole address and leaves its separators and existing
 * escapes alone.
 */
#include "kit/foundation/PercentEncoding.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(PercentEncoding, FormValueEscapesEverythingButUnreservedCharacters)
{
    // Text is escaped byte by byte as UTF-8, so the euro sign becomes %E2%82%AC. A space becomes
    // %20 rather than a plus, and a real plus becomes %2B, so a form decoder cannot turn it into a
    // space.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("a&b=c+d %"), QStringLiteral("a%26b%3Dc%2Bd%20%25") },
        { QStringLiteral("AZaz09-._~"), QStringLiteral("AZaz09-._~") },
        { QString::fromUtf8("K\xc3\xb6ln \xe2\x82\xac"), QStringLiteral("K%C3%B6ln%20%E2%82%AC") },
        { QStringLiteral("/?#:@!$'()*,;"), QStringLiteral("%2F%3F%23%3A%40%21%24%27%28%29%2A%2C%3B") },
        { QString(), QString() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kit::PercentEncoding::formValue(c.in), c.out) << c.in.toStdString();
}

TEST(PercentEncoding, EncodedValuesNeverChangeTheFormsStructure)
{
    // Left unescaped, the ampersands in this value would start pairs of their own, among them a
    // second task.
    const QString tricky = QString::fromUtf8("a&b=c+d % \xc3\xa9&task=x");
    const QString body = QStringLiteral("&task=getUser&nick=") + kit::PercentEncoding::formValue(tricky) + QStringLiteral("&lang=en");
    // A form decoder sees exactly three pairs, the value intact.
    QUrlQuery query(body.mid(1));
    // The leading ampersand was dropped before parsing, which leaves task, nick and lang.
    EXPECT_EQ(query.queryItems().size(), 3);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("nick"), QUrl::FullyDecoded), tricky);
}

TEST(PercentEncoding, AddressEscapingKeepsTheAddressStructure)
{
    // A percent sign is kept only when two hex digits follow: %20 and %2F stay as they are, while
    // the one in 100% and the one in %zz become %25. This keeps an address that is already escaped
    // from being escaped twice.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("http://h:8723/a/b.php?x=1&y=2#top"), QStringLiteral("http://h:8723/a/b.php?x=1&y=2#top") },
        { QStringLiteral("http://h/my video.mp4"), QStringLiteral("http://h/my%20video.mp4") },
        { QStringLiteral("http://h/already%20done%2Fx"), QStringLiteral("http://h/already%20done%2Fx") },
        { QStringLiteral("http://h/100%"), QStringLiteral("http://h/100%25") },
        { QStringLiteral("http://h/%zz"), QStringLiteral("http://h/%25zz") },
        { QString::fromUtf8("http://h/K\xc3\xb6ln.png"), QStringLiteral("http://h/K%C3%B6ln.png") },
        { QStringLiteral("http://h/a\"<>{}|\\^`b"), QStringLiteral("http://h/a%22%3C%3E%7B%7D%7C%5C%5E%60b") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kit::PercentEncoding::address(c.in), c.out) << c.in.toStdString();
}
