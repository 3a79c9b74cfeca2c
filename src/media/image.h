#pragma once

#include "media/photo.h"
#include "media/photoDelegate.h"
#include "ui/UINoContentView.h"

#include <kit/ui/ViewController.h>

#include <QPointer>
#include <QString>

// The full-screen viewer of one remote picture, opened with the picture's
// base address (without postfix and extension).
class image : public kit::ViewController, public photoDelegate
{
    Q_OBJECT
public:
    explicit image(const QString &baseURL);
    ~image() override;

    // The base address, the device's picture postfix and ".png"; empty when
    // the opener gave an empty base.
    const QString &url() const { return _url; }
    photo *picture() const { return _photo; }

    void loadView() override;
    void imageLoadingDidFail() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void viewDidLayoutSubviews() override;

    // The full address of a base address on this device.
    static QString fullAddress(const QString &baseURL);

private:
    QString _url;
    QPointer<photo> _photo;
    QPointer<UINoContentView> _failureView;
};
