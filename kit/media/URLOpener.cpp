/*
 * Turns text into a checked URL and passes acceptable URLs to a replaceable handler or, without
 * one, to the desktop. Text goes through urlFromString, which yields an invalid URL on any
 * failure; openURL then applies canOpenURL to every URL, however it was made, before anything is
 * opened.
 */
#include "kit/media/URLOpener.h"

#include <QDesktopServices>

#include <cstring>

namespace kit {

namespace {

URLOpener::Handler &handler()
{
    static URLOpener::Handler current;
    return current;
}

bool isAddressCharacter(QChar c)
{
    if (c.unicode() > 0x7e)
        return false;
    const char a = char(c.unicode());
    if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9'))
        return true;
    // strchr also finds the string's terminating zero, so a null character has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", a) != nullptr && a != '\0';
}

bool hasOnlyAddressCharacters(const QString &address)
{
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (!isAddressCharacter(c))
            return false;
        if (c == QLatin1Char('%')) {
            if (i + 2 >= address.size() || !isxdigit(address.at(i + 1).unicode()) || !isxdigit(address.at(i + 2).unicode()))
                return false;
        }
    }
    return true;
}

// Schemes whose text after the colon is not an authority: "tel://123" means
// the number 123, which the desktop knows as "tel:123".
bool isOpaqueScheme(const QString &scheme)
{
    return scheme == QLatin1String("tel") || scheme == QLatin1String("sms");
}

} // namespace

QUrl URLOpener::urlFromString(const QString &address)
{
    if (address.isEmpty() || !hasOnlyAddressCharacters(address))
        return QUrl();
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // Refuses text without a colon and text that starts with one, since neither has a scheme.
    if (colon <= 0)
        return QUrl();
    const QString scheme = address.left(colon).toLower();
    QString rest = address.mid(colon + 1);
    if (isOpaqueScheme(scheme)) {
        if (rest.startsWith(QLatin1String("//")))
            rest = rest.mid(2);
        if (rest.isEmpty())
            return QUrl();
    }
    QUrl url(scheme + QLatin1Char(':') + rest, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

bool URLOpener::canOpenURL(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    static const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
        QStringLiteral("tel"), QStringLiteral("sms"), QStringLiteral("itms-apps") };
    if (!schemes.contains(url.scheme().toLower()))
        return false;
    // For these schemes the number is the URL's path.
    if (isOpaqueScheme(url.scheme().toLower()))
        return !url.path().isEmpty();
    // The prefix covers both http and https; either needs a host.
    if (url.scheme().startsWith(QLatin1String("http")))
        return !url.host().isEmpty();
    return true;
}

bool URLOpener::openURL(const QUrl &url)
{
    // Checked before the handler is consulted, so a replacement sees only URLs the desktop would
    // have been given.
    if (!canOpenURL(url))
        return false;
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void URLOpener::setHandler(Handler replacement)
{
    handler() = std::move(replacement);
}

} // namespace kit
