#include "match/matchController.h"

#include "league/Match.h"
#include "league/calendarControllerCell.h"
#include "league/calendarMatchEntryView.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/View.h>

matchController::matchController(const Match &match)
    : m_match(std::make_shared<Match>(match))
{
    // Built at once, as the card is: its header shows before it is pushed.
    view();
}

matchController::~matchController() = default;

void matchController::loadView()
{
    auto *root = new kit::View(QRectF(QPointF(0, 0), DeviceDetection::screenBounds().size()));
    root->setBackgroundColor(kit::Color::whiteColor());
    m_matchView = calendarMatchEntryView::createForDevice();
    m_matchView->setContent(*m_match);
    m_matchView->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    m_matchView->setFooterSeparator();
    root->addSubview(m_matchView);
    setView(root);
    layoutHeader();
}

void matchController::layoutHeader()
{
    if (m_matchView)
        m_matchView->setFrame(QRectF(0, 0, view()->frame().width(), calendarControllerCell::bandHeight()));
}

bool matchController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void matchController::didRotateFromInterfaceOrientation(kit::InterfaceOrientation from)
{
    kit::ViewController::didRotateFromInterfaceOrientation(from);
    layoutHeader();
}
