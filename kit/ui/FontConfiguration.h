#pragma once

struct _FcConfig;

namespace kit {

// The machine's font configuration, loaded for this process before the
// application object exists.
class FontConfiguration {
public:
    // Makes systemConfiguration() fontconfig's current configuration, so that
    // Qt's font database finds it ready. Returns false, leaving everything to
    // fontconfig's own initialisation, when it cannot be made. Call it once,
    // on the main thread, before the QApplication is made.
    static bool loadSystemConfiguration();

    // A new configuration, owned by the caller (FcConfigDestroy), with its
    // font list built: what fontconfig's own initialisation loads (the
    // system's fonts.conf with everything it includes, the user's files among
    // them), without its extra pass over its directory of available rule
    // files, which reads every one of them for its description (shown only by
    // configuration-listing tools) and on a stock system costs about as much
    // as the whole configuration. Null when the configuration cannot be
    // loaded or names no cache directory (fontconfig's initialisation then
    // adds one of its own choosing).
    static _FcConfig *systemConfiguration();
};

} // namespace kit
