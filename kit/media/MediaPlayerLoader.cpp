/*
 * Makes player engines from the media module and ties their volume to the system's.
 */
#include "kit/media/MediaPlayerLoader.h"

#include "kit/foundation/KitModuleLoader.h"
#include "kit/media/MediaPlayerBackend.h"
#include "kit/media/SystemVolume.h"

namespace kit {

MediaPlayerBackend *MediaPlayerLoader::create(QObject *parent)
{
    // The static keeps a failed load too, so later calls return null without trying again.
    static MediaPlayerBackendFactory *factory
        = KitModuleLoader::loadAs<MediaPlayerBackendFactory>(QStringLiteral("libkitmultimedia.so"), QStringLiteral("media"));
    if (!factory)
        return nullptr;
    MediaPlayerBackend *player = factory->create(parent);
    // Set by hand first, as the signal reports only later changes.
    player->setVolume(SystemVolume::shared().volume());
    QObject::connect(&SystemVolume::shared(), &SystemVolume::volumeChanged, player, &MediaPlayerBackend::setVolume);
    return player;
}

} // namespace kit
