#include "kit/media/MediaPlayerLoader.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/KitModuleLoader.h"
#include "kit/media/MediaPlayerBackend.h"
#include "kit/media/SystemVolume.h"

namespace kit {

MediaPlayerBackend *MediaPlayerLoader::create(QObject *parent)
{
    static MediaPlayerBackendFactory *factory = [] () -> MediaPlayerBackendFactory * {
        QString errors;
        if (auto *loaded = qobject_cast<MediaPlayerBackendFactory *>(KitModuleLoader::load(QStringLiteral("libkitmultimedia.so"), &errors)))
            return loaded;
        kit::log(QStringLiteral("No media module could be loaded: %1").arg(errors));
        return nullptr;
    }();
    if (!factory)
        return nullptr;
    MediaPlayerBackend *player = factory->create(parent);
    player->setVolume(SystemVolume::shared().volume());
    QObject::connect(&SystemVolume::shared(), &SystemVolume::volumeChanged, player, &MediaPlayerBackend::setVolume);
    return player;
}

} // namespace kit
