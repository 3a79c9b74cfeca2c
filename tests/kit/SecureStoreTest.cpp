/*
 * Exercises kit::SecureStore through the real keyring, and then with the session bus broken or
 * absent, where values must stay in memory. The persistence tests write through one store, wait
 * for its pending writes, and read through a second store on the same service name, so the answer
 * can't come from the first object's memory. The log tests route Qt messages into one shared list,
 * which has to be cleared and the handler installed before the store under test is made. The last
 * tests change the environment variables that decide whether a session bus can be reached.
 */
#include "kit/foundation/SecureStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function and can't capture anything, so the lines go to this
// shared list. A test clears it before installing captureLog.
QStringList logLines;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logLines.append(text);
}

// A keychain service of its own per test, so runs never see each other's items.
QString freshService()
{
    // The random part is what separates one call from the next. A test that reopens a store must
    // keep the returned name, because a second call names a different, empty service.
    return QCoreApplication::applicationName() + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// True when any file under HOME (preferences, caches, anything) holds `secret`.
bool anyFileContains(const QByteArray &secret)
{
    // Hidden entries are included because settings and caches usually live in dot folders. Files
    // that can't be opened are passed over.
    QDirIterator it(qEnvironmentVariable("HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            return true;
    }
    return false;
}

} // namespace

TEST(SecureStore, NeverStoredIsNotStoredEmptyInTheRealKeyring)
{
    const QString service = freshService();
    {
        kit::SecureStore store(service);
        EXPECT_FALSE(store.password().has_value());
        // A null string is stored on purpose: it must come back as a present but empty value,
        // distinct from the missing value read just before.
        store.setPassword(QString());
        ASSERT_TRUE(store.password().has_value());
        EXPECT_TRUE(store.password()->isEmpty());
        // The second store below reads the keyring itself, so the write has to be finished before
        // this one goes away.
        ASSERT_TRUE(store.waitForPendingWrites());
        ASSERT_TRUE(store.keyringAvailable()) << "the tests expect an unlocked Secret Service (run them with scripts/test)";
    }
    // A new store reads the keyring afresh, as the next run of the app would.
    kit::SecureStore reopened(service);
    const std::optional<QString> empty = reopened.password();
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    // The control case: a service never written to still gives no value, so the empty one above
    // was really stored.
    EXPECT_FALSE(kit::SecureStore(freshService()).password().has_value());
}

TEST(SecureStore, WritesReachTheKeyringInOrderAndNeverAFileOrTheLog)
{
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const QString service = freshService();
    // The random suffix makes the value unique, so a match in a file or a log line can only come
    // from this run.
    const QString secret = QStringLiteral("s3cr3t-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        kit::SecureStore store(service);
        store.setPassword(QStringLiteral("first"));
        // Two writes without a wait between them. If they reached the keyring in the other order,
        // the reopened store would read "first".
        store.setPassword(secret);
        // The newest value must be readable from the same store before its write has finished.
        EXPECT_EQ(store.password(), secret);
        ASSERT_TRUE(store.waitForPendingWrites());
    }
    EXPECT_EQ(kit::SecureStore(service).password(), secret);
    // The handler stays in place through the second store's read, so messages from both writing
    // and reading are searched for the secret.
    qInstallMessageHandler(previous);

    EXPECT_FALSE(anyFileContains(secret.toUtf8()));
    for (const QString &line : std::as_const(logLines))
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST(SecureStore, RemovedValueReadsAsNeverStored)
{
    const QString service = freshService();
    {
        kit::SecureStore store(service);
        store.setPassword(QStringLiteral("gone soon"));
        // Queued straight behind the write. Were the removal to land first, the second store would
        // find "gone soon".
        store.removeValue(kit::SecureStore::passwordKey());
        EXPECT_FALSE(store.password().has_value());
        ASSERT_TRUE(store.waitForPendingWrites());
    }
    EXPECT_FALSE(kit::SecureStore(service).password().has_value());
}

TEST(SecureStore, AReadStartedEarlyGivesWhatIsStoredAndAWriteMadeMeanwhileWins)
{
    const QString key = kit::SecureStore::passwordKey();
    const QString service = freshService();
    {
        kit::SecureStore store(service);
        store.setPassword(QStringLiteral("kept"));
        ASSERT_TRUE(store.waitForPendingWrites());
    }
    {
        kit::SecureStore store(service);
        store.prefetch(key);
        // Asking twice for the same key must do no harm: the read that follows still gives the
        // stored value.
        store.prefetch(key);
        EXPECT_EQ(store.password(), QStringLiteral("kept"));
    }
    {
        kit::SecureStore store(service);
        store.prefetch(key);
        // The keyring still holds "kept" while the early read is under way. Its late answer must
        // not replace the newer value, neither in this store nor in what gets written.
        store.setPassword(QStringLiteral("newer"));
        EXPECT_EQ(store.password(), QStringLiteral("newer"));
        ASSERT_TRUE(store.waitForPendingWrites());
    }
    EXPECT_EQ(kit::SecureStore(service).password(), QStringLiteral("newer"));

    kit::SecureStore never(freshService());
    never.prefetch(key);
    EXPECT_FALSE(never.password().has_value());
    // Finding no item is an ordinary answer and must not count as the keyring being unavailable.
    EXPECT_TRUE(never.keyringAvailable());
}

TEST(SecureStore, WithoutASecretServiceTheValueLivesInMemoryAndThatIsLoggedOnce)
{
    // This process's first keyring use goes to a session bus that does not exist.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kaldo-test-bus");
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const QString service = freshService();
    const QString secret = QStringLiteral("memory-only-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        kit::SecureStore store(service);
        EXPECT_FALSE(store.password().has_value());
        store.setPassword(secret);
        store.setPassword(secret + QStringLiteral("2"));
        // Waiting must succeed even though the keyring can't be reached; the values then exist
        // only in this store.
        ASSERT_TRUE(store.waitForPendingWrites());
        EXPECT_EQ(store.password(), secret + QStringLiteral("2"));
        EXPECT_FALSE(store.keyringAvailable());
    }
    // A second store shares no memory with the first, so the value is gone.
    EXPECT_FALSE(kit::SecureStore(service).password().has_value());
    qInstallMessageHandler(previous);

    const qsizetype notices = std::count_if(logLines.begin(), logLines.end(), [](const QString &line) { return line.startsWith(QStringLiteral("Secure store unavailable")); });
    // One per store: the first and the reopened one.
    EXPECT_EQ(notices, 2) << logLines.join(QLatin1Char('\n')).toStdString();
    // The first value is a prefix of the second, so one search finds either of them.
    EXPECT_FALSE(anyFileContains(secret.toUtf8()));
    for (const QString &line : std::as_const(logLines))
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    // A null value unsets the variable, while an empty but non-null one sets it to an empty
    // string. The old state is read in the initialisers, before the body changes anything.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // An unset variable and an empty one both read back as empty bytes, so the flag decides
        // which of the two to restore.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the end of some other scope.
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// One environment and the expected answer. A null address or display means unset, an empty one
// means set to nothing.
struct BusCase {
    const char *name;
    QByteArray address;
    QByteArray display;
    bool busSocket;
    bool reachable;
};

class SessionBus : public ::testing::TestWithParam<BusCase> { };

} // namespace

TEST_P(SessionBus, IsReachableByAnAddressARuntimeSocketOrADisplayToStartOneOn)
{
    const BusCase &c = GetParam();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    if (c.busSocket) {
        // Opening for writing creates an ordinary file named "bus", and its presence in the
        // runtime folder is enough for the expected answer.
        QFile socket(runtime.filePath(QStringLiteral("bus")));
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    }
    // Declared after the temporary folder, so the variables are restored before the folder they
    // name is removed.
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", c.address);
    const ScopedEnvironment display("DISPLAY", c.display);
    const ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(kit::SecureStore::sessionBusReachable(), c.reachable);
}

// An empty address or display must count the same as an unset one. Each of the last three cases
// supplies just one of the ways to reach a bus, so each way is shown to suffice alone.
INSTANTIATE_TEST_SUITE_P(Environments, SessionBus,
    ::testing::Values(BusCase { "Nothing", QByteArray(), QByteArray(), false, false },
        BusCase { "EmptyAddressAndDisplay", QByteArray(""), QByteArray(""), false, false },
        BusCase { "Address", QByteArray("unix:path=/run/user/1000/bus"), QByteArray(), false, true },
        BusCase { "RuntimeSocket", QByteArray(), QByteArray(), true, true },
        BusCase { "Display", QByteArray(), QByteArray(":0"), false, true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SecureStore, WithNoSessionBusTheKeyringIsNotTriedAndTheValueLivesInMemory)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // All three routes to a bus are closed: no address, no display, and a runtime folder with no
    // "bus" in it.
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    const ScopedEnvironment display("DISPLAY", QByteArray());
    const ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    {
        kit::SecureStore store(freshService());
        // Known before anything is read: no keyring round trip is waited for.
        EXPECT_FALSE(store.keyringAvailable());
        EXPECT_FALSE(store.password().has_value());
        store.setPassword(QStringLiteral("in memory"));
        EXPECT_EQ(store.password(), QStringLiteral("in memory"));
    }
    qInstallMessageHandler(previous);
    const QStringList notices = logLines.filter(QStringLiteral("Secure store unavailable"));
    // One notice for the whole life of the store, although it was asked, read and written several
    // times.
    ASSERT_EQ(notices.size(), 1) << logLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("no D-Bus session bus"))) << notices.first().toStdString();
}
