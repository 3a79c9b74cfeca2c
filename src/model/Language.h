#pragma once
// One content language, and the user's stored choice of it. The choice is
// read afresh for every data request; an empty code or the phone-language
// entry means "whatever the phone's first language is now".
#include "model/VMModelObject.h"

#include <QString>

class Language : public VMModelObject {
public:
    // The identifier of the entry that stands for the phone's own language.
    static QString localLanguageId() { return QStringLiteral("LOCAL_LANGUAGE_ID"); }

    static std::shared_ptr<Language> phoneLanguage();
    static std::shared_ptr<Language> userDefaultsLanguage();
    static void setUserDefaultsLanguage(const Language &language);

    QString lang_id() const { return m_lang_id; }
    QString lang_code() const { return m_lang_code; }
    // The phone-language entry always reads as the current localised text.
    QString lang_name() const;
    QString lang_lang() const { return m_lang_lang; }

    void setLang_id(const QString &value) { m_lang_id = value; }
    void setLang_code(const QString &value) { m_lang_code = value; }
    void setLang_name(const QString &value) { m_lang_name = value; }
    void setLang_lang(const QString &value) { m_lang_lang = value; }

    bool isPhoneLanguage() const { return m_lang_id == localLanguageId(); }

protected:
    bool setField(const QString &key, const QVariant &value) override;

private:
    QString m_lang_id;
    QString m_lang_code;
    QString m_lang_name;
    QString m_lang_lang;
};
