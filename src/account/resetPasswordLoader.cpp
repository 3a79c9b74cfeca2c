/*
 * Sends the reset request and turns the server's reply, or the lack of one, into one of two
 * delegate callbacks.
 */
#include "account/resetPasswordLoader.h"

#include "account/resetPasswordLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void resetPasswordLoader::resetPassword()
{
    loadTask(taskBody(QStringLiteral("deleteUserInfo")));
}

void resetPasswordLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<resetPasswordLoaderDelegate>();
    if (!delegate)
        return;
    // Only a "query" of 1 counts as success; any other number is reported as QueryFailed.
    if (integerValue(reply, QStringLiteral("query")) == 1)
        delegate->passwordDidReset();
    else
        delegate->passwordResetDidFail(LoaderFailureCode::QueryFailed);
}

void resetPasswordLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<resetPasswordLoaderDelegate>())
        delegate->passwordResetDidFail(LoaderFailureCode::Transport);
}
