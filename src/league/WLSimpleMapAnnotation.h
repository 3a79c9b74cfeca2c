#pragma once
// The stadium's pin on the map: a place with a title and a subtitle, shown in
// the pin's callout.
#include <kit/media/MapAnnotation.h>

#include <QString>

class WLSimpleMapAnnotation : public kit::MapAnnotation {
public:
    static WLSimpleMapAnnotation initWithCoordinate(const kit::LocationCoordinate2D &coordinate);
    static WLSimpleMapAnnotation initWithCoordinateAndTitle(const kit::LocationCoordinate2D &coordinate, const QString &title);
    static WLSimpleMapAnnotation initWithCoordinateAndTitleAndSubtitle(const kit::LocationCoordinate2D &coordinate, const QString &title,
                                                                       const QString &subtitle);

    // The callout's title and subtitle are these two texts.
    QString l_title() const { return title(); }
    QString l_subtitle() const { return subtitle(); }

private:
    WLSimpleMapAnnotation(const kit::LocationCoordinate2D &coordinate, const QString &title, const QString &subtitle)
        : kit::MapAnnotation(coordinate, title, subtitle) { }
};
