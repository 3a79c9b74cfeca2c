#include "kit/net/NetworkAccess.h"

#include "kit/net/HostMapProxyFactory.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

#include <utility>

namespace kit {

namespace {

QNetworkAccessManager *mainManager = nullptr;

// Runs at the start of the application object's destructor. The manager
// must go while the application is still whole: its HTTP thread delivers
// events until the manager's destructor has stopped it.
void deleteMainManager()
{
    delete std::exchange(mainManager, nullptr);
}

} // namespace

QNetworkAccessManager *NetworkAccess::mainThreadManager()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (!mainManager) {
        mainManager = new QNetworkAccessManager;
        configure(mainManager);
        qAddPostRoutine(deleteMainManager);
    }
    return mainManager;
}

void NetworkAccess::configure(QNetworkAccessManager *manager)
{
    manager->setProxyFactory(new HostMapProxyFactory); // the manager owns it
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

} // namespace kit
