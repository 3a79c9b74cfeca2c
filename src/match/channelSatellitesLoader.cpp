/*
 * Asks the server for one channel's satellites and turns the reply into records for the delegate.
 * The outcome is either the list or a failure code that tells a refusal from a transport error.
 * The delegate is looked up when the outcome arrives and may be null by then.
 */
#include "match/channelSatellitesLoader.h"

#include "net/LoaderFailureCode.h"

void channelSatellitesLoader::loadSatellitesForChannel(const QString &channelAlias)
{
    loadTask(taskBody(QStringLiteral("getSatellites"), { { QStringLiteral("alias"), channelAlias } }));
}

void channelSatellitesLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<channelSatellitesLoaderDelegate>();
    // Any value but 1 counts as a refusal, and the list is not read.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (delegate)
            delegate->channelSatellitesLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    const auto satellites = buildRecords<Satellite>(
        reply.value(QStringLiteral("satellites")), [](const QVariant &element) { return VMModelObject::withFieldsDictionary<Satellite>(element); });
    if (delegate)
        delegate->channelSatellitesDidLoad(satellites);
}

void channelSatellitesLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<channelSatellitesLoaderDelegate>())
        delegate->channelSatellitesLoadingFail(LoaderFailureCode::Transport);
}
