#include "kit/foundation/KitModuleLoader.h"

#include "kit/foundation/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>

namespace kit {

namespace {

QStringList moduleCandidates(const QString &name)
{
    QStringList paths;
    const QString fromEnv = qEnvironmentVariable("KIT_PLUGIN_DIR");
    if (!fromEnv.isEmpty())
        paths << QDir(fromEnv).filePath(name);
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../plugins/") + name);
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/") + name);
#ifdef KIT_PLUGIN_DIR
    paths << QDir(QStringLiteral(KIT_PLUGIN_DIR)).filePath(name);
#endif
    return paths;
}

} // namespace

QObject *KitModuleLoader::load(const QString &fileName, QString *errors)
{
    errors->clear();
    for (const QString &path : moduleCandidates(fileName)) {
        if (!QFile::exists(path))
            continue;
        // The loader object stays for the process: the module is never unloaded.
        auto *loader = new QPluginLoader(path);
        if (QObject *instance = loader->instance())
            return instance;
        *errors += loader->errorString() + QLatin1Char(' ');
        delete loader;
    }
    if (errors->isEmpty())
        *errors = QStringLiteral("%1 not found").arg(fileName);
    return nullptr;
}

void KitModuleLoader::logFailure(const QString &what, const QString &errors)
{
    log(QStringLiteral("No %1 module could be loaded: %2").arg(what, errors));
}

} // namespace kit
