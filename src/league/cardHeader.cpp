/*
 * Stacks a card's header from top to bottom, each part placed from the measured end of the one
 * before, and sets the final height only when the last text has been measured. Device differences
 * are gathered in the layout value, so the building code itself does not ask which device it runs
 * on. The table helper decides whether this header or a loading panel is shown.
 */
#include "league/cardHeader.h"

#include "ui/DeviceDetection.h"
#include "ui/loaderView.h"

#include <kit/ui/Image.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/TableView.h>
#include <kit/ui/View.h>

#include <algorithm>

// The values follow the field order of the struct, so a field added or moved there must be added
// or moved here too.
cardHeader::Layout cardHeader::standardLayout(const QRectF &phonePicture, double tabletNameY, int nameLines)
{
    const bool pad = DeviceDetection::isPad();
    return Layout {
        pad ? QRectF(14, 14, 114, 114) : phonePicture, pad ? tabletNameY : 8.0, pad ? 670.0 : 239.0, nameLines,
        kit::Font::boldSystemFont(pad ? 24 : 15), kit::Font::systemFont(pad ? 18 : 13), kit::Font::systemFont(pad ? 16 : 13),
    };
}

kit::Color cardHeader::tableBackgroundColor()
{
    return DeviceDetection::isPad() ? kit::Color::rgb(213, 213, 213) : kit::Color::rgb(217, 217, 217);
}

kit::ImageView *cardHeader::clubEmblem(const QString &teamAlias)
{
    auto *emblem = new kit::ImageView();
    emblem->setImage(kit::Image::named(QStringLiteral("soccer.bundle/team/%1%2.png").arg(teamAlias, DeviceDetection::getImagePostfix())));
    return emblem;
}

void cardHeader::showInTable(kit::TableView *table, const QSizeF &screenSize, bool loading, const std::function<kit::View *()> &makeHeader)
{
    table->setScrollEnabled(!loading);
    // The header is made only once loading is over, so the callback may rely on loaded data.
    table->setTableHeaderView(loading ? new loaderView(QRectF(QPointF(0, 0), screenSize)) : makeHeader());
}

double cardHeader::measuredHeight(const kit::Font &font, const QString &text, double width, int lines)
{
    // With a line height of 20 and a limit of 8, a text 80 high keeps 80, while one 240 high is
    // cut to 160.
    return std::min(font.heightOfText(text, width), lines * font.lineHeight());
}

kit::Image cardHeader::shadingImage()
{
    return kit::Image::named(QStringLiteral("images.bundle/image-grad%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())).stretchable(1, 0);
}

void cardHeader::addShading(kit::View *header)
{
    const kit::Image shading = shadingImage();
    const QRectF frame = header->frame();
    // Placed from the header's height at the time of the call, so the header must have its final
    // frame by then.
    auto *view = new kit::ImageView(QRectF(0, frame.height() - shading.size().height(), frame.width(), shading.size().height()));
    view->setImage(shading);
    header->addSubview(view);
}

kit::Label *cardHeader::label(const QRectF &frame, const kit::Font &font, const QString &text, int lines)
{
    auto *label = new kit::Label(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setFont(font);
    label->setNumberOfLines(lines);
    label->setText(text);
    return label;
}

kit::View *cardHeader::build(double width, const Layout &layout, kit::View *picture, const QString &name, const QStringList &facts,
                             const QString &text)
{
    // The height of 100 is provisional and replaced once the contents are measured.
    auto *header = new kit::View(QRectF(0, 0, width, 100));
    header->setBackgroundColor(kit::Color::whiteColor());

    const QRectF pictureFrame = layout.picture;
    picture->setFrame(pictureFrame);
    header->addSubview(picture);

    // The picture's left margin is repeated between picture and name: on the tablet 2 * 14 + 114 =
    // 142.
    const double nameX = 2 * pictureFrame.x() + pictureFrame.width();
    const double nameHeight = measuredHeight(layout.nameFont, name, layout.nameWidth, layout.nameLines);
    header->addSubview(label(QRectF(nameX, layout.nameY, layout.nameWidth, nameHeight), layout.nameFont, name, layout.nameLines));

    // Runs down the facts as they are added; without facts it stays at the bottom of the name.
    double factsBottom = layout.nameY + nameHeight;
    for (const QString &fact : facts) {
        const double lineHeight = layout.factFont.lineHeight();
        header->addSubview(label(QRectF(nameX, factsBottom, layout.nameWidth, lineHeight), layout.factFont, fact, 1));
        factsBottom += lineHeight;
    }

    // The divider sits one picture margin below whichever ends lower.
    const kit::Image dividerImage = kit::Image::named(QStringLiteral("images.bundle/image-divider-line.png"));
    // On the tablet the picture ends at 128, so with a short name and few facts the divider lies
    // at 128 + 14 = 142.
    const double dividerY = std::max(factsBottom, pictureFrame.bottom()) + pictureFrame.y();
    auto *divider = new kit::ImageView(QRectF(0, dividerY, width, dividerImage.size().height()));
    divider->setImage(dividerImage);
    header->addSubview(divider);

    const double textY = divider->frame().bottom() + 4;
    const double textWidth = width - 16;
    const double textHeight = measuredHeight(layout.textFont, text, textWidth, textLines);
    header->addSubview(label(QRectF(pictureFrame.x(), textY, textWidth, textHeight), layout.textFont, text, textLines));

    // Leaves 5 points under the text and then room for the shading, which would otherwise cover
    // the text's last lines.
    header->setFrame(QRectF(0, 0, width, textY + textHeight + 5 + shadingImage().size().height()));
    addShading(header);
    return header;
}
