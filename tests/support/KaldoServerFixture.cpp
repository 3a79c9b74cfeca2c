/*
 * Runs a KaldoServer for as long as the fixture lives and maps a given host and port to the port
 * it listens on.
 */
#include "KaldoServerFixture.h"

#include "kit/net/HostMap.h"

#include <gtest/gtest.h>

KaldoServer::Options KaldoServerFixture::options(std::optional<qint64> nowSecs)
{
    KaldoServer::Options options;
    options.nowSecs = nowSecs;
    return options;
}

KaldoServerFixture::KaldoServerFixture(std::optional<qint64> nowSecs, const QString &hostAndPort)
    : m_hostAndPort(hostAndPort)
    , m_server(options(nowSecs))
{
    if (!m_server.start()) {
        ADD_FAILURE() << "kaldo-server did not start: " << m_server.errorString().toStdString();
        return;
    }
    // Done only after a successful start, so a failed one adds no mapping.
    kit::HostMap::add(m_hostAndPort, m_server.port());
}

KaldoServerFixture::~KaldoServerFixture()
{
    kit::HostMap::remove(m_hostAndPort);
    m_server.stop();
}
