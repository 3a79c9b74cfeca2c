#pragma once
// The white header of the club card, the stadium screen and the player card:
// a picture at the top left, a bold name beside it with one-line facts under
// the name, a divider under whichever of the two ends lower, a long text under
// the divider and the shading band at the bottom. Labels measure their texts
// and stop at their line limits, so a short text makes a smaller header.
#include <kit/ui/Color.h>
#include <kit/ui/Font.h>
#include <kit/ui/Image.h>

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class ImageView;
class Label;
class TableView;
class View;
}

class cardHeader {
public:
    struct Layout {
        QRectF picture;     // the picture's frame
        double nameY;       // the name label's top
        double nameWidth;   // the name and fact labels' width
        int nameLines;      // the most lines the name may take
        kit::Font nameFont;
        kit::Font factFont;
        kit::Font textFont;
    };
    // The long text takes at most this many lines.
    static constexpr int textLines = 8;

    // The layout of the three headers: the picture at (14, 14) 114 by 114 on
    // the tablet and at phonePicture on the phone, the name at y tabletNameY
    // on the tablet and 8 on the phone, the tablet's and phone's fonts.
    static Layout standardLayout(const QRectF &phonePicture, double tabletNameY, int nameLines);
    // The grey behind the grouped tables of these screens.
    static kit::Color tableBackgroundColor();
    // A club's emblem picture for a header.
    static kit::ImageView *clubEmblem(const QString &teamAlias);
    // The table header of a card: while loading the loading panel as large
    // as the screen's view with scrolling off; else the header, scrolling on.
    static void showInTable(kit::TableView *table, const QSizeF &screenSize, bool loading, const std::function<kit::View *()> &makeHeader);

    // Builds the header at the width: picture is placed at layout.picture
    // and put first, so any button over it must be added by the caller after.
    static kit::View *build(double width, const Layout &layout, kit::View *picture, const QString &name, const QStringList &facts,
                            const QString &text);
    // The height of text in font at width, at most lines lines.
    static double measuredHeight(const kit::Font &font, const QString &text, double width, int lines);
    // The shading band, stretched sideways.
    static kit::Image shadingImage();
    // Puts the shading band across the bottom of the header's frame.
    static void addShading(kit::View *header);
    // A clear label with one font, text and frame.
    static kit::Label *label(const QRectF &frame, const kit::Font &font, const QString &text, int lines);
};
