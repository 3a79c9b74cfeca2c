#pragma once

#include "http/ScriptedHttpServer.h"

#include <QString>

// A scripted server on an ephemeral loopback port for one test, reachable at
// the app's own address: kit's host map sends hostAndPort (by default the
// compiled-in server address) to it. Starts in the constructor, stops and
// removes the mapping in the destructor; use it as a test fixture member.
class ServerFixture {
public:
    static constexpr const char *defaultHost = "127.0.0.1:8723";

    explicit ServerFixture(const QString &hostAndPort = QString::fromLatin1(defaultHost));
    ~ServerFixture();
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    ScriptedHttpServer &server() { return m_server; }
    ScriptedHttpServer *operator->() { return &m_server; }
    // "http://<mapped host:port>" + path: an address as the app would build it.
    QString url(const QString &path) const;
    // "http://127.0.0.1:<ephemeral port>" + path: the server itself, unmapped.
    QString directUrl(const QString &path) const;

private:
    QString m_hostAndPort;
    ScriptedHttpServer m_server;
};
