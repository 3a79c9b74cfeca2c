#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace kit {

// Test-only: sends every request kit makes for a host:port to a port on
// 127.0.0.1 instead, without touching the address the app built (the
// request still names the original host, and the reply's URL stays the
// same). Used so app code with its compiled-in server address talks to a
// test server on an ephemeral port. Thread-safe.
class HostMap {
public:
    // hostAndPort like "127.0.0.1:8723" or "example.org" (port 80).
    static void add(const QString &hostAndPort, quint16 loopbackPort);
    static void remove(const QString &hostAndPort);
    static void clear();
    // The loopback port a request for url goes to, if it is mapped.
    static std::optional<quint16> lookup(const QUrl &url);
};

} // namespace kit
