/*
 * Fills a tab with a plain white screen that shows the tab's title. Title and picture are set on
 * construction, so the tab bar can show them before the view is loaded; loadView then builds the
 * label, and centreTitle places it both there and after a rotation.
 */
#include "app/PlaceholderRootController.h"

#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Font.h>
#include <kit/ui/Image.h>
#include <kit/ui/Label.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/View.h>

PlaceholderRootController::PlaceholderRootController(const QString &titleKey, const QString &iconName)
{
    setTitle(kit::Strings::localized(titleKey));
    tabBarItem()->setImage(kit::Image::named(iconName.arg(DeviceDetection::getImagePostfixIgnoringRetina())));
}

void PlaceholderRootController::loadView()
{
    const QRectF bounds = DeviceDetection::screenBounds();
    auto *root = new kit::View(QRectF(QPointF(0, 0), bounds.size()));
    root->setBackgroundColor(kit::Color::whiteColor());
    auto *label = new kit::Label(QRectF());
    label->setText(title());
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setFont(kit::Font::boldSystemFont(18));
    label->setTextColor(kit::Color::rgb(103, 111, 122));
    label->setBackgroundColor(kit::Color::clear());
    root->addSubview(label);
    m_label = label;
    // Must come before centreTitle, which takes its measurements from view().
    setView(root);
    centreTitle();
}

void PlaceholderRootController::centreTitle()
{
    if (!m_label)
        return;
    const QRectF bounds = view()->bounds();
    // In a view of 320 by 480 the label is 280 by 40 at (20, 200).
    m_label->setFrame(QRectF(20, bounds.height() / 2 - 40, bounds.width() - 40, 40));
}

bool PlaceholderRootController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void PlaceholderRootController::didRotateFromInterfaceOrientation(kit::InterfaceOrientation from)
{
    kit::ViewController::didRotateFromInterfaceOrientation(from);
    // The label's frame is fixed, so it is computed again from the turned view's bounds.
    centreTitle();
}
