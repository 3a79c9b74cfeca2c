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
//
// A test that runs the app as a child process hands the child its map in
// the environment: KIT_HOST_MAP="127.0.0.1:8723=40123[,host:port=port…]",
// read on the first use of the map. Only Debug builds (the ones the tests
// run) read it; a Release build never lets its environment redirect it.
class HostMap {
public:
    static constexpr const char *environmentVariable = "KIT_HOST_MAP";

    // hostAndPort like "127.0.0.1:8723" or "example.org" (port 80).
    static void add(const QString &hostAndPort, quint16 loopbackPort);
    // Adds the entries of a list in the environment's form; entries that are
    // not "host[:port]=port" with a port from 1 to 65535 are skipped.
    // Returns how many were added.
    static int addEntries(const QString &list);
    static void remove(const QString &hostAndPort);
    static void clear();
    // The loopback port a request for url goes to, if it is mapped.
    static std::optional<quint16> lookup(const QUrl &url);
};

} // namespace kit
