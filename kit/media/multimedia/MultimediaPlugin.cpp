/*
 * Each call makes a separate Qt Multimedia player, passing parent on.
 */
#include "MultimediaPlugin.h"

#include "MultimediaPlayer.h"

namespace kit {

MediaPlayerBackend *MultimediaPlugin::create(QObject *parent)
{
    return new MultimediaPlayer(parent);
}

} // namespace kit
