#pragma once
// Loads one remote PNG picture for one table row: from the image cache when
// it has it (the callback then arrives during loadImage), else by download.
#include "net/OKNSUrlConnectionLoader.h"
#include "ui/dataSourceImageLoaderDelegate.h"

#include <QVariant>

class dataSourceImageLoader : public OKNSUrlConnectionLoader {
public:
    explicit dataSourceImageLoader(dataSourceImageLoaderDelegate *delegate) : m_delegate(delegate) { }
    ~dataSourceImageLoader() override;

    dataSourceImageLoaderDelegate *delegate() const { return m_delegate; }
    void setDelegate(dataSourceImageLoaderDelegate *delegate) { m_delegate = delegate; }
    const QVariant &keyObject() const { return m_keyObject; }
    const QString &url() const { return m_url; }

    // base + the device's picture postfix + ".png", escaped as an address.
    void loadImage(const QString &base, const QVariant &keyObject);
    // The picture decoded from PNG bytes at the screen's scale; a null
    // picture for anything else.
    static kit::Image scaledImage(const QByteArray &bytes);

protected:
    void connectionFailed() override;
    void connectionDidFinishLoading(kit::URLConnection *connection) override;

private:
    dataSourceImageLoaderDelegate *m_delegate { nullptr };
    QVariant m_keyObject;
    QString m_url;
};
