#pragma once

namespace kit {

class WebViewBackendFactory;

// Finds and loads the web engine module once per process, after setting the
// engine's switches for this machine (no GPU offscreen, no sandbox as root)
// and making the GL context the engine shares with the app.
class WebEngineLoader {
public:
    // The module's factory, or null when it cannot be loaded (logged once).
    static WebViewBackendFactory *factory();
    // Sets the engine's environment switches and makes the shared GL
    // context; call before the engine starts.
    static void prepareEnvironment();
};

} // namespace kit
