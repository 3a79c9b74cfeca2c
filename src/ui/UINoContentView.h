#pragma once
// The picture and message a list or viewer shows when it has nothing to show.
// The picture depends on `type`: 2 news, 3 photo, 4 person, anything else video.
#include <kit/ui/Image.h>
#include <kit/ui/Orientation.h>
#include <kit/ui/View.h>

namespace kit {
class ImageView;
class Label;
}

class UINoContentView : public kit::View {
    Q_OBJECT
public:
    enum : int { TypeNews = 2, TypePhoto = 3, TypePerson = 4 };

    explicit UINoContentView(const QRectF &frame);

    int type() const { return m_type; }
    // Takes the picture for the current interface orientation, keeping the
    // picture view's frame.
    void setType(int type);
    // Shows the message, the label growing downwards to fit it.
    void setText(const QString &text);
    QString text() const;
    // Lays the view out again for the orientation the screen turns to, the
    // picture view at its picture's own size.
    void setOrientation(kit::InterfaceOrientation orientation);

    QString getLogoImageName(kit::InterfaceOrientation orientation) const;
    kit::Image getLogoImage(kit::InterfaceOrientation orientation) const;

    kit::ImageView *imageView() const { return m_imageView; }
    kit::Label *textLabel() const { return m_textLabel; }

protected:
    // A new size (the screen's view turned with the device) lays the view
    // out as it is made at that size: the picture of the current
    // orientation across the whole view, the message under its drawing.
    void layoutSubviews() override;

private:
    void placeLabel();
    void fitLabelHeight();

    int m_type { 0 };
    kit::ImageView *m_imageView { nullptr };
    kit::Label *m_textLabel { nullptr };
};
