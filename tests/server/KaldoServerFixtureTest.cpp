/*
 * Posts one request to the fixed address an app would use, through a proxy factory, and checks
 * that the fixture's server answered it. The proof comes from both ends: the reply holds the
 * sample club with media addresses on the fixture's own port, and the server has recorded exactly
 * one request.
 */
#include "SampleSeason.h"
#include "kit/net/HostMapProxyFactory.h"
#include "support/KaldoServerFixture.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(KaldoServerFixture, AppAddressReachesTheSampleServerAndMediaAddressesNameItsPort)
{
    KaldoServerFixture fixture(SampleSeason::now());
    QNetworkAccessManager manager;
    // The manager takes ownership of the factory, so it is not deleted here.
    manager.setProxyFactory(new kit::HostMapProxyFactory);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:8723/app/football/tavrin.php/")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, SampleSeason::body("&task=getTeam&id=6")));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The wait runs the event loop, which the reply needs to make progress; the spy is connected
    // before that, so it cannot miss the signal.
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QJsonObject club = SampleSeason::json(reply->readAll()).value(QStringLiteral("team")).toArray().first().toObject();
    EXPECT_EQ(club.value(QStringLiteral("team_alias")).toString(), QStringLiteral("fenmoor"));
    EXPECT_TRUE(club.value(QStringLiteral("image_team")).toString().startsWith(
        QStringLiteral("http://127.0.0.1:%1/media/").arg(fixture->port())));
    ASSERT_EQ(fixture->http().requestCount(), 1);
    EXPECT_EQ(fixture->http().requests().first().formValue(QStringLiteral("task")), QStringLiteral("getTeam"));
}

} // namespace
