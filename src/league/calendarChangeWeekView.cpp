#include "league/calendarChangeWeekView.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "league/calendarChangeWeekViewDelegate.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/Button.h>
#include <kit/ui/Label.h>

namespace {

constexpr double arrowSide = 26;

kit::Button *arrowButton(int tag, const QString &imageName)
{
    auto *button = new kit::Button(kit::Button::Type::Custom);
    button->setTag(tag);
    button->setImage(kit::Image::named(imageName.arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    return button;
}

double labelHeight()
{
    return DeviceDetection::isPad() ? 22 : 18;
}

} // namespace

calendarChangeWeekView::calendarChangeWeekView()
{
    setBackgroundColor(kit::Color::rgb(240, 240, 240));

    // The stored value is only corrected for showing: it stays in the
    // preferences until the next arrow tap writes a good one.
    const qint64 stored = KaldoAppDelegate::sharedUserDefaults().integer(NSDefaultsWeekNumberKey);
    m_weekNumber = (stored < 1 || stored > TOTAL_SEASON_WEEK_COUNT) ? 1 : int(stored);

    m_leftBtn = arrowButton(LeftButtonTag, QStringLiteral("images.bundle/button-left%1.png"));
    m_rightBtn = arrowButton(RightButtonTag, QStringLiteral("images.bundle/button-right%1.png"));
    for (kit::Button *button : { m_leftBtn, m_rightBtn })
        button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control *sender) { btnDidPress(static_cast<kit::Button *>(sender)); });

    m_weekNumberLabel = new kit::Label;
    m_weekNumberLabel->setFont(kit::Font::systemFont(labelHeight()));
    m_weekNumberLabel->setBackgroundColor(kit::Color::clear());
    m_weekNumberLabel->setTextAlignment(kit::TextAlignment::Center);
    // The label spans the whole width over the arrows; like the platform's
    // labels it must let their taps through.
    m_weekNumberLabel->setUserInteractionEnabled(false);
    updateWeekNumberLabel();

    addSubview(m_leftBtn);
    addSubview(m_rightBtn);
    addSubview(m_weekNumberLabel);
}

calendarChangeWeekView::~calendarChangeWeekView()
{
    m_delegate = nullptr;
}

void calendarChangeWeekView::btnDidPress(kit::Button *button)
{
    if (button->tag() == LeftButtonTag)
        m_weekNumber = std::max(1, m_weekNumber - 1);
    else if (button->tag() == RightButtonTag)
        m_weekNumber = std::min(TOTAL_SEASON_WEEK_COUNT, m_weekNumber + 1);

    // Written, told and shown on every tap, also when the week stayed at
    // an end of the season: the calendar then loads that week again.
    KaldoAppDelegate::sharedUserDefaults().setInteger(NSDefaultsWeekNumberKey, m_weekNumber);
    if (m_delegate)
        m_delegate->calendarWeekChanger(this, m_weekNumber);
    updateWeekNumberLabel();
}

void calendarChangeWeekView::updateWeekNumberLabel()
{
    m_weekNumberLabel->setText(kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"),
        { QString::number(m_weekNumber), QString::number(TOTAL_SEASON_WEEK_COUNT) }));
}

void calendarChangeWeekView::layoutSubviews()
{
    const double width = frame().width();
    const double height = frame().height();
    const QPointF leftOrigin = DeviceDetection::isPad() ? QPointF(74, 15) : QPointF(15, 8);
    m_leftBtn->setFrame(QRectF(leftOrigin, QSizeF(arrowSide, arrowSide)));
    m_rightBtn->setFrame(QRectF(width - arrowSide - leftOrigin.x(), leftOrigin.y(), arrowSide, arrowSide));
    m_weekNumberLabel->setFrame(QRectF(0, (height - labelHeight()) / 2, width, labelHeight()));
}
