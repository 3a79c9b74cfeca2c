/*
 * Ties a slider of 0 to 100 to the shared volume of 0 to 1 in both directions, and keeps the
 * slider filling the view.
 */
#include "kit/media/VolumeView.h"

#include "kit/media/SystemVolume.h"

#include <QSlider>
#include <cmath>

namespace kit {

VolumeView::VolumeView(const QRectF &frame)
    : View(frame)
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    m_slider->setRange(0, 100);
    m_slider->setValue(int(std::lround(SystemVolume::shared().volume() * 100)));
    connect(m_slider, &QSlider::valueChanged, this, [](int value) { SystemVolume::shared().setVolume(value / 100.0); });
    connect(&SystemVolume::shared(), &SystemVolume::volumeChanged, m_slider, [this](double volume) {
        // Without the block, a volume of 0.333 would show as 33 and be written back to the shared
        // volume as 0.33.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(int(std::lround(volume * 100)));
    });
}

double VolumeView::value() const
{
    return m_slider->value() / 100.0;
}

void VolumeView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_slider->setGeometry(rect());
}

} // namespace kit
