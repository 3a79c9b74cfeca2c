/*
 * Shows one place on a map. The coordinate and the two texts are fixed at construction, loadView
 * turns them into a pin and a region, and each later layout pass fits the map to the root view
 * again.
 */
#include "league/mapKitController.h"

#include "league/WLSimpleMapAnnotation.h"
#include "media/mediaLayout.h"
#include "ui/DeviceDetection.h"

#include <kit/media/MapView.h>
#include <kit/ui/View.h>

mapKitController::mapKitController(const kit::LocationCoordinate2D &coordinates, const QString &title, const QString &subtitle)
    : m_coord(coordinates), m_objTitle(title), m_objSubtitle(subtitle)
{
    setHidesBottomBarWhenPushed(true);
}

void mapKitController::loadView()
{
    // The size of the area below the status and navigation bars until the
    // stack places the view there.
    auto *root = new kit::View(mediaScreenFrame());
    setView(root);

    m_mapView = new kit::MapView(root->bounds());
    m_mapView->setMapType(kit::MapView::MapType::Hybrid);
    m_mapView->addAnnotation(WLSimpleMapAnnotation::initWithCoordinateAndTitleAndSubtitle(m_coord, m_objTitle, m_objSubtitle));
    // The span is 0.005 degrees both ways; a degree of latitude is about 111 km, so roughly 550 m
    // from north to south.
    m_mapView->setRegion(kit::CoordinateRegion { m_coord, { regionSpan, regionSpan } });
    root->addSubview(m_mapView);
}

bool mapKitController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void mapKitController::viewDidLayoutSubviews()
{
    // The pointer is null until loadView has made the map, and again once the map is destroyed.
    if (m_mapView)
        m_mapView->setFrame(view()->bounds());
}
