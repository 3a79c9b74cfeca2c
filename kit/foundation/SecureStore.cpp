/*
 * Answers secret lookups from a memory cache and mirrors changes to the keyring through a single
 * worker thread. value() tries the cache, then a read that prefetch() left behind, then a read of
 * its own, and caches whatever came out. setValue() and removeValue() change the cache first and
 * post their job afterwards. Jobs travel as Operations from KeychainThread::post() to the
 * KeychainWorker queue, and results come back through futures or callbacks that hold the shared
 * State. Once a failure is reported the unavailable flag stays set, and lookups and changes then
 * work on memory alone.
 */
#include "kit/foundation/SecureStore.h"

#include "kit/foundation/KeyringJobs.h"
#include "kit/foundation/KitModuleLoader.h"
#include "kit/foundation/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

namespace kit {

namespace {

// Atomic because a test may change it while value() reads it on another thread.
std::atomic<int> readTimeoutMsecs { 5000 };

using Result = KeyringJobs::Result;

struct Outcome {
    Result result { Result::Done };
    QString errorText;
    QString value;
};

// One entry of the worker's queue. The callers fill it by position, so the order of the fields
// matters. A Barrier asks nothing of the keyring: its done runs once the operations queued ahead
// of it have ended.
struct Operation {
    enum Kind { Read, Write, Delete, Barrier };
    Kind kind { Barrier };
    QString service;
    QString key;
    QString value;
    std::function<void(const Outcome &)> done;
};

// Runs keyring jobs one after the other on its own thread.
class KeychainWorker : public QObject {
public:
    // Runs on the keychain thread, where post() delivers it, so m_queue and m_busy need no lock.
    void enqueue(Operation operation)
    {
        m_queue.push_back(std::move(operation));
        if (!m_busy)
            next();
    }

private:
    void next()
    {
        // Barriers, and jobs that fail for want of a module, are finished within the loop. A real
        // job leaves it, and its completion calls next() again. With a Write and a Barrier queued,
        // the Write starts and the loop returns; the Barrier's done runs only after the Write has
        // finished.
        while (!m_queue.empty()) {
            Operation operation = std::move(m_queue.front());
            m_queue.pop_front();
            if (operation.kind == Operation::Barrier) {
                if (operation.done)
                    operation.done({});
                continue;
            }
            auto done = std::move(operation.done);
            KeyringJobs *keyring = jobs();
            if (!keyring) {
                if (done)
                    done({ Result::Failed, QStringLiteral("no keyring module"), {} });
                continue;
            }
            const KeyringJobs::Kind kind = operation.kind == Operation::Read ? KeyringJobs::Kind::Read
                : operation.kind == Operation::Write                         ? KeyringJobs::Kind::Write
                                                                             : KeyringJobs::Kind::Delete;
            // Set before start(), so a completion delivered during that call is not overwritten by
            // a late true.
            m_busy = true;
            keyring->start(kind, operation.service, operation.key, operation.value, this,
                [this, done](Result result, const QString &errorText, const QString &value) {
                    if (done)
                        done({ result, errorText, value });
                    m_busy = false;
                    next();
                });
            return;
        }
    }

    // The keyring module, loaded on this thread with the first job.
    static KeyringJobs *jobs()
    {
        // Loading is tried once. A null result is kept as well, so later jobs fail at once instead
        // of trying the module again.
        static KeyringJobs *loaded = KitModuleLoader::loadAs<KeyringJobs>(QStringLiteral("libkitkeyring.so"), QStringLiteral("keyring"));
        return loaded;
    }

    std::deque<Operation> m_queue;
    bool m_busy { false };
};

class KeychainThread {
public:
    // The one keyring thread, stopped (after its queued jobs) when the
    // application object goes away; null after that.
    static KeychainThread *instance()
    {
        static std::once_flag once;
        // The flag is used up by the first call, so after the post routine has run, instance()
        // gives null rather than starting a new thread during shutdown.
        std::call_once(once, [] {
            current() = new KeychainThread;
            qAddPostRoutine([] {
                delete current();
                current() = nullptr;
            });
        });
        return current();
    }

    void post(Operation operation)
    {
        // The worker is the context object and lives on the keychain thread, so the queued call
        // runs there, in the order of posting.
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, operation = std::move(operation)]() mutable {
            worker->enqueue(std::move(operation));
        }, Qt::QueuedConnection);
    }

    bool waitUntilIdle(int msecs)
    {
        // Shared with the barrier: after a time-out this function is gone, but the barrier may
        // still run later and needs a live promise to set.
        auto reached = std::make_shared<std::promise<void>>();
        std::future<void> future = reached->get_future();
        Operation barrier;
        barrier.done = [reached](const Outcome &) { reached->set_value(); };
        post(std::move(barrier));
        return future.wait_for(std::chrono::milliseconds(msecs)) == std::future_status::ready;
    }

    ~KeychainThread()
    {
        // The barrier has to come before quit(), which would end the event loop with operations
        // still queued. Each of the two waits is limited to 2 seconds, so a hanging keyring delays
        // the exit by about 4 seconds at most.
        waitUntilIdle(2000);
        m_thread.quit();
        m_thread.wait(2000);
        delete m_worker;
    }

private:
    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_worker->moveToThread(&m_thread);
        m_thread.start();
    }

    static KeychainThread *&current()
    {
        static KeychainThread *thread = nullptr;
        return thread;
    }

    QThread m_thread;
    KeychainWorker *m_worker { new KeychainWorker };
};

// EntryNotFound does not count: a missing item is a normal answer from a working keyring.
bool isUnavailable(Result result)
{
    return result == Result::Failed;
}

// Queues a read of an item; its outcome comes through the future.
std::shared_future<Outcome> startRead(KeychainThread *keychain, const QString &service, const QString &key)
{
    // std::function needs a copyable callback and a promise can only be moved, hence the shared
    // pointer.
    auto result = std::make_shared<std::promise<Outcome>>();
    std::shared_future<Outcome> future = result->get_future().share();
    keychain->post({ Operation::Read, service, key, {}, [result](const Outcome &outcome) { result->set_value(outcome); } });
    return future;
}

} // namespace

struct SecureStore::State {
    QMutex mutex;
    // Three cases: no entry means not asked yet, an entry holding nullopt means known to be
    // absent, and an entry with a text, even an empty one, is the value.
    QHash<QString, std::optional<QString>> cache;
    // First reads started by prefetch() and not yet taken by value().
    QHash<QString, std::shared_future<Outcome>> reading;
    bool unavailable { false };
    bool reported { false };

    // Takes the mutex itself, and QMutex is not recursive, so callers must have released it.
    void reportUnavailable(const QString &reason)
    {
        const QMutexLocker locker(&mutex);
        unavailable = true;
        if (reported)
            return;
        reported = true;
        // The reason comes from the keyring and never contains the secret.
        log(QStringLiteral("Secure store unavailable (%1): secrets are kept in memory for this session only").arg(reason));
    }
};

SecureStore &SecureStore::shared()
{
    // The service name is fixed by the first call, so the application name must be set before it.
    static SecureStore store(QCoreApplication::applicationName());
    return store;
}

SecureStore::SecureStore(const QString &service)
    : m_service(service)
    , m_state(std::make_shared<State>())
{
    if (!sessionBusReachable())
        m_state->reportUnavailable(QStringLiteral("no D-Bus session bus"));
}

bool SecureStore::sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

SecureStore::~SecureStore() = default;

std::optional<QString> SecureStore::value(const QString &key)
{
    {
        const QMutexLocker locker(&m_state->mutex);
        const auto cached = m_state->cache.constFind(key);
        if (cached != m_state->cache.constEnd())
            return *cached;
    }

    std::optional<QString> found;
    // The availability check comes first, so a store without a keyring does not start the thread
    // here.
    KeychainThread *keychain = keyringAvailable() ? KeychainThread::instance() : nullptr;
    if (!keychain) {
        m_state->reportUnavailable(QStringLiteral("no keyring"));
    } else {
        std::shared_future<Outcome> future;
        {
            const QMutexLocker locker(&m_state->mutex);
            // take() gives an invalid future when nothing was prefetched, which is what valid()
            // tests below. The wait happens outside the lock, so other threads can go on using the
            // store.
            future = m_state->reading.take(key);
        }
        if (!future.valid())
            future = startRead(keychain, m_service, key);
        // The limit counts from here, not from the start of a prefetched read. Running out of time
        // marks the keyring unavailable for the rest of the session.
        if (future.wait_for(std::chrono::milliseconds(readTimeoutMsecs.load())) != std::future_status::ready) {
            m_state->reportUnavailable(QStringLiteral("no answer from the Secret Service"));
        } else {
            const Outcome outcome = future.get();
            if (outcome.result == Result::Done)
                found = outcome.value;
            else if (isUnavailable(outcome.result))
                m_state->reportUnavailable(outcome.errorText);
        }
    }

    const QMutexLocker locker(&m_state->mutex);
    // A write made meanwhile (from another thread) wins over what was read.
    const auto cached = m_state->cache.constFind(key);
    if (cached != m_state->cache.constEnd())
        return *cached;
    // A miss is cached too: after EntryNotFound, the next value() returns nullopt without another
    // keyring job.
    m_state->cache.insert(key, found);
    return found;
}

void SecureStore::prefetch(const QString &key)
{
    {
        const QMutexLocker locker(&m_state->mutex);
        if (m_state->unavailable || m_state->cache.contains(key) || m_state->reading.contains(key))
            return;
    }
    KeychainThread *keychain = KeychainThread::instance();
    if (!keychain)
        return;
    std::shared_future<Outcome> future = startRead(keychain, m_service, key);
    const QMutexLocker locker(&m_state->mutex);
    // If setValue() ran since the check above, its cached text still wins, because value() looks
    // there first.
    m_state->reading.insert(key, std::move(future));
}

void SecureStore::setValue(const QString &key, const QString &value)
{
    {
        const QMutexLocker locker(&m_state->mutex);
        // Stored before the availability check, so the value holds for the session even without a
        // keyring.
        m_state->cache.insert(key, value);
        // A prefetched read may carry the text from before this write.
        m_state->reading.remove(key);
        if (m_state->unavailable)
            return;
    }
    KeychainThread *keychain = KeychainThread::instance();
    if (!keychain) {
        m_state->reportUnavailable(QStringLiteral("no keyring"));
        return;
    }
    // Captures the state rather than this, since the job may end after the store is destroyed.
    keychain->post({ Operation::Write, m_service, key, value, [state = m_state](const Outcome &outcome) {
                        if (isUnavailable(outcome.result))
                            state->reportUnavailable(outcome.errorText);
                    } });
}

void SecureStore::removeValue(const QString &key)
{
    {
        const QMutexLocker locker(&m_state->mutex);
        // Recorded as absent rather than dropped from the cache: without an entry, value() would
        // ask the keyring again, perhaps ahead of the delete.
        m_state->cache.insert(key, std::nullopt);
        m_state->reading.remove(key);
        if (m_state->unavailable)
            return;
    }
    if (KeychainThread *keychain = KeychainThread::instance())
        keychain->post({ Operation::Delete, m_service, key, {}, {} });
}

// Waits for queued reads and deletes as well as writes. True means that the jobs have ended, not
// that they succeeded; it is also the answer when the keyring thread is already gone.
bool SecureStore::waitForPendingWrites(int msecs)
{
    KeychainThread *keychain = KeychainThread::instance();
    return !keychain || keychain->waitUntilIdle(msecs);
}

bool SecureStore::keyringAvailable() const
{
    const QMutexLocker locker(&m_state->mutex);
    return !m_state->unavailable;
}

void SecureStore::setReadTimeoutForTesting(int msecs)
{
    readTimeoutMsecs = msecs;
}

} // namespace kit
