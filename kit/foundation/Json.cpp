/*
 * Turns JSON bytes into nested QVariants in two steps: Qt's parser builds a document, then
 * convert() walks it recursively and drops nulls. parse() also accepts a bare value by wrapping it
 * in a list, and undoes that wrapping in both the error offset and the result. Failures and a
 * top-level null both end as an invalid QVariant with a reason.
 */
#include "kit/foundation/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace kit {

namespace {

// {"a":null,"b":[1,null,2]} becomes a map with only b, holding [1, 2], so list positions can shift
// against the source. An object whose members are all null becomes an empty map, not an invalid
// value.
QVariant convert(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isNull() && !it.value().isUndefined())
                map.insert(it.key(), convert(it.value()));
        }
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (!element.isNull() && !element.isUndefined())
                list.append(convert(element));
        }
        return list;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        // Integers stay integers (qlonglong); anything else is a double.
        return value.toVariant();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

void setError(QString *errorDescription, const QString &text)
{
    if (errorDescription)
        *errorDescription = text;
}

} // namespace

QVariant Json::parse(const QByteArray &bytes, QString *errorDescription)
{
    // Trimming lets the first byte decide the kind below. Offsets in error messages count from the
    // trimmed text.
    const QByteArray trimmed = bytes.trimmed();
    if (trimmed.isEmpty()) {
        setError(errorDescription, QStringLiteral("No JSON: the body is empty"));
        return {};
    }
    QJsonParseError error;
    QJsonDocument document;
    const bool container = trimmed.startsWith('{') || trimmed.startsWith('[');
    if (container) {
        document = QJsonDocument::fromJson(trimmed, &error);
    } else {
        // A bare text or number: read it as the only element of a list.
        document = QJsonDocument::fromJson('[' + trimmed + ']', &error);
        // Takes off the added '[' so the offset fits the caller's text, stopping at 0.
        if (error.error != QJsonParseError::NoError)
            error.offset = std::max(0, error.offset - 1);
    }
    // "1, 2" becomes the valid list [1, 2] once wrapped, but it is not one value, so it is turned
    // into an error here.
    if (error.error == QJsonParseError::NoError && !container && document.array().size() != 1) {
        error.error = QJsonParseError::GarbageAtEnd;
        error.offset = 0;
    }
    if (error.error != QJsonParseError::NoError) {
        setError(errorDescription, QStringLiteral("Invalid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
        return {};
    }
    QVariant result;
    if (document.isObject())
        result = convert(document.object());
    else if (container)
        result = convert(document.array());
    else
        result = convert(document.array().first());
    if (!result.isValid())
        setError(errorDescription, QStringLiteral("No JSON value: the body is null"));
    return result;
}

} // namespace kit
