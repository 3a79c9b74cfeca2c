#include "ui/UINoContentView.h"

#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

namespace {
constexpr double labelInset = 20;
}

UINoContentView::UINoContentView(const QRectF &frame)
    : kit::View(frame)
{
    // m_type is still 0 here, so the view starts with the video picture until setType is called.
    m_imageView = new kit::ImageView(getLogoImage(DeviceDetection::interfaceOrientation()));
    m_imageView->setFrame(QRectF(0, 0, frame.width(), frame.height()));
    addSubview(m_imageView);

    m_textLabel = new kit::Label;
    m_textLabel->setNumberOfLines(4);
    m_textLabel->setBackgroundColor(kit::Color::clear());
    m_textLabel->setTextAlignment(kit::TextAlignment::Center);
    m_textLabel->setFont(kit::Font::boldSystemFont(18));
    m_textLabel->setTextColor(kit::Color::rgb(103, 111, 122));
    addSubview(m_textLabel);
    placeLabel();
}

QString UINoContentView::getLogoImageName(kit::InterfaceOrientation orientation) const
{
    QString name;
    switch (m_type) {
    case TypeNews:
        name = QStringLiteral("no-news");
        break;
    case TypePhoto:
        name = QStringLiteral("no-foto");
        break;
    case TypePerson:
        name = QStringLiteral("no-humn");
        break;
    default:
        name = QStringLiteral("no-video");
        break;
    }
    QString postfix = DeviceDetection::getImagePostfixIgnoringRetina();
    // On a pad the orientation goes in front of the device postfix, so news in landscape becomes
    // "no-news-h" + postfix + ".png". On other devices the orientation does not change the name.
    if (DeviceDetection::isPad())
        postfix.prepend(DeviceDetection::isLandscape(orientation) ? QStringLiteral("-h") : QStringLiteral("-v"));
    return QStringLiteral("images.bundle/") + name + postfix + QStringLiteral(".png");
}

kit::Image UINoContentView::getLogoImage(kit::InterfaceOrientation orientation) const
{
    return kit::Image::named(getLogoImageName(orientation));
}

void UINoContentView::setType(int type)
{
    m_type = type;
    m_imageView->setImage(getLogoImage(DeviceDetection::interfaceOrientation()));
}

QString UINoContentView::text() const
{
    return m_textLabel->text();
}

void UINoContentView::setText(const QString &text)
{
    m_textLabel->setText(text);
    fitLabelHeight();
}

void UINoContentView::setOrientation(kit::InterfaceOrientation orientation)
{
    m_imageView->setImage(getLogoImage(orientation));
    // The frame takes the new picture's size here, and placeLabel reads that frame, so this order
    // matters.
    m_imageView->sizeToFit();
    placeLabel();
    fitLabelHeight();
    bringSubviewToFront(m_textLabel);
}

void UINoContentView::layoutSubviews()
{
    if (!m_imageView)
        return;
    m_imageView->setImage(getLogoImage(DeviceDetection::interfaceOrientation()));
    m_imageView->setFrame(bounds());
    placeLabel();
    fitLabelHeight();
}

void UINoContentView::placeLabel()
{
    // The message sits below the picture's own drawing, which fills the
    // upper two thirds of the picture.
    const QSizeF picture = m_imageView->frame().size();
    // For a picture 300 points high the label's top is 200 + 40 = 240 on a pad and 200 - 40 = 160
    // elsewhere.
    const double offset = DeviceDetection::isPad() ? 40 : -40;
    m_textLabel->setFrame(QRectF(labelInset, picture.height() * 2 / 3 + offset, picture.width() - 2 * labelInset, 0));
}

void UINoContentView::fitLabelHeight()
{
    QRectF labelFrame = m_textLabel->frame();
    labelFrame.setHeight(m_textLabel->font().heightOfText(m_textLabel->text(), frame().width() - 2 * labelInset));
    m_textLabel->setFrame(labelFrame);
}
