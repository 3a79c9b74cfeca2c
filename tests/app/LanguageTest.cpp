/*
 * Follows the user's language choice from storage to the wire. Language writes three values to the
 * user defaults and reads them back, falling back to the phone's first language when there is no
 * usable choice. The early tests work on the defaults alone, sometimes writing a key directly to
 * create a state that the setter would not. The last one loads real records from the sample
 * server, stores one and checks the language field of the following request.
 */
#include "app/KaldoConfiguration.h"
#include "app/KaldoAppDelegate.h"
#include "model/Language.h"
#include "net/JSONResponseConnectionLoader.h"

#include "support/KaldoServerFixture.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>

#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class LanguageChoice : public ::testing::Test {
protected:
    // Two different languages are set, so that a test can tell the phone's first language from
    // just any of them.
    void SetUp() override { defaults().setAppleLanguages({ QStringLiteral("de"), QStringLiteral("en") }); }
    void TearDown() override
    {
        // The defaults are shared by the process; a choice left behind would change the language
        // seen by other tests.
        for (const QString &key : { NSDefaultsLangCodeKey, NSDefaultsLangNameKey, NSDefaultsLangIDKey })
            defaults().remove(key);
        defaults().setAppleLanguages({});
    }
    static kit::UserDefaults &defaults() { return kit::UserDefaults::standard(); }
    static QString phoneLanguageText() { return kit::Strings::localized(QStringLiteral("NSLocalizedStringUsePhoneLanguage")); }
};

} // namespace

TEST_F(LanguageChoice, NothingStoredMeansThePhonesFirstLanguage)
{
    const auto language = Language::userDefaultsLanguage();
    EXPECT_EQ(language->lang_id(), Language::localLanguageId());
    EXPECT_EQ(language->lang_code(), QStringLiteral("de"));
    EXPECT_EQ(language->lang_name(), phoneLanguageText());
}

TEST_F(LanguageChoice, AStoredServerLanguageReadsBackWithItsThreeValues)
{
    // The record has a fourth field, lang_lang, but only the identifier, code and name are read
    // back below.
    auto chosen = VMModelObject::withFieldsDictionary<Language>(QVariantMap {
        { QStringLiteral("lang_id"), QStringLiteral("2") },
        { QStringLiteral("lang_code"), QStringLiteral("EN") },
        { QStringLiteral("lang_name"), QStringLiteral("English") },
        { QStringLiteral("lang_lang"), QStringLiteral("en") },
    });
    Language::setUserDefaultsLanguage(*chosen);
    // The code is stored as the server wrote it, in capitals. Lower case is applied when a request
    // is built.
    EXPECT_EQ(defaults().string(NSDefaultsLangCodeKey), QStringLiteral("EN"));

    const auto stored = Language::userDefaultsLanguage();
    EXPECT_EQ(stored->lang_id(), QStringLiteral("2"));
    EXPECT_EQ(stored->lang_code(), QStringLiteral("EN"));
    EXPECT_EQ(stored->lang_name(), QStringLiteral("English"));
}

TEST_F(LanguageChoice, AnEmptyStoredCodeCountsAsNoChoice)
{
    // An identifier of "2" is stored as well, yet the phone's language wins: the code alone
    // decides whether a choice exists.
    defaults().setString(NSDefaultsLangCodeKey, QString(""));
    defaults().setString(NSDefaultsLangIDKey, QStringLiteral("2"));
    EXPECT_EQ(Language::userDefaultsLanguage()->lang_id(), Language::localLanguageId());
}

TEST_F(LanguageChoice, APhoneLanguageChoiceReadsTheCurrentLocalisedName)
{
    Language::setUserDefaultsLanguage(*Language::phoneLanguage());
    // Whatever was stored as the name, the entry reads as today's text.
    defaults().setString(NSDefaultsLangNameKey, QStringLiteral("an older text"));
    // The stale name is ignored for the phone entry, so its text follows the current localisation.
    const auto stored = Language::userDefaultsLanguage();
    EXPECT_TRUE(stored->isPhoneLanguage());
    EXPECT_EQ(stored->lang_name(), phoneLanguageText());
}

TEST_F(LanguageChoice, AMissingValueRemovesItsKey)
{
    // An old name is stored first, so its absence below proves a removal. If it stayed, the new
    // code "fr" would be paired with the name of another language.
    defaults().setString(NSDefaultsLangNameKey, QStringLiteral("old"));
    Language partial;
    partial.setLang_code(QStringLiteral("fr"));
    Language::setUserDefaultsLanguage(partial);
    EXPECT_FALSE(defaults().contains(NSDefaultsLangNameKey));
    EXPECT_FALSE(defaults().contains(NSDefaultsLangIDKey));
    EXPECT_EQ(defaults().string(NSDefaultsLangCodeKey), QStringLiteral("fr"));
}

namespace {

// The language list as the language picker loads it, from the sample server.
class languagesLoaderDelegate : public LoaderDelegate {
public:
    // Filled only by a successful reply; a failed load leaves the list as it was.
    QList<std::shared_ptr<Language>> languages;
    // 0 means no failure, -1 a reply whose query value was not 1, and 1 a failed connection.
    int failure { 0 };
    // Set on success and on both kinds of failure, so that a waiting test ends early and can then
    // look at the failure value.
    bool done { false };
};

class languagesLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;
    void loadLanguages() { loadTask(taskBody(QStringLiteral("getLang"))); }

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override
    {
        auto *d = delegateAs<languagesLoaderDelegate>();
        // A reply that arrived intact can still report a refusal; only a query value of 1 lets the
        // language list be turned into records.
        if (integerValue(reply, QStringLiteral("query")) == 1)
            d->languages = buildRecords<Language>(reply.value(QStringLiteral("language")),
                [](const QVariant &e) { return VMModelObject::withFieldsDictionary<Language>(e); });
        else
            d->failure = -1;
        d->done = true;
    }
    void connectionFailed() override
    {
        delegateAs<languagesLoaderDelegate>()->failure = 1;
        delegateAs<languagesLoaderDelegate>()->done = true;
    }
};

} // namespace

TEST_F(LanguageChoice, AServerLanguageChosenFromTheSampleServerIsSentWithTheNextRequest)
{
    KaldoServerFixture server;
    KaldoAppDelegate app;
    // Declared before the loader, which holds a pointer to it, and therefore destroyed after it.
    languagesLoaderDelegate delegate;
    languagesLoader loader(&delegate);
    loader.loadLanguages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done; }, 5000));
    ASSERT_EQ(delegate.failure, 0);
    ASSERT_FALSE(delegate.languages.isEmpty());
    // The first request went with the phone's language.
    EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("lang")), QStringLiteral("de"));

    const auto chosen = delegate.languages.last();
    EXPECT_FALSE(chosen->lang_id().isEmpty());
    // An empty code would count as no choice, and the second request would go out with the phone's
    // language again.
    EXPECT_FALSE(chosen->lang_code().isEmpty());
    Language::setUserDefaultsLanguage(*chosen);

    // Must be cleared before loading again, or the wait below would return at once and the check
    // would read the first request.
    delegate.done = false;
    loader.loadLanguages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done; }, 5000));
    EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("lang")), chosen->lang_code().toLower());
}
