#pragma once
// The stadium's place: a full-screen map in the hybrid type, centred on the
// stadium at a close span, with one pin naming the club and the stadium.
#include <kit/media/MapView.h>
#include <kit/ui/ViewController.h>

#include <QPointer>
#include <QString>

class mapKitController : public kit::ViewController {
    Q_OBJECT
public:
    // The span shown around the stadium, in degrees of latitude and longitude.
    static constexpr double regionSpan = 0.005;

    // initWithCoordinates:title:subtitle:
    mapKitController(const kit::LocationCoordinate2D &coordinates, const QString &title, const QString &subtitle);

    kit::LocationCoordinate2D coord() const { return m_coord; }
    QString objTitle() const { return m_objTitle; }
    QString objSubtitle() const { return m_objSubtitle; }
    kit::MapView *mapView() const { return m_mapView; }

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void viewDidLayoutSubviews() override;

private:
    kit::LocationCoordinate2D m_coord;
    QString m_objTitle;
    QString m_objSubtitle;
    QPointer<kit::MapView> m_mapView;
};
