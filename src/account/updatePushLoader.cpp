/*
 * Sends one field and value pair and translates the answer into a single delegate call: success,
 * or a failure code telling a lost connection from a refusal.
 */
#include "account/updatePushLoader.h"

#include "account/updatePushLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void updatePushLoader::updatePushTeam(const QString &field, const QString &value)
{
    loadTask(taskBody(QStringLiteral("updatePushTeam"), { { QStringLiteral("field"), field }, { QStringLiteral("value"), value } }));
}

void updatePushLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<updatePushLoaderDelegate>();
    if (!delegate)
        return;
    // "auth" is judged before "query", so a reply with auth 0 and query 1 is still AuthFailed.
    // Success needs both to be 1.
    if (integerValue(reply, QStringLiteral("auth")) != 1)
        delegate->pushUpdateDidFail(LoaderFailureCode::AuthFailed);
    else if (integerValue(reply, QStringLiteral("query")) != 1)
        delegate->pushUpdateDidFail(LoaderFailureCode::QueryFailed);
    else
        delegate->pushDidUpdated();
}

void updatePushLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<updatePushLoaderDelegate>())
        delegate->pushUpdateDidFail(LoaderFailureCode::Transport);
}
