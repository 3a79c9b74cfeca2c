/*
 * Hands out new engine backends, which the caller then owns.
 */
#include "WebEnginePlugin.h"

#include "WebEngineBackend.h"

namespace kit {

WebViewBackend *WebEnginePlugin::create(QWidget *parent)
{
    return new WebEngineBackend(parent);
}

} // namespace kit
