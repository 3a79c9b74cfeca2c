#include "kit/net/HostMap.h"

#include <QHash>
#include <QMutex>

namespace kit {

namespace {

QMutex mapMutex;
QHash<QString, quint16> &entries()
{
    static QHash<QString, quint16> map;
    return map;
}

QString keyFor(const QString &hostAndPort)
{
    const QUrl url(QStringLiteral("http://") + hostAndPort);
    return url.host().toLower() + u':' + QString::number(url.port(80));
}

} // namespace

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
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const QString key = url.host().toLower() + u':' + QString::number(url.port(defaultPort));
    QMutexLocker lock(&mapMutex);
    const auto it = entries().constFind(key);
    if (it == entries().constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kit
