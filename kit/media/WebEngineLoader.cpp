#include "kit/media/WebEngineLoader.h"

#include "kit/foundation/Log.h"
#include "kit/media/WebViewBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPluginLoader>
#include <unistd.h>

namespace kit {

namespace {

QStringList moduleCandidates()
{
    const QString name = QStringLiteral("libkitwebengine.so");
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

void WebEngineLoader::prepareEnvironment()
{
    // Running as root the engine refuses to start sandboxed; as anyone else
    // the sandbox stays on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // With no display there is no GPU context to draw with, and the engine
    // cannot find one by itself: it renders in software. This is the one
    // place kit asks for the offscreen platform, because no display makes
    // the window's GPU path impossible.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing --disable-software-rasterizer --disable-dev-shm-usage");
}

WebViewBackendFactory *WebEngineLoader::factory()
{
    static WebViewBackendFactory *loaded = [] () -> WebViewBackendFactory * {
        prepareEnvironment();
        QString errors;
        for (const QString &path : moduleCandidates()) {
            if (!QFile::exists(path))
                continue;
            // The loader object stays for the process: the module is never unloaded.
            static QPluginLoader loader;
            loader.setFileName(path);
            if (auto *factory = qobject_cast<WebViewBackendFactory *>(loader.instance()))
                return factory;
            errors += loader.errorString() + QLatin1Char(' ');
        }
        kit::log(QStringLiteral("No web engine module could be loaded: %1").arg(errors));
        return nullptr;
    }();
    return loaded;
}

} // namespace kit
