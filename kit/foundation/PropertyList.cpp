#include "kit/foundation/PropertyList.h"

#include "kit/foundation/KitModuleLoader.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/PropertyListCodec.h"

#include <QFile>
#include <QSaveFile>

namespace kit {

namespace {

PropertyListCodec *codec()
{
    static PropertyListCodec *loaded = KitModuleLoader::loadAs<PropertyListCodec>(QStringLiteral("libkitplist.so"), QStringLiteral("property-list"));
    return loaded;
}

} // namespace

QVariantMap PropertyList::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || !codec())
        return {};
    const QVariant root = codec()->decode(bytes);
    return root.typeId() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}

bool PropertyList::write(const QString &path, const QVariantMap &dictionary)
{
    const QByteArray bytes = codec() ? codec()->encodeXml(dictionary) : QByteArray();
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        log("Could not write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace kit
