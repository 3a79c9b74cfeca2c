#include "kit/ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace kit {

bool FontConfiguration::loadSystemConfiguration()
{
    FcConfig *config = systemConfiguration();
    if (!config)
        return false;
    // The current configuration holds a reference of its own.
    const bool made = FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);
    return made;
}

FcConfig *FontConfiguration::systemConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    // A null file name is fontconfig's own: FONTCONFIG_FILE, or the system's
    // fonts.conf.
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue) == FcTrue;
    if (usable) {
        FcStrList *cacheDirs = FcConfigGetCacheDirs(config);
        usable = cacheDirs && FcStrListNext(cacheDirs) != nullptr;
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    }
    if (usable)
        usable = FcConfigBuildFonts(config) == FcTrue;
    if (!usable) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

} // namespace kit
