#pragma once
#include "kit/media/MediaPlayerBackend.h"

#include <QObject>

namespace kit {

// The module's entry: makes Qt Multimedia players for kit's media classes.
class MultimediaPlugin : public QObject, public MediaPlayerBackendFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KitMediaPlayerBackendFactory_iid FILE "kitmultimedia.json")
    Q_INTERFACES(kit::MediaPlayerBackendFactory)
public:
    MediaPlayerBackend *create(QObject *parent) override;
};

} // namespace kit
