#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kit {

// Secret texts (the app keeps one: "password") in the desktop's Secret
// Service through QtKeychain, under a service named after the application.
//
// How it stays synchronous without stalling the main loop: an item is read
// from the keyring once, at its first use, and kept in memory; writes update
// the memory copy at once and reach the keyring in the background. Keyring
// jobs run in order on a thread of their own, so the main loop never re-enters
// and a read always sees the writes queued before it. Only that first read
// waits (a D-Bus round trip, at most a few seconds if the service hangs),
// unless prefetch() started it earlier.
//
// "Never stored" (std::nullopt) and "stored empty" ("") stay apart. With no
// Secret Service the value lives in memory for the session and that is logged
// once; the value itself is never written to a file or a log. When no session
// bus can be reached at all the keyring is not tried: that is known at once,
// where asking would load the keyring libraries and fail on its thread.
class SecureStore {
public:
    static SecureStore &shared();
    // A store over one keychain service; shared() uses the application name.
    explicit SecureStore(const QString &service);
    ~SecureStore();
    SecureStore(const SecureStore &) = delete;
    SecureStore &operator=(const SecureStore &) = delete;

    static QString passwordKey() { return QStringLiteral("password"); }
    std::optional<QString> password() { return value(passwordKey()); }
    void setPassword(const QString &password) { setValue(passwordKey(), password); }

    std::optional<QString> value(const QString &key);
    // Starts the first read of an item in the background: the value() that
    // follows finds it read, or waits only for what is left of that read.
    // Nothing happens when the item was read already or the keyring is known
    // to be unavailable.
    void prefetch(const QString &key);
    void setValue(const QString &key, const QString &value);
    void removeValue(const QString &key);

    // Blocks until the keyring has carried out every write queued so far;
    // false on time-out. For orderly shutdown and tests.
    bool waitForPendingWrites(int msecs = 5000);
    // False once the keyring refused or could not be reached.
    bool keyringAvailable() const;

    // False when the environment names no D-Bus session bus and none could be
    // started: no address, no bus socket in the runtime folder, and no X11
    // display to autolaunch one on (the rules of libdbus and of GDBus).
    static bool sessionBusReachable();

    static void setReadTimeoutForTesting(int msecs);

private:
    struct State;

    const QString m_service;
    // Shared with the keyring jobs still under way when the store goes.
    const std::shared_ptr<State> m_state;
};

} // namespace kit
