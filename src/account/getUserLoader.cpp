#include "account/getUserLoader.h"

#include "account/User.h"
#include "account/getUserLoaderDelegate.h"
#include "league/Team.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

namespace {

// The club nested under "team"; none when there is no such object or it
// names the null club.
std::shared_ptr<Team> nestedClub(const QVariantMap &fields)
{
    const QVariant club = fields.value(QStringLiteral("team"));
    if (club.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return VMModelObject::withFieldsDictionary<Team>(club);
}

} // namespace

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
    user->team = nestedClub(fields);
    auto pushSettings = std::make_shared<PushSettings>();
    if (fields.contains(QStringLiteral("push_team"))) {
        const QVariant push = fields.value(QStringLiteral("push_team"));
        pushSettings->initWithFieldsDictionary(push);
        pushSettings->team = nestedClub(push.toMap());
    }
    user->pushSettings = pushSettings;
    if (delegate)
        delegate->userDidLoad(user);
}

void getUserLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<getUserLoaderDelegate>())
        delegate->userLoadingFail(LoaderFailureCode::Transport);
}
