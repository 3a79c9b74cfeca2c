/*
 * Checks that header names match without regard to case and that malformed address text yields an
 * invalid QUrl.
 */
#include "kit/net/URLRequest.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using kit::URLRequest;

TEST(URLRequest, SettingAFieldAgainReplacesItWhereItStands)
{
    URLRequest request(QStringLiteral("http://127.0.0.1:8723/app/"));
    request.setValue(QStringLiteral("1"), QStringLiteral("Content-Length"));
    request.setValue(QStringLiteral("text/html"), QStringLiteral("Accept"));
    request.setValue(QStringLiteral("22"), QStringLiteral("content-length"));
    // The second write to the length field changes 1 to 22 but keeps the first position and the
    // first spelling of the name.
    const URLRequest::HeaderFields expected { { "Content-Length", "22" }, { "Accept", "text/html" } };
    EXPECT_EQ(request.allHTTPHeaderFields(), expected);
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("CONTENT-LENGTH")), "22");
    EXPECT_TRUE(request.valueForHTTPHeaderField(QStringLiteral("Accept-Encoding")).isEmpty());
}

TEST(URLRequest, TextThatIsNoAddressGivesAnInvalidUrl)
{
    EXPECT_FALSE(URLRequest(QStringLiteral("http://bad host/")).url().isValid());
    // A percent sign needs two hex digits after it; %25 is the encoded percent sign itself.
    EXPECT_FALSE(URLRequest(QStringLiteral("http://h/100%")).url().isValid());
    EXPECT_TRUE(URLRequest(QStringLiteral("http://h/100%25")).url().isValid());
}
