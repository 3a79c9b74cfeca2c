/*
 * Requests a match's live events and passes the delegate either the built list or a failure code.
 */
#include "match/liveScoreLoader.h"

#include "match/matchEventRecords.h"
#include "net/LoaderFailureCode.h"

void liveScoreLoader::loadliveScore(const QString &matchId)
{
    loadTask(taskBody(QStringLiteral("getLiveScore"), { { QStringLiteral("fid"), matchId } }));
}

void liveScoreLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<liveScoreLoaderDelegate>();
    // A reply that arrives can still be a refusal: any query value but 1 is reported as
    // QueryFailed, while a broken connection gives Transport.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (delegate)
            delegate->liveScoreLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    const auto events = matchEventRecords::build<liveScoreEvent>(reply.value(QStringLiteral("match")));
    if (delegate)
        delegate->liveScoreDidLoad(events);
}

void liveScoreLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<liveScoreLoaderDelegate>())
        delegate->liveScoreLoadingFail(LoaderFailureCode::Transport);
}
