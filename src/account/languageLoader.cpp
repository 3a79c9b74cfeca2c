/*
 * Requests the server's languages and passes them to the delegate as records. A reply and a failed
 * connection arrive through separate callbacks, and both look up the delegate at that moment.
 */
#include "account/languageLoader.h"

#include "account/languageLoaderDelegate.h"
#include "model/Language.h"
#include "net/LoaderFailureCode.h"

void languageLoader::loadLanguages()
{
    loadTask(taskBody(QStringLiteral("getLang")));
}

void languageLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<languageLoaderDelegate>();
    if (!delegate)
        return;
    // A reply that arrived can still be a refusal: a "query" value other than 1 is reported with a
    // different code from a transport failure.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        delegate->languagesLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    delegate->languagesDidLoad(buildRecords<Language>(reply.value(QStringLiteral("language")),
        [](const QVariant &element) { return VMModelObject::withFieldsDictionary<Language>(element); }));
}

void languageLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<languageLoaderDelegate>())
        delegate->languagesLoadingFail(LoaderFailureCode::Transport);
}
