/*
 * Runs a table of addresses through kit::URLOpener::openURL and checks both the returned bool and
 * what reaches the handler. The fixture installs a handler that records each URL in fully encoded
 * form and reports success. A row passes only if exactly its expected text, or nothing at all, was
 * recorded.
 */
#include "kit/media/URLOpener.h"

#include <gtest/gtest.h>

namespace {

struct OpenCase {
    const char *address;
    const char *opened; // nullptr: nothing may open
};

class URLOpenerTest : public ::testing::TestWithParam<OpenCase> {
protected:
    void SetUp() override
    {
        kit::URLOpener::setHandler([this](const QUrl &url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    // The handler captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { kit::URLOpener::setHandler({}); }
    QStringList opened;
};

TEST_P(URLOpenerTest, OpensOnlyValidAddresses)
{
    const OpenCase c = GetParam();
    const bool result = kit::URLOpener::openURL(QString::fromUtf8(c.address));
    if (c.opened) {
        EXPECT_TRUE(result);
        EXPECT_EQ(opened, QStringList { QString::fromUtf8(c.opened) });
    } else {
        EXPECT_FALSE(result);
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, URLOpenerTest,
    ::testing::Values(
        OpenCase { "tel://+74951234567", "tel:+74951234567" },
        OpenCase { "tel://+7 (495) 123-45-67", nullptr },
        OpenCase { "tel://", nullptr },
        OpenCase { "tel://12%G4", nullptr },
        OpenCase { "tel://номер", nullptr },
        OpenCase { "", nullptr },
        OpenCase { "http://127.0.0.1:8723/page?a=1", "http://127.0.0.1:8723/page?a=1" },
        OpenCase { "http://bad host/", nullptr },
        OpenCase { "mailto:info@example.org?subject=Hi%20there", "mailto:info@example.org?subject=Hi%20there" },
        OpenCase { "itms-apps://store.example/app/id12345", "itms-apps://store.example/app/id12345" },
        OpenCase { "file:///etc/passwd", nullptr },
        OpenCase { "javascript:alert(1)", nullptr },
        OpenCase { "no-scheme-at-all", nullptr }));

} // namespace
