#pragma once
#include "kit/foundation/KeyringJobs.h"

#include <QObject>

namespace kit {

// The module's entry: keyring jobs through QtKeychain (the desktop's Secret
// Service, never a plain-file fallback).
class KeychainJobs : public QObject, public KeyringJobs {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KitKeyringJobs_iid FILE "kitkeyring.json")
    Q_INTERFACES(kit::KeyringJobs)
public:
    void start(Kind kind, const QString &service, const QString &key, const QString &value, QObject *context,
        Finished finished) override;
};

} // namespace kit
