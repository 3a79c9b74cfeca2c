#pragma once

#include "KaldoServer.h"

#include <QString>
#include <optional>

// The sample data server for one test: the whole kaldo-server on an
// ephemeral loopback port, reachable at the app's compiled-in address
// through kit's host map. The addresses of pictures, videos, anthems and
// pages in its replies name the ephemeral port itself, so the web view and
// the media players, which do not use the host map, reach it too.
// Use it as a test fixture member; `nowSecs` fixes the server's clock.
class KaldoServerFixture
{
public:
    static constexpr const char *defaultHost = "127.0.0.1:8723";

    explicit KaldoServerFixture(std::optional<qint64> nowSecs = std::nullopt,
                                const QString &hostAndPort = QString::fromLatin1(defaultHost));
    ~KaldoServerFixture();
    KaldoServerFixture(const KaldoServerFixture &) = delete;
    KaldoServerFixture &operator=(const KaldoServerFixture &) = delete;

    KaldoServer &server() { return m_server; }
    KaldoServer *operator->() { return &m_server; }

private:
    static KaldoServer::Options options(std::optional<qint64> nowSecs);

    QString m_hostAndPort;
    KaldoServer m_server;
};
