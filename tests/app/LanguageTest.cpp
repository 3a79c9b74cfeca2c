#include "app/KaldoConfiguration.h"
#include "model/Language.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override { defaults().setAppleLanguages({ QStringLiteral("de"), QStringLiteral("en") }); }
    void TearDown() override
    {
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
    auto chosen = VMModelObject::withFieldsDictionary<Language>(QVariantMap {
        { QStringLiteral("lang_id"), QStringLiteral("2") },
        { QStringLiteral("lang_code"), QStringLiteral("EN") },
        { QStringLiteral("lang_name"), QStringLiteral("English") },
        { QStringLiteral("lang_lang"), QStringLiteral("en") },
    });
    Language::setUserDefaultsLanguage(*chosen);
    EXPECT_EQ(defaults().string(NSDefaultsLangCodeKey), QStringLiteral("EN"));

    const auto stored = Language::userDefaultsLanguage();
    EXPECT_EQ(stored->lang_id(), QStringLiteral("2"));
    EXPECT_EQ(stored->lang_code(), QStringLiteral("EN"));
    EXPECT_EQ(stored->lang_name(), QStringLiteral("English"));
}

TEST_F(LanguageChoice, AnEmptyStoredCodeCountsAsNoChoice)
{
    defaults().setString(NSDefaultsLangCodeKey, QString(""));
    defaults().setString(NSDefaultsLangIDKey, QStringLiteral("2"));
    EXPECT_EQ(Language::userDefaultsLanguage()->lang_id(), Language::localLanguageId());
}

TEST_F(LanguageChoice, APhoneLanguageChoiceReadsTheCurrentLocalisedName)
{
    Language::setUserDefaultsLanguage(*Language::phoneLanguage());
    // Whatever was stored as the name, the entry reads as today's text.
    defaults().setString(NSDefaultsLangNameKey, QStringLiteral("an older text"));
    const auto stored = Language::userDefaultsLanguage();
    EXPECT_TRUE(stored->isPhoneLanguage());
    EXPECT_EQ(stored->lang_name(), phoneLanguageText());
}

TEST_F(LanguageChoice, AMissingValueRemovesItsKey)
{
    defaults().setString(NSDefaultsLangNameKey, QStringLiteral("old"));
    Language partial;
    partial.setLang_code(QStringLiteral("fr"));
    Language::setUserDefaultsLanguage(partial);
    EXPECT_FALSE(defaults().contains(NSDefaultsLangNameKey));
    EXPECT_FALSE(defaults().contains(NSDefaultsLangIDKey));
    EXPECT_EQ(defaults().string(NSDefaultsLangCodeKey), QStringLiteral("fr"));
}
