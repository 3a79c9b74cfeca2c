#pragma once
// Hands addresses that leave the app (telephone numbers, mail, web pages, the
// store's review page) to the desktop. Never through a shell; an address that
// is not valid, or of a scheme the app has no business opening, opens nothing.
#include <QString>
#include <QUrl>
#include <functional>

namespace kit {

class URLOpener {
public:
    using Handler = std::function<bool(const QUrl &)>;

    // The address as a URL, or an invalid URL when the text is not a valid
    // address (a blank or any other character an address cannot hold).
    static QUrl urlFromString(const QString &address);
    static bool canOpenURL(const QUrl &url);
    // True when the desktop accepted the address.
    static bool openURL(const QUrl &url);
    static bool openURL(const QString &address) { return openURL(urlFromString(address)); }

    // Replaces the desktop (tests record what would open); an empty handler
    // puts the desktop back.
    static void setHandler(Handler handler);
};

} // namespace kit
