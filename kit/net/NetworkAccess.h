#pragma once

class QNetworkAccessManager;

namespace kit {

// The network access managers kit's connections go through.
class NetworkAccess {
public:
    // The one manager of the main thread, created on first use; it lives as
    // long as the application object.
    static QNetworkAccessManager *mainThreadManager();
    // Gives a manager kit's settings: the host map and followed redirects.
    static void configure(QNetworkAccessManager *manager);
};

} // namespace kit
