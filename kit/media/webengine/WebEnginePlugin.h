#pragma once
#include "kit/media/WebViewBackend.h"

#include <QObject>

namespace kit {

// The module's entry: makes WebEngine-backed backends for kit::WebView.
class WebEnginePlugin : public QObject, public WebViewBackendFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KitWebViewBackendFactory_iid FILE "kitwebengine.json")
    Q_INTERFACES(kit::WebViewBackendFactory)
public:
    WebViewBackend *create(QWidget *parent) override;
};

} // namespace kit
