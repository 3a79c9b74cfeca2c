/*
 * Shows a movie with its own controls and keeps them in step with the engine. Engine signals lead
 * to updateControls(), which reads playback state, position and duration afresh; button taps and
 * slider drags go the other way, to the engine. The widgets do not exist until loadView() has run,
 * so the methods that touch them check for that first. Without an engine the controls still
 * appear, but play, pause and seek do nothing.
 */
#include "kit/media/MoviePlayerViewController.h"

#include "kit/media/MediaPlayerBackend.h"
#include "kit/media/MediaPlayerLoader.h"
#include "kit/ui/Button.h"
#include "kit/ui/Screen.h"
#include "kit/ui/View.h"

#include <QLabel>
#include <QSlider>

namespace kit {

namespace {

// Height of the strip kept free above the picture for Done, and of the one below it for the other
// controls.
constexpr int BarHeight = 44;

// A View whose frame changes re-place the player's widgets.
class MoviePlayerRootView : public View {
public:
    explicit MoviePlayerRootView(std::function<void()> layout) : m_layout(std::move(layout)) { }

protected:
    void layoutSubviews() override
    {
        if (m_layout)
            m_layout();
    }

private:
    std::function<void()> m_layout;
};

// Whole seconds, cut and not rounded, with minutes that run past 59: 125900 ms gives 2:05 and
// 3661000 ms gives 61:01.
QString timeText(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

MoviePlayerViewController::MoviePlayerViewController(const QUrl &contentURL)
    : m_url(contentURL)
    , m_sourceType(contentURL.isLocalFile() ? MovieSourceType::File : MovieSourceType::Unknown)
    , m_player(MediaPlayerLoader::create(this))
{
    if (!m_player)
        return;
    connect(m_player, &MediaPlayerBackend::playbackStateChanged, this, &MoviePlayerViewController::updateControls);
    connect(m_player, &MediaPlayerBackend::positionChanged, this, &MoviePlayerViewController::updateControls);
    connect(m_player, &MediaPlayerBackend::durationChanged, this, &MoviePlayerViewController::updateControls);
}

MoviePlayerViewController::~MoviePlayerViewController()
{
    if (!m_player)
        return;
    // Disconnected first, so that a report caused by stop() does not reach updateControls() during
    // destruction.
    m_player->disconnect(this);
    m_player->stop();
}

bool MoviePlayerViewController::isPlaying() const
{
    return m_player && m_player->playbackState() == MediaPlayerBackend::PlaybackState::Playing;
}

void MoviePlayerViewController::loadView()
{
    auto *root = new MoviePlayerRootView([this] { layoutControls(); });
    root->setBackgroundColor(Color::blackColor());
    root->setFrame(QRectF(QPointF(0, 0), Screen::bounds().size()));
    setView(root);

    // Without an engine a plain widget takes the picture's place, so layoutControls(), which tests
    // m_video, still places the controls.
    m_video = m_player ? m_player->createVideoWidget(root) : new QWidget(root);
    // Lets mouse events pass through the picture to the view beneath.
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_doneButton = new Button(Button::Type::RoundedRect);
    m_doneButton->setTitle(QStringLiteral("Done"));
    m_doneButton->addAction(ControlEvent::TouchUpInside, [this](Control *) { done(); });
    root->addSubview(m_doneButton);

    m_playButton = new Button(Button::Type::RoundedRect);
    m_playButton->setTitle(QStringLiteral("Pause"));
    m_playButton->addAction(ControlEvent::TouchUpInside, [this](Control *) { isPlaying() ? pause() : play(); });
    root->addSubview(m_playButton);

    m_slider = new QSlider(Qt::Horizontal, root);
    m_slider->setRange(0, 0);
    // sliderMoved comes from the user's dragging, not from setValue(), so the updates in
    // updateControls() do not cause seeks.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) {
        if (m_player)
            m_player->setPosition(value);
    });

    m_time = new QLabel(root);
    m_time->setStyleSheet(QStringLiteral("color: white"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    layoutControls();
    // Replaces the first title, Pause, with Play unless the engine is already playing.
    updateControls();
}

void MoviePlayerViewController::layoutControls()
{
    // The root view gets its frame before m_video is made, so a layout run at that point has
    // nothing to place.
    if (!m_video)
        return;
    // Example for 320 x 480: the picture takes y 44 to 436, the slider x 78 to 224 and the time x
    // 228 to 314, both at y 443.
    const QSize size = view()->size();
    m_video->setGeometry(0, BarHeight, size.width(), size.height() - 2 * BarHeight);
    m_doneButton->setFrame(QRectF(6, 7, 64, 30));
    m_playButton->setFrame(QRectF(6, size.height() - BarHeight + 7, 64, 30));
    m_slider->setGeometry(78, size.height() - BarHeight + 7, size.width() - 78 - 96, 30);
    m_time->setGeometry(size.width() - 92, size.height() - BarHeight + 7, 86, 30);
}

void MoviePlayerViewController::updateControls()
{
    // The engine is connected in the constructor, so its signals can come before the view is
    // loaded.
    if (!m_playButton)
        return;
    m_playButton->setTitle(isPlaying() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    const qint64 duration = m_player ? m_player->duration() : 0;
    const qint64 position = m_player ? m_player->position() : 0;
    m_slider->setEnabled(duration > 0);
    // The slider counts in milliseconds, like the engine. The range has to be set before the
    // value, because QSlider clamps a value to its range.
    m_slider->setRange(0, int(std::max<qint64>(duration, 0)));
    // While the user drags, playback must not pull the handle away.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(position));
    m_time->setText(duration > 0 ? timeText(position) + QStringLiteral(" / ") + timeText(duration) : QString());
}

void MoviePlayerViewController::play()
{
    if (!m_player)
        return;
    // The source is set once, on the first play; setting it again on resume could lose the
    // position.
    if (m_player->source().isEmpty())
        m_player->setSource(m_url);
    m_player->play();
}

void MoviePlayerViewController::pause()
{
    if (m_player)
        m_player->pause();
}

void MoviePlayerViewController::stop()
{
    if (m_player)
        m_player->stop();
}

void MoviePlayerViewController::done()
{
    // Stops at once, without waiting for viewWillDisappear().
    stop();
    dismissModalViewControllerAnimated(true);
}

void MoviePlayerViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    play();
}

void MoviePlayerViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Also ends playback when the view goes away by another path than Done. The source stays set,
    // so appearing again plays it without a new setSource().
    stop();
}

bool MoviePlayerViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation)
{
    // Every orientation is accepted, since layoutControls() works from the view's current size.
    return true;
}

} // namespace kit
