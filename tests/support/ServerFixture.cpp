/*
 * Starts a scripted server, then maps the app's address to its port; teardown undoes both in
 * reverse.
 */
#include "support/ServerFixture.h"

#include "kit/net/HostMap.h"

#include <gtest/gtest.h>

ServerFixture::ServerFixture(const QString &hostAndPort)
    : m_hostAndPort(hostAndPort)
{
    if (!m_server.start()) {
        ADD_FAILURE() << "the scripted server could not listen on 127.0.0.1";
        return;
    }
    // Mapped only after a successful start. After a failed one the test body still runs, since
    // ADD_FAILURE does not abort.
    kit::HostMap::add(m_hostAndPort, m_server.port());
}

ServerFixture::~ServerFixture()
{
    kit::HostMap::remove(m_hostAndPort);
    m_server.stop();
}

QString ServerFixture::url(const QString &path) const
{
    return QStringLiteral("http://") + m_hostAndPort + path;
}

QString ServerFixture::directUrl(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()) + path;
}
