/*
 * Requests the country list and turns the reply into records for the delegate. A request ends in
 * one of three ways: the list, a refusal by the server or a transport failure.
 */
#include "account/countryLoader.h"

#include "account/VMUserCountry.h"
#include "account/countryLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void countryLoader::loadCountries()
{
    loadTask(taskBody(QStringLiteral("getCountry")));
}

void countryLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    // With no delegate to tell, the reply is dropped before any record is built.
    auto *delegate = delegateAs<countryLoaderDelegate>();
    if (!delegate)
        return;
    // Only a "query" value of 1 counts as success; the list is not read otherwise.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        delegate->countriesLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    delegate->countriesDidLoad(buildRecords<VMUserCountry>(reply.value(QStringLiteral("country")),
        [](const QVariant &element) { return VMModelObject::withFieldsDictionary<VMUserCountry>(element); }));
}

void countryLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<countryLoaderDelegate>())
        delegate->countriesLoadingFail(LoaderFailureCode::Transport);
}
