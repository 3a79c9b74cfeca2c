#pragma once
// The system volume control: a slider bound to the volume every player of
// the app follows.
#include "kit/ui/View.h"

class QSlider;

namespace kit {

class VolumeView : public View {
    Q_OBJECT
public:
    explicit VolumeView(const QRectF &frame = {});

    double value() const;
    QSize sizeHint() const override { return QSize(width() > 0 ? width() : 270, 23); }
    // Keeps the width, takes the control's own height.
    void sizeToFit() { setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), sizeHint().height()))); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSlider *m_slider { nullptr };
};

} // namespace kit
