#include "account/getUserLoader.h"

#include "account/User.h"
#include "account/getUserLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

void getUserLoader::loadUser()
{
    loadTask(taskBody(QStringLiteral("getUser")));
}

void getUserLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<getUserLoaderDelegate>();
    if (integerValue(reply, QStringLiteral("auth")) != 1) {
        if (delegate)
            delegate->userLoadingFail(LoaderFailureCode::AuthFailed);
        return;
    }
    // An accepted sign-in must bring the user's record: without one the
    // profile would open empty for a user whose data the server holds, so
    // it is a refusal, not a success with an empty user.
    const QVariantList users = reply.value(QStringLiteral("user")).toList();
    const QVariant element = users.value(0);
    if (element.typeId() != QMetaType::QVariantMap || element.toMap().isEmpty()) {
        kit::log(QStringLiteral("%1 no user record in the reply").arg(QStringLiteral("dataSuccesfullyLoaded:")));
        if (delegate)
            delegate->userLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    const QVariantMap fields = element.toMap();
    auto user = std::make_shared<User>();
    user->initWithFieldsDictionary(fields);
    auto pushSettings = std::make_shared<PushSettings>();
    if (fields.contains(QStringLiteral("push_team")))
        pushSettings->initWithFieldsDictionary(fields.value(QStringLiteral("push_team")));
    user->pushSettings = pushSettings;
    if (delegate)
        delegate->userDidLoad(user);
}

void getUserLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<getUserLoaderDelegate>())
        delegate->userLoadingFail(LoaderFailureCode::Transport);
}
