#include "net/JSONResponseConnectionLoader.h"

#include "app/KaldoConfiguration.h"
#include "net/LoaderFailureCode.h"
#include "ui/showAlert.h"

#include <kit/foundation/Json.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/PercentEncoding.h>
#include <kit/foundation/Strings.h>

namespace {

// How much of a reply's body its log line shows.
constexpr qsizetype loggedBodyBytes = 2048;

// The start of the body, cut where a character begins, and the total length
// when there is more: a large reply never goes into the log whole.
QString bodyForLog(const QByteArray &body)
{
    if (body.size() <= loggedBodyBytes)
        return QString::fromUtf8(body);
    qsizetype end = loggedBodyBytes;
    while (end > 0 && (uchar(body[end]) & 0xC0) == 0x80)
        --end;
    return QStringLiteral("%1... (%2 bytes)").arg(QString::fromUtf8(body.first(end))).arg(body.size());
}

} // namespace

JSONResponseConnectionLoader::~JSONResponseConnectionLoader()
{
    m_delegate = nullptr;
}

void JSONResponseConnectionLoader::showError(int code)
{
    QString title;
    QString message;
    switch (code) {
    case LoaderFailureCode::AuthFailed:
        title = QStringLiteral("UIAlertViewTitleAuthFailedError");
        message = QStringLiteral("UIAlertViewBodyAuthFailedError");
        break;
    case LoaderFailureCode::QueryFailed:
        title = QStringLiteral("UIAlertViewTitleQueryFailedError");
        message = QStringLiteral("UIAlertViewBodyQueryFailedError");
        break;
    case LoaderFailureCode::IncorrectDataFormat:
        title = QStringLiteral("UIAlertViewTitleQueryIncorrectDataFormatError");
        message = QStringLiteral("UIAlertViewBodyQueryIncorrectDataFormatError");
        break;
    default:
        title = QStringLiteral("UIAlertViewTitleConnectionFailedError");
        message = QStringLiteral("UIAlertViewBodyConnectionFailedError");
        break;
    }
    // The strings chosen above are lookup keys; they become readable text only here.
    showAlert(kit::Strings::localized(title), kit::Strings::localized(message));
}

// Only values are encoded, so task and keys must already be fit for a form body. Task "list" with
// the pair "q", "a&b" gives "&task=list&q=a%26b".
QString JSONResponseConnectionLoader::taskBody(const QString &task, const Parameters &parameters)
{
    QString body = QStringLiteral("&task=") + task;
    for (const auto &[key, value] : parameters)
        body += QLatin1Char('&') + key + QLatin1Char('=') + kit::PercentEncoding::formValue(value);
    return body;
}

int JSONResponseConnectionLoader::integerValue(const QVariantMap &reply, const QString &key)
{
    // A missing key gives an invalid variant, which passes neither branch below. The caller
    // therefore cannot tell a missing number from a real 0.
    const QVariant value = reply.value(key);
    bool ok = false;
    int number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toInt(&ok);
    else if (value.canConvert<int>() && value.typeId() != QMetaType::QVariantMap && value.typeId() != QMetaType::QVariantList)
        number = value.toInt(&ok);
    return ok ? number : 0;
}

// The body holds just the task's own parameters, since getRequestWithHeader() appends the common
// ones. A request still running is stopped by makeRequest().
void JSONResponseConnectionLoader::loadTask(const QString &body)
{
    makeRequest(getRequestWithHeader(DATA_SERVER_URL, QStringLiteral("POST"), body));
}

void JSONResponseConnectionLoader::dataSuccesfullyLoaded(const QVariantMap &)
{
    kit::log(QStringLiteral("This method should be overwritten! %1").arg(QStringLiteral("dataSuccesfullyLoaded:")));
}

void JSONResponseConnectionLoader::connectionFailed()
{
    kit::log(QStringLiteral("This method should be overwritten! %1").arg(QStringLiteral("connectionFailed")));
}

void JSONResponseConnectionLoader::connectionDidFinishLoading(kit::URLConnection *connection)
{
    const std::weak_ptr<void> alive = lifeToken();
    // The body goes once it is read, before the records are built from it.
    QVariant reply;
    QString error;
    bool received = false;
    {
        const std::optional<QByteArray> data = takeResponseData();
        kit::log(bodyForLog(data.value_or(QByteArray())));
        received = data.has_value();
        if (received)
            reply = kit::Json::parse(*data, &error);
    }
    if (!received) {
        connectionFailed();
    } else if (!reply.isValid()) {
        kit::log(QStringLiteral("%1 %2").arg(error, QStringLiteral("connectionDidFinishLoading:")));
        connectionFailed();
    } else if (reply.typeId() == QMetaType::QVariantMap) {
        dataSuccesfullyLoaded(reply.toMap());
    } else {
        connectionFailed();
    }
    // The owner may have released this loader from inside its callback.
    if (!alive.expired())
        finishLoading(connection);
}
