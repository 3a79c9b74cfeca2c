#pragma once

class QNetworkAccessManager;

namespace kit {

// The network access managers kit's connections go through.
class NetworkAccess {
public:
    // The one manager of the main thread, created on first use and deleted
    // when the application object goes.
    static QNetworkAccessManager *mainThreadManager();
    // Gives a manager kit's settings: the host map and followed redirects.
    static void configure(QNetworkAccessManager *manager);
};

} // namespace kit
