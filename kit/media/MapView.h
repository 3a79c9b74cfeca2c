#pragma once
// A map without tiles (none are reachable here): a plain background for the
// map type, the annotations as pins placed within the region, and the
// region's centre and span written out.
#include "kit/media/MapAnnotation.h"

#include "kit/ui/View.h"

#include <QList>
#include <optional>

namespace kit {

class MapView : public View {
    Q_OBJECT
public:
    enum class MapType { Standard, Satellite, Hybrid };

    explicit MapView(const QRectF &frame = {});

    MapType mapType() const { return m_mapType; }
    void setMapType(MapType type);
    CoordinateRegion region() const { return m_region; }
    void setRegion(const CoordinateRegion &region);

    // The map view keeps its own copy of each annotation.
    void addAnnotation(const MapAnnotation &annotation);
    void removeAllAnnotations();
    QList<MapAnnotation> annotations() const { return m_annotations; }

    void selectAnnotation(int index);
    void deselectAnnotation();
    // The annotation whose callout shows, if any.
    std::optional<int> selectedAnnotation() const { return m_selected; }

    // Where a coordinate lies in the view (points); north is up.
    QPointF pointForCoordinate(const LocationCoordinate2D &coordinate) const;
    // The text written over the map: centre and span in degrees.
    QString regionText() const;
    QColor backgroundForMapType() const;

protected:
    void drawRect(QPainter &painter) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF pinRect(int index) const;

    MapType m_mapType { MapType::Standard };
    CoordinateRegion m_region { { 0, 0 }, { 1, 1 } };
    QList<MapAnnotation> m_annotations;
    std::optional<int> m_selected;
};

} // namespace kit
