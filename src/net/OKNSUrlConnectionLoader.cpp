#include "net/OKNSUrlConnectionLoader.h"

#include "app/KaldoConfiguration.h"
#include "model/Language.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/PercentEncoding.h>
#include <kit/foundation/SecureStore.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/Bundle.h>

namespace {

constexpr double requestTimeoutSeconds = 60;

} // namespace

OKNSUrlConnectionLoader::~OKNSUrlConnectionLoader()
{
    // A transfer that was counted up (status 200 received) is counted down
    // when its loader goes, also from inside the loader's own callbacks, so
    // the activity indicator cannot stay on for a loader that is gone.
    m_activity.end();
    dropConnection();
}

kit::URLRequest OKNSUrlConnectionLoader::getRequestWithHeader(const QString &address, const QString &method, const QString &body)
{
    kit::log(QStringLiteral("getRequestWithHeader:requestType:body: %1").arg(address));
    const QByteArray bytes = (body + getParametersString()).toUtf8();
    kit::URLRequest request(address, kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, requestTimeoutSeconds);
    request.setHTTPMethod(method.toUtf8());
    request.setValue(QString::number(bytes.size()), QStringLiteral("Content-Length"));
    request.setValue(QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"), QStringLiteral("Accept"));
    request.setValue(QStringLiteral("ru,en-us;q=0.7,en;q=0.3"), QStringLiteral("Accept-Language"));
    request.setValue(QStringLiteral("gzip,deflate"), QStringLiteral("Accept-Encoding"));
    request.setValue(QStringLiteral("windows-1251,utf-8;q=0.7,*;q=0.7"), QStringLiteral("Accept-Charset"));
    request.setValue(QStringLiteral("115"), QStringLiteral("Keep-Alive"));
    request.setValue(QStringLiteral("keep-alive"), QStringLiteral("Connection"));
    request.setValue(QStringLiteral("application/x-www-form-urlencoded; charset=UTF-8"), QStringLiteral("Content-Type"));
    request.setValue(QStringLiteral("Mozilla/5.0 (iPhone; U; CPU iPhone OS 3_1_2 like Mac OS X; ru-ru) AppleWebKit/532.9 (KHTML, "
                                    "like Gecko) Version/4.0.4 Mobile/7D11 Safari/531.21.10"),
        QStringLiteral("User-Agent"));
    request.setHTTPBody(bytes);
    request.setMaximumBodyLength(kit::URLConnection::maximumJSONBodyLength);
    return request;
}

QString OKNSUrlConnectionLoader::requestLanguage(const Language &stored, const QStringList &phoneLanguages)
{
    if (stored.lang_code().isEmpty() || stored.isPhoneLanguage())
        return phoneLanguages.value(0).toLower();
    return stored.lang_code().toLower();
}

QString OKNSUrlConnectionLoader::getParametersString()
{
    const QString lang = requestLanguage(*Language::userDefaultsLanguage(), kit::UserDefaults::standard().appleLanguages());
    // A password never stored goes as the text "(null)"; a stored empty one as "".
    const std::optional<QString> password = kit::SecureStore::shared().value(NSDefaultsUserPasswordKey);
    const QString pass = password ? *password : QStringLiteral("(null)");
    const QString version = kit::Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString();
    using kit::PercentEncoding;
    return QStringLiteral("&udid=%1&lang=%2&pass=%3&appversion=%4&appname=%5")
        .arg(PercentEncoding::formValue(kit::DeviceIdentifier::identifier()), PercentEncoding::formValue(lang),
            PercentEncoding::formValue(pass), PercentEncoding::formValue(version), PercentEncoding::formValue(systemAppName));
}

void OKNSUrlConnectionLoader::prefetchParameters()
{
    kit::SecureStore::shared().prefetch(NSDefaultsUserPasswordKey);
}

void OKNSUrlConnectionLoader::makeRequest(const kit::URLRequest &request)
{
    if (m_connection)
        stop();
    m_connection = std::make_unique<kit::URLConnection>(request, this);
}

void OKNSUrlConnectionLoader::stop()
{
    m_activity.end();
    dropConnection();
}

void OKNSUrlConnectionLoader::didReceiveResponse(kit::URLConnection *connection, int statusCode, qint64)
{
    if (connection != m_connection.get())
        return;
    if (statusCode == 200) {
        m_activity.begin();
        m_responseData = QByteArray();
        return;
    }
    kit::log(QStringLiteral("Error, connection cancelled : statusCode == 200 %1").arg(QStringLiteral("connection:didReceiveResponse:")));
    dropConnection();
    connectionFailed();
}

void OKNSUrlConnectionLoader::didReceiveData(kit::URLConnection *connection, const QByteArray &data)
{
    if (connection == m_connection.get() && m_responseData)
        m_responseData->append(data);
}

void OKNSUrlConnectionLoader::didFailWithError(kit::URLConnection *connection, int, const QString &)
{
    if (connection != m_connection.get())
        return;
    m_activity.end();
    dropConnection();
    connectionFailed();
}

void OKNSUrlConnectionLoader::didFinishLoading(kit::URLConnection *connection)
{
    if (connection == m_connection.get())
        connectionDidFinishLoading(connection);
}

void OKNSUrlConnectionLoader::connectionDidFinishLoading(kit::URLConnection *connection)
{
    finishLoading(connection);
}

void OKNSUrlConnectionLoader::finishLoading(kit::URLConnection *connection)
{
    if (connection == nullptr || connection != m_connection.get())
        return;
    m_activity.end();
    dropConnection();
}

void OKNSUrlConnectionLoader::dropConnection()
{
    m_responseData.reset();
    if (!m_connection)
        return;
    // Once cancelled it tells nobody anything more. It may be the very
    // connection whose callback is running (a callback that starts the next
    // request, or releases this loader): deleted from the loop, it keeps its
    // address until that callback has returned, so a connection made in the
    // meantime can never be taken for it.
    m_connection->cancel();
    m_connection.release()->deleteLater();
}
