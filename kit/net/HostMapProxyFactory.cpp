/*
 * Chooses the route for a request: a loopback HTTP proxy if HostMap knows its address, a direct
 * connection otherwise.
 */
#include "kit/net/HostMapProxyFactory.h"

#include "kit/net/HostMap.h"

namespace kit {

QList<QNetworkProxy> HostMapProxyFactory::queryProxy(const QNetworkProxyQuery &query)
{
    if (const auto port = HostMap::lookup(query.url()))
        return { QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), *port) };
    return { QNetworkProxy(QNetworkProxy::NoProxy) };
}

} // namespace kit
