/*
 * Builds map pins through three named functions that all end in the one private constructor,
 * passing empty texts for whatever the caller leaves out.
 */
#include "league/WLSimpleMapAnnotation.h"

WLSimpleMapAnnotation WLSimpleMapAnnotation::initWithCoordinate(const kit::LocationCoordinate2D &coordinate)
{
    // Both texts are null strings here, so isEmpty() holds for each.
    return WLSimpleMapAnnotation(coordinate, {}, {});
}

WLSimpleMapAnnotation WLSimpleMapAnnotation::initWithCoordinateAndTitle(const kit::LocationCoordinate2D &coordinate, const QString &title)
{
    return WLSimpleMapAnnotation(coordinate, title, {});
}

WLSimpleMapAnnotation WLSimpleMapAnnotation::initWithCoordinateAndTitleAndSubtitle(const kit::LocationCoordinate2D &coordinate,
                                                                                   const QString &title, const QString &subtitle)
{
    return WLSimpleMapAnnotation(coordinate, title, subtitle);
}
