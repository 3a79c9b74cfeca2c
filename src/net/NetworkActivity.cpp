#include "net/NetworkActivity.h"

#include "app/KaldoAppDelegate.h"

void NetworkActivity::begin()
{
    if (m_counted)
        return;
    m_counted = true;
    KaldoAppDelegate::countNetworkingStart();
}

void NetworkActivity::end()
{
    // A request that failed before its reply, or a stop while idle, leaves
    // the count to the transfers that are really running.
    if (!m_counted)
        return;
    m_counted = false;
    KaldoAppDelegate::countNetworkingStop();
}
