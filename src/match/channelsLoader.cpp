/*
 * Sends the request for one match's channels and turns the reply into a single delegate call. A
 * reply whose "query" is not 1 counts as a refusal even though the transport worked, so its
 * "channels" are not read. The delegate is looked up when the outcome arrives, and without one the
 * outcome is dropped.
 */
#include "match/channelsLoader.h"

#include "net/LoaderFailureCode.h"

void channelsLoader::loadMatchSatelliteSchedule(const QString &matchId)
{
    loadTask(taskBody(QStringLiteral("getTVSchedule"), { { QStringLiteral("id"), matchId } }));
}

void channelsLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<channelsLoaderDelegate>();
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (delegate)
            delegate->channelsLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    const auto channels = buildRecords<Channel>(
        reply.value(QStringLiteral("channels")), [](const QVariant &element) { return VMModelObject::withFieldsDictionary<Channel>(element); });
    if (delegate)
        delegate->channelsDidLoad(channels);
}

void channelsLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<channelsLoaderDelegate>())
        delegate->channelsLoadingFail(LoaderFailureCode::Transport);
}
