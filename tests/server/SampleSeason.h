#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/QtPrinters.h"

// What the server tests share: a fixed clock and the sample account of
// server/data/accounts.json, and the common parameters the app appends.
namespace SampleSeason {

inline qint64 now()
{
    return QDateTime(QDate(2026, 12, 19), QTime(15, 0), Qt::UTC).toSecsSinceEpoch();
}

inline constexpr const char *udid = "5a3f0c9e2b7d4e18a6c1f0d2e3b4a596";
inline constexpr const char *password = "north-stand-11";
// A signed-up account whose profile is still empty.
inline constexpr const char *bareUdid = "0f0e0d0c0b0a09080706050403020100";
inline constexpr const char *barePassword = "no-profile";

// The current week is 24, its six matches placed around the clock's time:
// "12401" and "12402" finished, "12403" and "12404" live, "12405" and "12406" to come.
inline constexpr const char *finishedMatch = "12401";
inline constexpr const char *liveMatch = "12403";
inline constexpr const char *futureMatch = "12405";

inline QByteArray body(const QByteArray &task, const char *deviceUdid = udid, const QByteArray &pass = password)
{
    return task + "&udid=" + deviceUdid + "&lang=en&pass=" + pass + "&appversion=1.0&appname=Tavrin_2011";
}

inline QJsonObject json(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace SampleSeason

#include "KaldoBackend.h"
#include "KaldoServer.h"

#include <gtest/gtest.h>
#include <memory>

namespace SampleSeason {

// The whole server on an ephemeral port with the fixed clock.
inline std::unique_ptr<KaldoServer> startServer()
{
    KaldoServer::Options options;
    options.nowSecs = now();
    auto server = std::make_unique<KaldoServer>(options);
    EXPECT_TRUE(server->start()) << server->errorString().toStdString();
    return server;
}

} // namespace SampleSeason

// The backend over the sample data with the fixed clock, asked without HTTP.
class SampleBackend
{
public:
    SampleBackend() : backend(QStringLiteral(KALDO_SERVER_DATA_DIR), QStringLiteral("http://127.0.0.1:8723"), SampleSeason::now()) {}

    QJsonObject ask(const QByteArray &task, const char *udid = SampleSeason::udid, const QByteArray &pass = SampleSeason::password)
    {
        return backend.protocol().handleBody(SampleSeason::body(task, udid, pass)).body;
    }
    static int query(const QJsonObject &reply) { return reply.value(QStringLiteral("query")).toInt(-99); }
    static int auth(const QJsonObject &reply) { return reply.value(QStringLiteral("auth")).toInt(-99); }

    KaldoBackend backend;
};
