/*
 * Converts property lists to QVariant trees, and dictionaries to XML, by way of libplist's node
 * tree. Both directions recurse through nested values: toVariant copies nodes out, fromVariant
 * builds new ones, and kinds without a counterpart drop out of their container. decode and
 * encodeXml own the root node and free it once their result is made; nothing is kept between
 * calls.
 */
#include "PlistCodec.h"

#include <QDateTime>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace kit {

namespace {

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kEpochOffset = 978307200;

// Returns copies that outlive the tree, so the caller may free the root right after. An unknown
// node kind gives an invalid QVariant, which the dictionary and array cases leave out.
QVariant toVariant(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            // A null value marks the end of the dictionary. The value still belongs to the tree,
            // while the key is a copy that has to be freed on both ways through the loop.
            if (!value) {
                std::free(key);
                break;
            }
            const QVariant converted = toVariant(value);
            if (converted.isValid())
                map.insert(QString::fromUtf8(key), converted);
            std::free(key);
        }
        std::free(iter);
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            const QVariant converted = toVariant(plist_array_get_item(node, i));
            if (converted.isValid())
                list.append(converted);
        }
        return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char *text = nullptr;
        if (plist_get_node_type(node) == PLIST_STRING)
            plist_get_string_val(node, &text);
        else
            plist_get_key_val(node, &text);
        const QString result = QString::fromUtf8(text ? text : "");
        std::free(text);
        return result;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        // The comparison makes this a bool variant, so fromVariant writes it back as a boolean and
        // not as a number.
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // libplist keeps signed integers in the same 64 bits.
        return static_cast<qint64>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATA: {
        char *bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const QByteArray result(bytes, static_cast<qsizetype>(length));
        std::free(bytes);
        return result;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Example: sec -2 and usec 500000 give 978307198 * 1000 + 500, which is 1.5 seconds before
        // 2001.
        return QDateTime::fromMSecsSinceEpoch((kEpochOffset + sec) * 1000 + usec / 1000, Qt::UTC);
    }
    default:
        return {};
    }
}

// The caller owns the returned node. Setting or appending it hands it to the container, so freeing
// the root frees the whole tree.
plist_t fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (plist_t item = fromVariant(it.value()))
                plist_dict_set_item(dict, it.key().toUtf8().constData(), item);
        }
        return dict;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        const QVariantList list = value.toList();
        for (const QVariant &element : list) {
            if (plist_t item = fromVariant(element))
                plist_array_append_item(array, item);
        }
        return array;
    }
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Negative numbers travel as their 64-bit pattern: -1 becomes 2^64 - 1, and the cast in
        // toVariant makes it -1 again.
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // Capped at 2^63 - 1, since a larger number would come back from toVariant as a negative
        // one.
        return plist_new_uint(std::min<qulonglong>(v, std::numeric_limits<qint64>::max()));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 msecs = value.toDateTime().toMSecsSinceEpoch() - kEpochOffset * 1000;
        // Rounds down, not towards zero, so the microseconds are never negative: -1500 ms gives
        // -(2499 / 1000) = -2 seconds and 500000 microseconds.
        const qint64 sec = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>((msecs - sec * 1000) * 1000));
    }
    default:
        // Kinds a property list cannot hold are left out.
        return nullptr;
    }
}

} // namespace

QVariant PlistCodec::decode(const QByteArray &bytes)
{
    // The size is passed on as 32 bits, so longer input is refused rather than cut short.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max())
        return {};
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return {};
    const QVariant result = toVariant(root);
    plist_free(root);
    return result;
}

QByteArray PlistCodec::encodeXml(const QVariantMap &dictionary)
{
    plist_t root = fromVariant(dictionary);
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml)
        return {};
    const QByteArray bytes(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    return bytes;
}

} // namespace kit
