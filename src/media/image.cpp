/*
 * Turns a base address into the device's picture address and shows the picture in a loading view,
 * or a text view when the address is empty or loading fails.
 */
#include "media/image.h"

#include "media/mediaLayout.h"
#include "media/photo.h"
#include "ui/DeviceDetection.h"
#include "ui/UINoContentView.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/View.h>

image::image(const QString &baseURL)
{
    if (!baseURL.isEmpty())
        _url = fullAddress(baseURL);
    setHidesBottomBarWhenPushed(true);
}

image::~image()
{
    // A picture view that still exists must not call back into a destroyed screen, so its transfer
    // and delegate pointer are cut here.
    if (_photo) {
        _photo->cancel();
        _photo->setDelegate(nullptr);
    }
}

QString image::fullAddress(const QString &baseURL)
{
    // With an empty postfix "pics/7" becomes "pics/7.png".
    return baseURL + DeviceDetection::getImagePostfix() + QStringLiteral(".png");
}

void image::loadView()
{
    auto *root = new kit::View(mediaScreenFrame());
    root->setBackgroundColor(kit::Color::whiteColor());
    setView(root);
    if (!_url.isEmpty()) {
        _photo = new photo(root->bounds(), _url);
        _photo->setDelegate(this);
        root->addSubview(_photo);
    } else {
        imageLoadingDidFail();
    }
}

void image::imageLoadingDidFail()
{
    auto *empty = new UINoContentView(view()->bounds());
    empty->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringNoImageAvailable")));
    empty->setType(3);
    view()->addSubview(empty);
    _failureView = empty;
}

bool image::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void image::viewDidLayoutSubviews()
{
    // The picture is fitted again from the picture as decoded, centred in
    // the root view the stack placed below the bars.
    if (_photo)
        _photo->sizeToFit(view()->bounds().size());
    // The failure view covers the whole root view, so it follows each new size.
    if (_failureView)
        _failureView->setFrame(view()->bounds());
}
