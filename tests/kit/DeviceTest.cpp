/*
 * Drives kit's device, bundle, font, control, text input and animation classes through their
 * public calls and checks what they report afterwards. Tests that need real input or focus show a
 * Window first, add their view to it, then send taps and keys through UIDriver or QTest, while
 * actions and delegates record what arrived in local variables. The device profile, the
 * Application object, the clock, the default locale and the animation switch are shared by the
 * whole process, so a value set in one test can reach the next.
 */
#include "kit/foundation/Dates.h"
#include "kit/ui/ActivityIndicatorView.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Bundle.h"
#include "kit/ui/Button.h"
#include "kit/ui/Device.h"
#include "kit/ui/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Slider.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextFieldDelegate.h"
#include "kit/ui/TextView.h"
#include "kit/ui/TextViewDelegate.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kit;

TEST(Device, ProfilesGiveScreenSizeScaleAndIdiom)
{
    // phone and phone-retina share the bounds of 320 by 480 and differ just in scale, so bounds
    // multiplied by the scale would come out as 640 by 960 and fail on the second row.
    const struct { const char *name; QSizeF size; double scale; UserInterfaceIdiom idiom; } cases[] = {
        { "phone", { 320, 480 }, 1, UserInterfaceIdiom::Phone },
        { "phone-retina", { 320, 480 }, 2, UserInterfaceIdiom::Phone },
        { "tablet", { 768, 1024 }, 1, UserInterfaceIdiom::Pad },
    };
    for (const auto &c : cases) {
        Device::Profile profile;
        ASSERT_TRUE(Device::profileFromName(QLatin1String(c.name), &profile));
        Device::currentDevice().setProfile(profile);
        EXPECT_EQ(Screen::bounds(), QRectF(QPointF(0, 0), c.size)) << c.name;
        EXPECT_EQ(Screen::scale(), c.scale) << c.name;
        EXPECT_EQ(Device::currentDevice().userInterfaceIdiom(), c.idiom) << c.name;
    }
    EXPECT_FALSE(Device::profileFromName(QStringLiteral("watch"), nullptr));
    // The last row of the table left the tablet profile current; reordering the rows changes the
    // answer expected here.
    EXPECT_EQ(Device::currentDevice().model(), QStringLiteral("Tablet"));
    Device::currentDevice().setProfile(Device::Profile::Phone);
    EXPECT_EQ(Device::currentDevice().model(), QStringLiteral("Phone"));
    EXPECT_FALSE(Device::currentDevice().systemVersion().isEmpty());
}

TEST(Bundle, VersionIsTheApplicationsUnlessSet)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString(), QStringLiteral("1.2.3"));
    Bundle::setInfoValue(QStringLiteral("CFBundleVersion"), QStringLiteral("45"));
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString(), QStringLiteral("45"));
}

TEST(StatusBar, ShowsTheNetworkIndicatorTheApplicationAsksFor)
{
    Window window;
    window.makeKeyAndVisible();
    Application *app = Application::sharedApplication();
    app->setNetworkActivityIndicatorVisible(true);
    EXPECT_TRUE(window.statusBar()->isNetworkActivityIndicatorVisible());
    EXPECT_EQ(window.statusBar()->frame().height(), 20);
    app->setNetworkActivityIndicatorVisible(false);
    EXPECT_FALSE(window.statusBar()->isNetworkActivityIndicatorVisible());
    app->setStatusBarHidden(true);
    EXPECT_TRUE(app->isStatusBarHidden());
    app->setStatusBarHidden(false);
}

TEST(StatusBar, ItsClockShowsHoursAndMinutesOfTheAppsClockInItsZone)
{
    // The C locale's short time has seconds; a status bar's clock never does.
    QLocale::setDefault(QLocale::c());
    // The zone is 3600 seconds east of UTC, so 14:30:15 UTC reads 15:30; a clock that left the
    // zone out would read 14:30.
    kit::Dates::setTimeZoneForTesting(QTimeZone(3600));
    kit::Dates::setNowForTesting(QDateTime(QDate(2026, 5, 1), QTime(14, 30, 15), Qt::UTC).toSecsSinceEpoch());
    StatusBar bar(QRectF(0, 0, 320, StatusBar::height));
    EXPECT_EQ(bar.clockText(), QStringLiteral("15:30"));
    // Moves the time on to 14:31:15 UTC. The same bar then answers 15:31, so its text has to
    // follow the current time and not the time of construction.
    kit::Dates::advanceNowForTesting(60);
    EXPECT_EQ(bar.clockText(), QStringLiteral("15:31"));
    kit::Dates::clearNowForTesting();
    kit::Dates::setTimeZoneForTesting(QTimeZone());
    QLocale::setDefault(QLocale::system());
}

TEST(Font, MeasuresWrappedTextHeightsAndLineHeights)
{
    const Font font = Font::systemFont(15);
    const QString text = QStringLiteral("A long comment about the match that wraps over several lines when narrow");
    EXPECT_EQ(font.heightOfText(QString(), 100), 0);
    EXPECT_GT(font.lineHeight(), 15);
    EXPECT_EQ(font.heightOfText(QStringLiteral("Short"), 300), font.lineHeight());
    EXPECT_GT(font.heightOfText(text, 100), font.heightOfText(text, 300));
    EXPECT_GT(Font::boldSystemFont(15).widthOfText(QStringLiteral("Club")), font.widthOfText(QStringLiteral("Club")));
    EXPECT_EQ(Font::fontWithName(QStringLiteral("Arial"), 18).pointSize(), 18);
}

TEST(ActivityIndicatorView, HidesWhenStoppedEitherWay)
{
    ActivityIndicatorView hiding(ActivityIndicatorView::Style::Gray);
    hiding.startAnimating();
    EXPECT_FALSE(hiding.isHidden());
    hiding.stopAnimating();
    EXPECT_TRUE(hiding.isHidden());

    ActivityIndicatorView staying(ActivityIndicatorView::Style::Gray);
    staying.setHidesWhenStopped(false);
    // This wheel has not been started yet, so switching the flag off has to be enough by itself to
    // leave it visible.
    EXPECT_FALSE(staying.isHidden());
    staying.startAnimating();
    staying.stopAnimating();
    EXPECT_FALSE(staying.isHidden());
    EXPECT_FALSE(staying.isAnimating());
}

TEST(ActivityIndicatorView, TurnsOnlyWhileItAnimatesOnScreen)
{
    Window window;
    window.makeKeyAndVisible();
    auto *row = new View(QRectF(0, 40, 320, 44));
    window.addSubview(row);
    auto *wheel = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray);
    row->addSubview(wheel);
    // The timer is reached as a QObject child of the wheel. It tells whether the wheel really
    // moves, which isAnimating() does not; it is dereferenced below, hence the assertion.
    const QTimer *turning = wheel->findChild<QTimer *>();
    ASSERT_NE(turning, nullptr);

    wheel->startAnimating();
    EXPECT_TRUE(turning->isActive());
    // A row put aside (hidden) keeps its wheel animating, but still.
    row->setHidden(true);
    EXPECT_TRUE(wheel->isAnimating());
    // The row was hidden, not the wheel, so the wheel has to follow the visibility of its
    // ancestors. The request to animate survives, which lets the timer resume below without a
    // second startAnimating().
    EXPECT_FALSE(turning->isActive());
    row->setHidden(false);
    EXPECT_TRUE(turning->isActive());
    wheel->stopAnimating();
    EXPECT_FALSE(turning->isActive());

    // Started before it is on screen, it turns once shown.
    auto *later = new View(QRectF(0, 100, 320, 44));
    later->setHidden(true);
    auto *waiting = new ActivityIndicatorView(ActivityIndicatorView::Style::White);
    later->addSubview(waiting);
    window.addSubview(later);
    waiting->startAnimating();
    EXPECT_FALSE(waiting->findChild<QTimer *>()->isActive());
    later->setHidden(false);
    EXPECT_TRUE(waiting->findChild<QTimer *>()->isActive());
}

TEST(Button, RunsItsActionOnTouchUpInsideOnlyWhileEnabled)
{
    Window window;
    window.makeKeyAndVisible();
    auto *button = new Button(Button::Type::Custom, QRectF(10, 40, 30, 30));
    button->setTag(3);
    window.addSubview(button);
    QList<int> tags;
    button->addAction(ControlEvent::TouchUpInside, [&](Control *sender) { tags << sender->tag(); });
    UIDriver driver(&window);
    ASSERT_TRUE(driver.tap(button));
    button->setEnabled(false);
    // The result of this tap is not checked; the proof is that the list still holds the single 3
    // from the first tap.
    driver.tap(button);
    EXPECT_EQ(tags, QList<int>({ 3 }));
}

TEST(Slider, ReportsEveryChangeWhileDraggingWithinItsRange)
{
    Window window;
    window.makeKeyAndVisible();
    auto *slider = new Slider(QRectF(25, 40, 270, 32));
    slider->setMinimumValue(0);
    slider->setMaximumValue(100);
    window.addSubview(slider);
    QList<double> values;
    slider->addAction(ControlEvent::ValueChanged, [&](Control *) { values << slider->value(); });
    slider->setValue(10);
    EXPECT_TRUE(values.isEmpty()) << "a value set in code fires nothing";
    UIDriver driver(&window);
    ASSERT_TRUE(driver.tap(slider));
    // Without at least one value the loop below would pass having checked nothing.
    ASSERT_FALSE(values.isEmpty());
    for (double v : values) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
    }
}

namespace {
// Refuses a replacement that contains the character 1 and accepts the rest, other digits included.
// It implements both delegate interfaces, so the field and the view tests can share it.
struct NoDigits : TextFieldDelegate, TextViewDelegate {
    int returns { 0 };
    bool shouldChangeCharactersInRange(TextField *, int, int, const QString &r) override { return !r.contains(QLatin1Char('1')); }
    bool textFieldShouldReturn(TextField *) override { return ++returns, true; }
    bool shouldChangeTextInRange(TextView *, int, int, const QString &r) override { return !r.contains(QLatin1Char('1')); }
};
} // namespace

TEST(TextField, TypedTextPassesTheDelegateAndSecureEntryHidesIt)
{
    Window window;
    window.makeKeyAndVisible();
    auto *field = new TextField(QRectF(10, 40, 200, 24));
    field->setSecureTextEntry(true);
    field->setPlaceholder(QStringLiteral("Password"));
    NoDigits delegate;
    field->setDelegate(&delegate);
    window.addSubview(field);
    UIDriver driver(&window);
    ASSERT_TRUE(driver.typeText(field, QStringLiteral("ab1c\n")));
    // The delegate has to be asked piece by piece: a, b and c pass and 1 is refused, whereas a
    // single request for ab1c would be refused whole. The line feed counts as Return and adds
    // nothing to the text, and text() gives the real characters despite secure entry.
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_EQ(delegate.returns, 1);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
}

namespace {
// A text field or a text view, asked for the keyboard before it is shown.
struct EditorCase {
    const char *name;
    bool textView;
    bool insideAViewShownLater; // else added to the shown window itself
    bool askedOnceShown { false }; // the usual order, for comparison
};
} // namespace

TEST(TextEditors, TheKeyboardAskedForBeforeTheEditorIsInAWindowArrivesOnceItIsShown)
{
    const EditorCase cases[] = {
        { "text field added to the window", false, false },
        { "text field in a view shown later", false, true },
        { "text view added to the window", true, false },
        { "text view in a view shown later", true, true },
        { "text field asked once shown", false, false, true },
        { "text view asked once shown", true, false, true },
    };
    for (const EditorCase &c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        window.makeKeyAndVisible();
        window.activateWindow();
        // Keyboard focus goes to widgets of the active window, and activation is reported by the
        // window system as an event, so the event loop has to run until it has arrived.
        ASSERT_TRUE(UIDriver::runUntil([&] { return window.isActiveWindow(); }));
        const QRectF frame(10, 40, 200, 60);
        TextField *field = c.textView ? nullptr : new TextField(frame);
        TextView *textView = c.textView ? new TextView(frame) : nullptr;
        View *editor = field ? static_cast<View *>(field) : textView;
        auto *holder = c.insideAViewShownLater ? new View(QRectF(0, 0, 320, 200)) : nullptr;
        if (holder)
            holder->addSubview(editor);
        if (c.askedOnceShown)
            window.addSubview(holder ? holder : editor);
        // Has to answer true even in the first four rows, where the editor is in no window yet;
        // the request must then last until addSubview() shows the editor.
        EXPECT_TRUE(field ? field->becomeFirstResponder() : textView->becomeFirstResponder());
        if (!c.askedOnceShown)
            window.addSubview(holder ? holder : editor);
        // The focus may sit on a widget inside the editor, so a descendant counts as well.
        // focusWidget() is null while nothing has the focus, which is why it is tested first.
        const bool focused = UIDriver::runUntil([&] { return QApplication::focusWidget() && editor->isAncestorOf(QApplication::focusWidget()); });
        EXPECT_TRUE(focused) << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        if (!focused)
            continue;
        // The keys go to whatever holds the focus instead of straight to the editor, so the text
        // below also proves where the focus is. The continue above keeps a null widget from
        // getting here.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Goal"));
        EXPECT_EQ(field ? field->text() : textView->text(), QStringLiteral("Goal"));
    }
}

TEST(TextView, RefusedEditsLeaveTheTextAsItWas)
{
    TextView view(QRectF(0, 0, 200, 100));
    NoDigits delegate;
    view.setDelegate(&delegate);
    view.setText(QStringLiteral("hello"));
    // The refusal covers the whole replacement: the space before the 1 is not inserted either.
    view.insertText(QStringLiteral(" 1"));
    EXPECT_EQ(view.text(), QStringLiteral("hello"));
    view.insertText(QStringLiteral(" world"));
    EXPECT_EQ(view.text(), QStringLiteral("hello world"));
}

TEST(Animation, RunsForRealAndAtOnceOnlyWhenTurnedOff)
{
    View view(QRectF(0, 0, 10, 10));
    bool done = false;
    // animate() returns before the frame has moved, so the next three checks have to come before
    // the event loop runs in waitForAnimations(). Until then frame() reports the place reached so
    // far, 0, and not the target, 100.
    Animation::animate(0.1, [&] { view.setFrame(QRectF(100, 0, 10, 10)); }, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(view.frame().x(), 0);
    EXPECT_EQ(Animation::runningCount(), 1);
    EXPECT_TRUE(UIDriver::waitForAnimations());
    EXPECT_TRUE(done);
    EXPECT_EQ(view.frame().x(), 100);

    Animation::setEnabled(false);
    done = false;
    // With animations off, the change and the completion both have to happen before animate()
    // returns, whatever the duration, as no event loop turn separates the call from the checks.
    Animation::animate(0.2, [&] { view.setFrame(QRectF(0, 0, 10, 10)); }, [&] { done = true; });
    Animation::setEnabled(true);
    EXPECT_TRUE(done);
    EXPECT_EQ(view.frame().x(), 0);
    EXPECT_EQ(Animation::runningCount(), 0);
}

TEST(Animation, AValueSetDirectlyStopsItsRunningTransition)
{
    View view(QRectF(0, 0, 10, 10));
    bool done = false;
    Animation::animate(0.5, [&] { view.setFrame(QRectF(100, 0, 10, 10)); }, [&] { done = true; });
    // Set while the move to 100 is still pending. The direct value has to win: a transition left
    // running would overwrite the 50 and end at 100.
    view.setFrame(QRectF(50, 0, 10, 10));
    // The completion still has to run for a transition that was cut short, so code waiting on it
    // is not left hanging.
    EXPECT_TRUE(UIDriver::runUntil([&] { return done; }));
    EXPECT_EQ(view.frame().x(), 50);
}
