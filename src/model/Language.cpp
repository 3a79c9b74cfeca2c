/*
 * Reads the chosen content language from three user defaults (code, name and identifier) and
 * writes it back to them. Without a stored code, the phone's first language is used. Objects can
 * also be filled field by field through setField.
 */
#include "model/Language.h"

#include "app/KaldoConfiguration.h"
#include "model/VMFieldTable.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>

namespace {

// Only a null value removes the key; an empty one is stored as it is. For the code both read back
// alike, because userDefaultsLanguage tests for empty.
void storeOrRemove(const QString &key, const QString &value)
{
    if (value.isNull())
        kit::UserDefaults::standard().remove(key);
    else
        kit::UserDefaults::standard().setString(key, value);
}

} // namespace

std::shared_ptr<Language> Language::phoneLanguage()
{
    auto language = std::make_shared<Language>();
    language->m_lang_id = localLanguageId();
    // An empty language list gives a null code here, not an out-of-range access.
    language->m_lang_code = kit::UserDefaults::standard().appleLanguages().value(0);
    language->m_lang_name = kit::Strings::localized(QStringLiteral("NSLocalizedStringUsePhoneLanguage"));
    return language;
}

std::shared_ptr<Language> Language::userDefaultsLanguage()
{
    const kit::UserDefaults &defaults = kit::UserDefaults::standard();
    // The code alone decides: without it, a stored name or identifier is ignored.
    const QString code = defaults.string(NSDefaultsLangCodeKey);
    if (code.isEmpty())
        return phoneLanguage();
    auto language = std::make_shared<Language>();
    language->m_lang_code = code;
    language->m_lang_name = defaults.string(NSDefaultsLangNameKey);
    language->m_lang_id = defaults.string(NSDefaultsLangIDKey);
    return language;
}

void Language::setUserDefaultsLanguage(const Language &language)
{
    storeOrRemove(NSDefaultsLangCodeKey, language.lang_code());
    storeOrRemove(NSDefaultsLangNameKey, language.lang_name());
    storeOrRemove(NSDefaultsLangIDKey, language.lang_id());
}

// The text is looked up on each call, so a name stored earlier under another phone language is not
// shown.
QString Language::lang_name() const
{
    if (isPhoneLanguage())
        return kit::Strings::localized(QStringLiteral("NSLocalizedStringUsePhoneLanguage"));
    return m_lang_name;
}

bool Language::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<Language> fields {
        { "lang_id", &Language::m_lang_id },
        { "lang_code", &Language::m_lang_code },
        { "lang_name", &Language::m_lang_name },
        { "lang_lang", &Language::m_lang_lang },
    };
    // The base class is asked only about keys that this table does not take.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
