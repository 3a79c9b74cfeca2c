#pragma once
#include "kit/ui/Image.h"
#include "kit/ui/View.h"

namespace kit {

enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

// Shows a picture, stretched to the frame by default. A rotation about the
// axis through the screen turns the picture about the view's centre.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(const QRectF &frame = {});
    explicit ImageView(const Image &image);

    Image image() const { return m_image; }
    void setImage(const Image &image);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    // Radians; animatable inside Animation::animate().
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    // Takes the picture's size in points, keeping the origin.
    void sizeToFit();

protected:
    void drawRect(QPainter &painter) override;

private:
    Image m_image;
    ContentMode m_contentMode { ContentMode::ScaleToFill };
    double m_rotation { 0 };
};

} // namespace kit
