#pragma once
#include <QString>

class QObject;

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
};

} // namespace kit
