/*
 * Sends one changed profile field and maps the reply to a single delegate call. The sign-in check
 * comes first, then the result number selects success or a specific failure code.
 */
#include "account/updateUserLoader.h"

#include "account/updateUserLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void updateUserLoader::updateUser(const QString &field, const QString &value)
{
    loadTask(taskBody(QStringLiteral("updateUser"), { { QStringLiteral("field"), field }, { QStringLiteral("value"), value } }));
}

void updateUserLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<updateUserLoaderDelegate>();
    if (!delegate)
        return;
    if (integerValue(reply, QStringLiteral("auth")) != 1) {
        delegate->userUpdateFail(LoaderFailureCode::AuthFailed);
        return;
    }
    // Reached only with "auth" equal to 1. The numbers -2 and -4 have their own codes so the
    // screen can explain them; anything else, such as 0 or -3, falls to QueryFailed.
    switch (integerValue(reply, QStringLiteral("query"))) {
    case 1:
        delegate->userUpdated();
        break;
    case -2:
        delegate->userUpdateFail(LoaderFailureCode::IncorrectDataFormat);
        break;
    case -4:
        delegate->userUpdateFail(LoaderFailureCode::TooSoon);
        break;
    default:
        delegate->userUpdateFail(LoaderFailureCode::QueryFailed);
        break;
    }
}

void updateUserLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<updateUserLoaderDelegate>())
        delegate->userUpdateFail(LoaderFailureCode::Transport);
}
