/*
 * Holds the address parsing and header list behind a request. Header names match in any letter
 * case, and a linear search over the list keeps the fields in the order they were first set.
 */
#include "kit/net/URLRequest.h"

namespace kit {

URLRequest::URLRequest(const QString &address, CachePolicy cachePolicy, double timeoutInterval)
    : m_address(address)
    , m_url(QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode))
    , m_timeoutInterval(timeoutInterval)
    , m_cachePolicy(cachePolicy)
{
}

void URLRequest::setValue(const QString &value, const QString &headerField)
{
    const QByteArray name = headerField.toLatin1();
    for (auto &field : m_headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the value changes: setting "Accept" and then "accept" leaves one field, still
            // spelled "Accept".
            field.second = value.toUtf8();
            return;
        }
    }
    m_headers.append({name, value.toUtf8()});
}

QByteArray URLRequest::valueForHTTPHeaderField(const QString &headerField) const
{
    const QByteArray name = headerField.toLatin1();
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // A field that was never set and one set to an empty value both read back as empty.
    return {};
}

} // namespace kit
