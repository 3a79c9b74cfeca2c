#pragma once
#include <QString>

namespace kit {

struct LocationCoordinate2D {
    double latitude { 0 };
    double longitude { 0 };
};

struct CoordinateSpan {
    double latitudeDelta { 0 };
    double longitudeDelta { 0 };
};

struct CoordinateRegion {
    LocationCoordinate2D center;
    CoordinateSpan span;
};

// A place on a map, shown as a pin; tapping the pin shows its title and
// subtitle in a callout.
class MapAnnotation {
public:
    MapAnnotation() = default;
    MapAnnotation(const LocationCoordinate2D &coordinate, const QString &title, const QString &subtitle)
        : m_coordinate(coordinate), m_title(title), m_subtitle(subtitle) { }

    LocationCoordinate2D coordinate() const { return m_coordinate; }
    void setCoordinate(const LocationCoordinate2D &coordinate) { m_coordinate = coordinate; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }

private:
    LocationCoordinate2D m_coordinate;
    QString m_title;
    QString m_subtitle;
};

} // namespace kit
