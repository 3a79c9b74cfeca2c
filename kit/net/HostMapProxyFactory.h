#pragma once

#include <QNetworkProxyFactory>

namespace kit {

// Applies the HostMap where kit's requests leave: a mapped host:port is
// reached through a plain HTTP proxy on the mapped loopback port (the test
// server answers absolute-form requests), so the URL, the Host header and
// redirects keep the addresses the app built. Everything else goes direct.
class HostMapProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
};

} // namespace kit
