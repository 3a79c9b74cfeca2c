#pragma once
// Told that the server accepted a switch of the push settings.
#include <QVariantMap>

class pushSwitchEditDelegate {
public:
    virtual ~pushSwitchEditDelegate() = default;
    // The entry ("title", "key") and the switch's new state.
    virtual void switchDidEdit(const QVariantMap &entry, bool value) = 0;
};
