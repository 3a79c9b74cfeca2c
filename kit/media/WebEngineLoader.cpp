#include "kit/media/WebEngineLoader.h"

#include "kit/foundation/KitModuleLoader.h"
#include "kit/media/WebViewBackend.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <unistd.h>

// Qt GUI's setter of the context every GL context of the process shares
// with. Exported by Qt GUI, declared only in its private headers (not
// installed here).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace kit {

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
    // The engine draws in GL contexts shared with one of the process's own.
    // Qt makes that context with the application when asked to
    // (Qt::AA_ShareOpenGLContexts, which must be said before the application
    // exists), and that loads the whole GL stack at every start; it is made
    // here instead, before the engine's first page, and the engine takes it
    // as that context.
    if (!QOpenGLContext::globalShareContext()) {
        auto *context = new QOpenGLContext(qApp);
        context->create();
        qt_gl_set_global_share_context(context);
    }
}

WebViewBackendFactory *WebEngineLoader::factory()
{
    static WebViewBackendFactory *loaded = [] () -> WebViewBackendFactory * {
        prepareEnvironment();
        return KitModuleLoader::loadAs<WebViewBackendFactory>(QStringLiteral("libkitwebengine.so"), QStringLiteral("web engine"));
    }();
    return loaded;
}

} // namespace kit
