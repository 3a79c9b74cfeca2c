#include "kit/net/NetworkAccess.h"

#include "kit/net/HostMapProxyFactory.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

namespace kit {

QNetworkAccessManager *NetworkAccess::mainThreadManager()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        configure(manager);
    }
    return manager;
}

void NetworkAccess::configure(QNetworkAccessManager *manager)
{
    manager->setProxyFactory(new HostMapProxyFactory); // the manager owns it
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

} // namespace kit
