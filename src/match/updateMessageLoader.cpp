/*
 * Sends one field's new value for a comment, named by its id, match and team, and reports the
 * outcome through a single delegate call. A reply from the server is judged by its "auth" and
 * "query" values, while a failed connection is reported as Transport.
 */
#include "match/updateMessageLoader.h"

#include "match/updateMessageLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void updateMessageLoader::updateMessage(const QString &comment_id, const QString &match_id, const QString &team_id,
    const QString &field, const QString &value)
{
    loadTask(taskBody(QStringLiteral("updateComment"), {
        { QStringLiteral("fid"), match_id },
        { QStringLiteral("tid"), team_id },
        { QStringLiteral("id"), comment_id },
        { QStringLiteral("field"), field },
        { QStringLiteral("value"), value },
    }));
}

void updateMessageLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<updateMessageLoaderDelegate>();
    if (!delegate)
        return;
    // Sign-in is tested before the result. Only a "query" of 1 counts as success here; a 2, which
    // sendMessageLoader accepts, is reported as QueryFailed.
    if (integerValue(reply, QStringLiteral("auth")) != 1)
        delegate->messageUpdateFail(LoaderFailureCode::AuthFailed);
    else if (integerValue(reply, QStringLiteral("query")) == 1)
        delegate->messageDidUpdated();
    else
        delegate->messageUpdateFail(LoaderFailureCode::QueryFailed);
}

void updateMessageLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<updateMessageLoaderDelegate>())
        delegate->messageUpdateFail(LoaderFailureCode::Transport);
}
