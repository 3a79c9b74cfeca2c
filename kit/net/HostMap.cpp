/*
 * Keeps one process-wide table from "host:port" to a loopback port. Writers and lookup() build
 * keys of the same form, a lower-case host with an explicit port. The public methods take
 * mapMutex; the helpers expect it to be held.
 */
#include "kit/net/HostMap.h"

#include <QHash>
#include <QMutex>

namespace kit {

namespace {

QMutex mapMutex;

QString keyFor(const QString &hostAndPort)
{
    // The scheme is there only so that QUrl can split the text: "Example.org" becomes
    // "example.org:80".
    const QUrl url(QStringLiteral("http://") + hostAndPort);
    return url.host().toLower() + u':' + QString::number(url.port(80));
}

int parseEntries(const QString &list, QHash<QString, quint16> &map)
{
    int added = 0;
    for (const QString &entry : list.split(u',', Qt::SkipEmptyParts)) {
        const QStringList sides = entry.trimmed().split(u'=');
        if (sides.size() != 2)
            continue;
        const QUrl url(QStringLiteral("http://") + sides[0].trimmed(), QUrl::StrictMode);
        bool ok = false;
        const uint port = sides[1].trimmed().toUInt(&ok);
        if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || !ok || port == 0 || port > 65535)
            continue;
        // A host named twice keeps its last port, though both entries are counted.
        map.insert(keyFor(sides[0].trimmed()), quint16(port));
        ++added;
    }
    return added;
}

QHash<QString, quint16> &entries()
{
    static QHash<QString, quint16> map = [] {
        QHash<QString, quint16> fromEnvironment;
#ifndef NDEBUG
        // Calls the parser directly, since addEntries() would lock the mutex that the caller of
        // entries() already holds.
        parseEntries(qEnvironmentVariable(HostMap::environmentVariable), fromEnvironment);
#endif
        return fromEnvironment;
    }();
    return map;
}

} // namespace

int HostMap::addEntries(const QString &list)
{
    QMutexLocker lock(&mapMutex);
    return parseEntries(list, entries());
}

void HostMap::add(const QString &hostAndPort, quint16 loopbackPort)
{
    QMutexLocker lock(&mapMutex);
    entries().insert(keyFor(hostAndPort), loopbackPort);
}

void HostMap::remove(const QString &hostAndPort)
{
    QMutexLocker lock(&mapMutex);
    entries().remove(keyFor(hostAndPort));
}

void HostMap::clear()
{
    QMutexLocker lock(&mapMutex);
    entries().clear();
}

std::optional<quint16> HostMap::lookup(const QUrl &url)
{
    // An https address without a port is looked up under 443, while keyFor() fills in 80. Mapping
    // "example.org" thus catches http only; https needs "example.org:443".
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const QString key = url.host().toLower() + u':' + QString::number(url.port(defaultPort));
    QMutexLocker lock(&mapMutex);
    const auto it = entries().constFind(key);
    if (it == entries().constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kit
