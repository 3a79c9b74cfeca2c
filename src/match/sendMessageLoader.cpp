/*
 * Posts a comment and turns the server's reply into one call on the delegate. Both sendMessage
 * forms send the same task and differ only in one extra parameter. The reply is judged in two
 * steps, sign-in first and then the result of the query; without a delegate the outcome is
 * dropped.
 */
#include "match/sendMessageLoader.h"

#include "match/sendMessageLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

namespace {

JSONResponseConnectionLoader::Parameters messageParameters(const QString &text, const QString &match_id, const QString &team_id)
{
    return { { QStringLiteral("fid"), match_id }, { QStringLiteral("tid"), team_id }, { QStringLiteral("comment"), text } };
}

} // namespace

void sendMessageLoader::sendMessage(const QString &text, const QString &match_id, const QString &team_id)
{
    loadTask(taskBody(QStringLiteral("addComment"), messageParameters(text, match_id, team_id)));
}

void sendMessageLoader::sendMessage(const QString &text, const QString &match_id, const QString &team_id, const QString &recepient)
{
    Parameters parameters = messageParameters(text, match_id, team_id);
    // This extra parameter is all that marks the comment as a reply to another one.
    parameters.append({ QStringLiteral("pid"), recepient });
    loadTask(taskBody(QStringLiteral("addComment"), parameters));
}

void sendMessageLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<sendMessageLoaderDelegate>();
    if (!delegate)
        return;
    // Checked first, so a failed sign-in is reported as such whatever "query" holds.
    if (integerValue(reply, QStringLiteral("auth")) != 1) {
        delegate->messageSentFail(LoaderFailureCode::AuthFailed);
        return;
    }
    // The server's numbers are not the delegate's codes: 1 and 2 both mean sent, and -2 becomes
    // TooSoon, which the delegate's header lists as -4.
    switch (integerValue(reply, QStringLiteral("query"))) {
    case 1:
    case 2:
        delegate->messageDidSent();
        break;
    case -3:
        delegate->messageSentFail(LoaderFailureCode::PersonalInformationMissing);
        break;
    case -2:
        // The server's "the match has not started".
        delegate->messageSentFail(LoaderFailureCode::TooSoon);
        break;
    default:
        delegate->messageSentFail(LoaderFailureCode::QueryFailed);
        break;
    }
}

void sendMessageLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<sendMessageLoaderDelegate>())
        delegate->messageSentFail(LoaderFailureCode::Transport);
}
