#pragma once
#include <QObject>
#include <QString>

namespace kit {

// Finds one of kit's modules (a shared object built beside the app, loaded on
// first use so that start-up does not pay for its libraries) and loads it.
// Looks in $KIT_PLUGIN_DIR, then ../plugins and plugins beside the
// executable, then the build's own plugin folder.
class KitModuleLoader {
public:
    // The module's root object, or null when it cannot be loaded; errors
    // then says why. The module stays loaded for the process.
    static QObject *load(const QString &fileName, QString *errors);

    // The module's root object as Interface, or null; a failure is logged as
    // "No <what> module could be loaded: <why>". Call once per module.
    template <typename Interface>
    static Interface *loadAs(const QString &fileName, const QString &what)
    {
        QString errors;
        if (auto *found = qobject_cast<Interface *>(load(fileName, &errors)))
            return found;
        logFailure(what, errors);
        return nullptr;
    }

private:
    static void logFailure(const QString &what, const QString &errors);
};

} // namespace kit
