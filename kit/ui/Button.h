/*
 * Declares a button whose look is stored per state and resolved at paint time, on top of the touch
 * handling it inherits from Control. Setters that change what is drawn also ask for a repaint.
 */
#pragma once
#include "kit/ui/Control.h"
#include "kit/ui/Font.h"
#include "kit/ui/Image.h"

#include <QHash>

namespace kit {

// The values serve as integer keys into the button's tables. Control keeps separate flags, which
// currentState() reduces to one of these.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

// A push button: custom (pictures per state) or one of the platform's own
// kinds. Its action runs on touch-up inside.
class Button : public Control {
    Q_OBJECT
public:
    enum class Type { Custom, RoundedRect, DetailDisclosure };

    explicit Button(Type type = Type::Custom, const QRectF &frame = {});

    Type buttonType() const { return m_type; }
    void setImage(const Image &image, ControlState state = ControlState::Normal);
    // Returns just what was set for this state, or a null picture; currentImage() is the one that
    // falls back to Normal.
    Image image(ControlState state = ControlState::Normal) const { return m_images.value(int(state)); }
    void setBackgroundImage(const Image &image, ControlState state = ControlState::Normal);
    void setTitle(const QString &title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const { return m_titles.value(int(state)); }
    void setTitleColor(const Color &color) { m_titleColor = color; update(); }
    void setFont(const Font &font) { m_font = font; update(); }
    bool showsTouchWhenHighlighted() const { return m_showsTouch; }
    // Needs no repaint of its own, since the glow shows only while highlighted and each highlight
    // change repaints.
    void setShowsTouchWhenHighlighted(bool shows) { m_showsTouch = shows; }

    // The picture and title shown in the current state.
    Image currentImage() const;
    QString currentTitle() const;

protected:
    void drawRect(QPainter &painter) override;

private:
    ControlState currentState() const;
    Type m_type;
    QHash<int, Image> m_images;
    QHash<int, Image> m_backgrounds;
    QHash<int, QString> m_titles;
    // One colour serves all states, apart from the white used on a highlighted RoundedRect.
    Color m_titleColor { Color::rgb(50, 79, 133) };
    Font m_font { Font::boldSystemFont(15) };
    bool m_showsTouch { false };
};

} // namespace kit
