/*
 * Requests the commentary and turns the outcome into a delegate call: the events when the reply's
 * "query" is 1, otherwise a failure code.
 */
#include "match/matchCommentsLoader.h"

#include "match/matchEventRecords.h"
#include "net/LoaderFailureCode.h"

void matchCommentsLoader::loadmatchComments(const QString &matchId)
{
    loadTask(taskBody(QStringLiteral("getLiveScoreText"), { { QStringLiteral("fid"), matchId } }));
}

void matchCommentsLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<matchCommentsLoaderDelegate>();
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        // The delegate may be null, so it is tested before use on each path.
        if (delegate)
            delegate->matchCommentsLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // The builder also attaches the player and team nested in each element.
    const auto events = matchEventRecords::build<matchCommentsEvent>(reply.value(QStringLiteral("match")));
    if (delegate)
        delegate->matchCommentsDidLoad(events);
}

void matchCommentsLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<matchCommentsLoaderDelegate>())
        delegate->matchCommentsLoadingFail(LoaderFailureCode::Transport);
}
