#pragma once
// The contract between kit::SecureStore and the keyring library. The library
// lives in a module loaded when the secure store first talks to the keyring
// (see KitModuleLoader), so a start that never does loads none of it.
#include <QObject>
#include <QString>
#include <functional>

namespace kit {

class KeyringJobs {
public:
    enum class Kind { Read, Write, Delete };
    enum class Result { Done, EntryNotFound, Failed };
    // The value is the secret read (reads only); the error text never holds
    // the secret.
    using Finished = std::function<void(Result result, const QString &errorText, const QString &value)>;

    virtual ~KeyringJobs() = default;
    // Starts one job on the calling thread, owned by context; finished runs
    // on that thread once, when the job is over.
    virtual void start(Kind kind, const QString &service, const QString &key, const QString &value, QObject *context,
        Finished finished) = 0;
};

} // namespace kit

#define KitKeyringJobs_iid "org.kaldo.kit.KeyringJobs/1.0"
Q_DECLARE_INTERFACE(kit::KeyringJobs, KitKeyringJobs_iid)
