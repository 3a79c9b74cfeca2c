#pragma once
// The system volume control: a slider bound to the volume every player of
// the app follows.
#include <QWidget>

class QSlider;

namespace kit {

class VolumeView : public QWidget {
    Q_OBJECT
public:
    explicit VolumeView(QWidget *parent = nullptr);

    double value() const;
    QSize sizeHint() const override { return QSize(width() > 0 ? width() : 270, 23); }
    // Keeps the width, takes the control's own height.
    void sizeToFit() { resize(width(), sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSlider *m_slider { nullptr };
};

} // namespace kit
