#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <algorithm>

namespace kit {

// What to fetch and how: an address used exactly as the app built it, a
// method, header fields in the order they were set, body bytes, an idle
// time-out and a cache policy.
class URLRequest {
public:
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };
    using HeaderFields = QList<QPair<QByteArray, QByteArray>>;
    static constexpr double defaultTimeoutInterval = 60.0;

    URLRequest() = default;
    // The text must already be a valid, encoded address: nothing in it is
    // re-encoded or normalised, and text that is not one gives an invalid url().
    explicit URLRequest(const QString &address, CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy,
        double timeoutInterval = defaultTimeoutInterval);

    const QUrl &url() const { return m_url; }
    QString address() const { return m_address; }

    const QByteArray &httpMethod() const { return m_method; }
    void setHTTPMethod(const QByteArray &method) { m_method = method; }

    const QByteArray &httpBody() const { return m_body; }
    void setHTTPBody(const QByteArray &body) { m_body = body; }

    // Sets a header field; setting one again (any letter case) replaces its
    // value where it stands, so the order is that of first setting.
    void setValue(const QString &value, const QString &headerField);
    QByteArray valueForHTTPHeaderField(const QString &headerField) const;
    const HeaderFields &allHTTPHeaderFields() const { return m_headers; }

    // Seconds without any data arriving before the request fails as timed out.
    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double seconds) { m_timeoutInterval = seconds; }

    CachePolicy cachePolicy() const { return m_cachePolicy; }
    void setCachePolicy(CachePolicy policy) { m_cachePolicy = policy; }

    // The most bytes the body may decode to before the connection stops it
    // and fails (see URLConnection for the limits the app uses); 0, the
    // default, is no limit.
    qint64 maximumBodyLength() const { return m_maximumBodyLength; }
    void setMaximumBodyLength(qint64 bytes) { m_maximumBodyLength = std::max<qint64>(0, bytes); }

private:
    QString m_address;
    QUrl m_url;
    QByteArray m_method { "GET" };
    QByteArray m_body;
    HeaderFields m_headers;
    double m_timeoutInterval { defaultTimeoutInterval };
    CachePolicy m_cachePolicy { CachePolicy::UseProtocolCachePolicy };
    qint64 m_maximumBodyLength { 0 };
};

} // namespace kit
