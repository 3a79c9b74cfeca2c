/*
 * Runs the program either as the simulated device or as a client that hands one command to a
 * device already running. run() parses the arguments, answers errors, help and version at once,
 * sends a command through the control socket, or else builds a host and enters the event loop. The
 * host's start() makes the window, the delegate and the socket and then launches the app. Commands
 * that arrive later go through handleCommand(); those that act on the screen, such as a tap or a
 * screenshot, answer only after a SettleWatcher has called back. The host has to be destroyed
 * before the application object, because its screens are still alive until then.
 */
#include "kit/sim/DeviceHost.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/sim/QuitSignals.h"
#include "kit/sim/Application.h"
#include "kit/ui/Application.h"
#include "kit/ui/Device.h"
#include "kit/ui/FontConfiguration.h"
#include "kit/ui/Orientation.h"
#include "kit/ui/Window.h"
#include "kit/sim/ApplicationDelegate.h"
#include "kit/sim/ControlSocket.h"
#include "kit/sim/SettleWatcher.h"
#include "kit/sim/SyntheticInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace kit {

namespace {

// A quarter turn clockwise (or back) from an orientation.
InterfaceOrientation turned(InterfaceOrientation from, bool clockwise)
{
    // The ring lists the orientations in clockwise order, and three steps forward are one step
    // back. From Portrait, index 0, clockwise gives index 1, LandscapeLeft; the other way gives (0
    // + 3) % 4 = 3, LandscapeRight.
    static const InterfaceOrientation ring[] = { InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft,
        InterfaceOrientation::PortraitUpsideDown, InterfaceOrientation::LandscapeRight };
    int index = 0;
    // The search has no end check: from must be one of the four orientations.
    while (ring[index] != from)
        ++index;
    return ring[(index + (clockwise ? 1 : 3)) % 4];
}

// Writes only one of its two results: the map on success, the error text on failure. A JSON array
// or a bare value is refused, because a payload has to have named fields.
bool parsePayload(const QString &text, QVariantMap *out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("the push payload is not a JSON object: %1").arg(parseError.errorString());
        return false;
    }
    *out = document.object().toVariantMap();
    return true;
}

// "X,Y" in device points.
bool parsePoint(const QString &text, QPointF *out)
{
    // Spaces around a number are allowed, so "10, 20" passes as one argument; "10" and "10,20,30"
    // are refused for their number of parts.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false;
    bool okY = false;
    const double x = parts[0].trimmed().toDouble(&okX);
    const double y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY)
        return false;
    *out = QPointF(x, y);
    return true;
}

// The form in which a point travels in a command, a list of two numbers; pointFrom() reads it back
// on the running app's side.
QVariantList pointValue(const QPointF &point) { return { point.x(), point.y() }; }

// May already have written the point when it returns false for a value that is not finite, so
// callers must use it only after true.
bool pointFrom(const QVariant &value, QPointF *out)
{
    const QVariantList list = value.toList();
    if (list.size() != 2 || !list[0].canConvert<double>() || !list[1].canConvert<double>())
        return false;
    *out = QPointF(list[0].toDouble(), list[1].toDouble());
    // No point of the screen is infinitely far or not a number.
    return std::isfinite(out->x()) && std::isfinite(out->y());
}

// A drag's finger: ten moves a frame apart, then a rest before it lifts, so
// the content follows without being thrown.
constexpr int dragSteps = 10;
// With the ten moves before them, these make the finger lift on tick 14: 14 x 16 ms, about 224 ms
// after the press.
constexpr int dragRestSteps = 3;
constexpr int dragFrameMs = 16;

// How many arguments one of Qt's own command-line options takes up with its
// value (-platform offscreen is two), or 0 for an argument Qt does not read.
int qtOptionLength(const QString &arg)
{
    static const char *const withValue[] = { "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display",
        "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-style", "-stylesheet", "-session" };
    static const char *const flags[] = { "-reverse", "-nograb", "-dograb", "-sync", "-widgetcount" };
    for (const char *name : withValue) {
        if (arg == QLatin1String(name))
            return 2;
        // The joined form is a single argument: "-style=fusion" counts one, "-style fusion" counts
        // two.
        if (arg.startsWith(QLatin1String(name) + QLatin1Char('=')))
            return 1;
    }
    for (const char *name : flags) {
        if (arg == QLatin1String(name))
            return 1;
    }
    return 0;
}

} // namespace

// Reads the arguments without acting on them. The first mistake fills options.error and leaves the
// loop, so a non-empty error is the sign that the other fields are incomplete. When several
// commands are given, the last one read is the one that counts. Reading starts at 1, after the
// program's name.
DeviceHost::Options DeviceHost::parseOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // Takes the next argument as it stands, even one that starts with dashes: "--type --help"
        // types "--help". Moving i on keeps the loop from reading the value as an option; arg
        // still refers to the option itself, so error texts name the right one.
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        auto orientationValue = [&](const QString &name, int *out) {
            InterfaceOrientation orientation;
            if (!Orientation::fromName(name, &orientation)) {
                options.error = QStringLiteral("unknown orientation %1").arg(name);
                return false;
            }
            *out = int(orientation);
            return true;
        };
        QString text;
        if (arg == QLatin1String("--device")) {
            if (!value(&text))
                break;
            // Only the name is checked here, with no place to store a profile; start() looks it up
            // again and applies it.
            if (!Device::profileFromName(text, nullptr)) {
                options.error = QStringLiteral("unknown device %1").arg(text);
                break;
            }
            options.device = text;
        } else if (arg == QLatin1String("--orientation")) {
            if (!value(&text) || !orientationValue(text, &options.orientation))
                break;
        } else if (arg == QLatin1String("--screenshot")) {
            if (!value(&options.screenshotPath))
                break;
        } else if (arg == QLatin1String("--push")) {
            // Both helpers put their own text in options.error, so leaving the loop is enough.
            if (!value(&text) || !parsePayload(text, &options.launchPayload, &options.error))
                break;
        } else if (arg == QLatin1String("--send-push")) {
            options.command = Options::Command::SendPush;
            if (!value(&text) || !parsePayload(text, &options.pushPayload, &options.error))
                break;
        } else if (arg == QLatin1String("--background")) {
            options.command = Options::Command::Background;
        } else if (arg == QLatin1String("--foreground")) {
            options.command = Options::Command::Foreground;
        } else if (arg == QLatin1String("--tap")) {
            options.command = Options::Command::Tap;
            if (!value(&text))
                break;
            if (!parsePoint(text, &options.point)) {
                options.error = QStringLiteral("--tap needs a point X,Y, not %1").arg(text);
                break;
            }
        } else if (arg == QLatin1String("--drag")) {
            options.command = Options::Command::Drag;
            QString end;
            // The two points are separate arguments, and both are taken before either is parsed,
            // so that the error can show them together.
            if (!value(&text) || !value(&end))
                break;
            if (!parsePoint(text, &options.point) || !parsePoint(end, &options.endPoint)) {
                options.error = QStringLiteral("--drag needs two points X,Y X,Y, not %1 %2").arg(text, end);
                break;
            }
        } else if (arg == QLatin1String("--type")) {
            options.command = Options::Command::Type;
            if (!value(&options.text))
                break;
        } else if (arg == QLatin1String("--turn")) {
            options.command = Options::Command::Turn;
            if (!value(&text) || !orientationValue(text, &options.turnTo))
                break;
        } else if (arg == QLatin1String("--save-screenshot")) {
            options.command = Options::Command::SaveScreenshot;
            if (!value(&text))
                break;
            // The running app may have another working folder.
            options.savePath = QFileInfo(text).absoluteFilePath();
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (arg == QLatin1String("--version")) {
            options.version = true;
        } else if (const int taken = qtOptionLength(arg); taken > 0) {
            // Qt's own, read by the application object.
            i += taken - 1;
        } else {
            // Bare words end here too, as there are no positional arguments. An option meant for
            // Qt has to be known to qtOptionLength() to get past this.
            options.error = QStringLiteral("unknown option %1").arg(arg);
            break;
        }
    }
    return options;
}

QString DeviceHost::usage(const QString &program)
{
    // One arg() call fills in every %1. The text is written by hand, so a change to the options in
    // parseOptions() has to be made here as well.
    return QStringLiteral(
        "usage: %1 [--device phone|phone-retina|tablet] [--orientation portrait|upside-down|landscape-left|landscape-right]\n"
        "          [--screenshot FILE] [--push JSON]\n"
        "       %1 --send-push JSON | --background | --foreground\n"
        "       %1 --tap X,Y | --drag X,Y X,Y | --type TEXT | --turn ORIENTATION | --save-screenshot FILE\n"
        "       %1 --help | -h | --version\n"
        "\n"
        "Starting the app:\n"
        "  --device phone|phone-retina|tablet   the device it runs on (phone)\n"
        "  --orientation portrait|upside-down|landscape-left|landscape-right\n"
        "                                       how the device is held at the start (portrait)\n"
        "  --push JSON                          launch as if from a push notification\n"
        "  --screenshot FILE                    write a PNG of the first screen once it has settled, then quit\n"
        "                                       (offscreen unless QT_QPA_PLATFORM says otherwise)\n"
        "\n"
        "Handed to the running app, which answers ok once it has done it and settled (or the error):\n"
        "  --send-push JSON                     a push arriving\n"
        "  --background, --foreground           the app moved to the background or the foreground\n"
        "  --tap X,Y                            a tap at a point (device points of the current orientation)\n"
        "  --drag X,Y X,Y                       a finger pressed at the first point, moved to the second, lifted\n"
        "  --type TEXT                          text typed into the text field or text view that takes text\n"
        "  --turn portrait|upside-down|landscape-left|landscape-right\n"
        "                                       the device turned, if the screen on show allows it\n"
        "  --save-screenshot FILE               a PNG of the screen once nothing runs any more\n"
        "\n"
        "  -h, --help                           this text\n"
        "  --version                            the version\n"
        "\n"
        "KIT_CONTROL_SOCKET=PATH gives a running app and its clients another control socket.\n"
        "SIGTERM, SIGINT and SIGHUP quit the app as closing its window does.\n")
        .arg(program);
}

// Translates the parsed options into the map that handleCommand() reads at the other end, so the
// names and keys have to match there: SendPush travels as "push" and SaveScreenshot as
// "screenshot". Run is no command and gives false with answer untouched. The wait is ten seconds
// longer than the longest settling, so an app that uses up all of SettleMaximumMs can still answer
// in time.
bool DeviceHost::sendCommand(const Options &options, QString *answer)
{
    QVariantMap command;
    switch (options.command) {
    case Options::Command::Run:
        return false;
    case Options::Command::SendPush:
        command = { { QStringLiteral("command"), QStringLiteral("push") }, { QStringLiteral("payload"), options.pushPayload } };
        break;
    case Options::Command::Background:
        command = { { QStringLiteral("command"), QStringLiteral("background") } };
        break;
    case Options::Command::Foreground:
        command = { { QStringLiteral("command"), QStringLiteral("foreground") } };
        break;
    case Options::Command::Tap:
        command = { { QStringLiteral("command"), QStringLiteral("tap") }, { QStringLiteral("point"), pointValue(options.point) } };
        break;
    case Options::Command::Drag:
        command = { { QStringLiteral("command"), QStringLiteral("drag") }, { QStringLiteral("from"), pointValue(options.point) },
            { QStringLiteral("to"), pointValue(options.endPoint) } };
        break;
    case Options::Command::Type:
        command = { { QStringLiteral("command"), QStringLiteral("type") }, { QStringLiteral("text"), options.text } };
        break;
    case Options::Command::Turn:
        command = { { QStringLiteral("command"), QStringLiteral("turn") }, { QStringLiteral("orientation"), options.turnTo } };
        break;
    case Options::Command::SaveScreenshot:
        command = { { QStringLiteral("command"), QStringLiteral("screenshot") }, { QStringLiteral("path"), options.savePath } };
        break;
    }
    // Scripted commands answer once the app has settled.
    return ControlSocket::send(command, answer, SettleMaximumMs + 10000);
}

// Returns the exit code: 2 for arguments that cannot be read, 1 for a command or a screenshot that
// failed, 0 when all went well, and otherwise what the event loop returned.
int DeviceHost::run(int argc, char **argv, DelegateFactory factory)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    const QString program = QFileInfo(arguments.value(0)).fileName();
    // Answered before any application object exists: no display, no socket.
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(options.error), qPrintable(usage(program)));
        return 2;
    }
    if (options.help) {
        std::fprintf(stdout, "%s", qPrintable(usage(program)));
        return 0;
    }
    if (options.version) {
        // The version is a static of QCoreApplication and can be read without an application
        // object, so it shows what was set before run().
        std::fprintf(stdout, "%s %s\n", qPrintable(program), qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }

    if (options.command != Options::Command::Run) {
        // The client needs no screen, so a plain QCoreApplication will do and the command works
        // where there is no display.
        QCoreApplication client(argc, argv);
        QString answer;
        const bool ok = sendCommand(options, &answer);
        std::fprintf(ok ? stdout : stderr, "%s\n", qPrintable(answer));
        return ok ? 0 : 1;
    }

    // A screenshot needs no display. (The GL context the web engine shares
    // is made when the engine is first loaded, not here: see WebEngineLoader.)
    if (!options.screenshotPath.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FontConfiguration::loadSystemConfiguration();
    QApplication app(argc, argv);
    // quit() makes exec() return 0 whatever happened, so the code given with finished is kept
    // here, apart from the loop's own result.
    int status = 0;
    int loop = 0;
    {
        DeviceHost host(options);
        QObject::connect(&host, &DeviceHost::finished, &app, [&](int code) {
            status = code;
            app.quit();
        });
        QObject::connect(&host, &DeviceHost::screenshotWritten, &app, [](const QString &path, bool ok) {
            std::fprintf(ok ? stdout : stderr, ok ? "Screenshot written to %s\n" : "Screenshot could not be written to %s\n", qPrintable(path));
        });
        // Declared after the host and therefore destroyed before it.
        const QuitSignals quitSignals;
        host.start(std::move(factory));
        loop = app.exec();
        // The host goes here, before the application object: the delegate
        // hears that the app terminates, its screens (web pages, players) go.
    }
    // Whatever the screens stored on their way out is on disk.
    UserDefaults::standard().synchronize();
    // A screenshot that could not be written gives status 1 while the loop returns 0; the status
    // wins.
    return status != 0 ? status : loop;
}

// Only stores the options. The window, the delegate and the socket come with start(), which leaves
// run() time to connect the signals first.
DeviceHost::DeviceHost(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
}

// The order matters. The delegate hears of the termination while its window and screens still
// exist, and is then taken off the application, which holds only a plain pointer to it. The socket
// goes next, as its handler calls into this host, then the delegate, and last the window the
// delegate points to.
DeviceHost::~DeviceHost()
{
    Application &app = Application::shared();
    if (app.delegate() == m_delegate.get()) {
        app.terminate();
        app.setDelegate(nullptr);
    }
    m_control.reset();
    m_delegate.reset();
    m_window.reset();
}

void DeviceHost::start(DelegateFactory factory)
{
    Device::Profile profile = Device::Profile::Phone;
    Device::profileFromName(m_options.device, &profile);
    Device::currentDevice().setProfile(profile);
    // The app starts upright and is then turned the way the device is held,
    // if its first screen allows that (a portrait-only app stays upright).
    Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
    m_window = std::make_unique<Window>();
    m_window->setWindowTitle(QCoreApplication::applicationName());
    // Lets eventFilter() see the window's key presses, which turn the device.
    m_window->installEventFilter(this);

    // Without a factory, or when it returns null, the device still starts, with a window and no
    // delegate.
    m_delegate = factory ? factory() : nullptr;
    Application &app = Application::shared();
    app.setDelegate(m_delegate.get());
    // Set before the launch below, because the delegate is given its window rather than making one
    // and may need it as soon as it is called.
    if (m_delegate)
        m_delegate->setWindow(m_window.get());

    m_control = std::make_unique<ControlSocket>();
    // The result is not looked at: when the socket's name is taken the app still launches, only
    // without a control line.
    m_control->listen([this](const QVariantMap &command, const ControlSocket::Reply &reply) { handleCommand(command, reply); });

    QVariantMap launchOptions;
    // An empty payload, which is also what "--push {}" gives, leaves the option out, and the app
    // launches as if started by hand.
    if (!m_options.launchPayload.isEmpty())
        launchOptions.insert(Application::launchOptionsRemoteNotificationKey(), m_options.launchPayload);
    // The delegate makes the window key and visible while it launches.
    app.launch(launchOptions);
    Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation(m_options.orientation));

    if (!m_options.screenshotPath.isEmpty())
        afterSettling([this] { writeLaunchScreenshot(); });
}

// Runs then once the watcher calls back; the flag it passes is ignored, so then runs whichever way
// the wait ended. The watcher is a child of the host, so it goes with the host if that is
// destroyed first.
void DeviceHost::afterSettling(const std::function<void()> &then)
{
    // The callback has to name a watcher that does not exist yet when the lambda is made. The
    // shared pointer is filled right after construction and before start(), so it is set by the
    // time the callback can run. deleteLater() is used because the call comes from the watcher
    // itself.
    auto self = std::make_shared<QPointer<SettleWatcher>>();
    auto *watcher = new SettleWatcher(m_window.get(), SettleMaximumMs, [self, then](bool) {
        if (*self)
            (*self)->deleteLater();
        then();
    }, this);
    *self = watcher;
    watcher->start();
}

// The written signal goes out before finished, so that the message is printed before the
// application is told to quit. Without a window the image is null, save() fails and the code is 1.
void DeviceHost::writeLaunchScreenshot()
{
    const bool ok = screenImage().save(m_options.screenshotPath, "PNG");
    Q_EMIT screenshotWritten(m_options.screenshotPath, ok);
    Q_EMIT finished(ok ? 0 : 1);
}

// Handles the commands that are done when the call into the application returns. An empty text
// means success, any other text is the error for the client.
QString DeviceHost::handleCommand(const QVariantMap &command)
{
    const QString name = command.value(QStringLiteral("command")).toString();
    Application &app = Application::shared();
    if (name == QLatin1String("push")) {
        const QVariant payload = command.value(QStringLiteral("payload"));
        // Checked explicitly, since toMap() would turn a payload of another type into an empty map
        // and deliver a push without content.
        if (payload.typeId() != QMetaType::QVariantMap)
            return QStringLiteral("the push payload is not an object");
        kit::log(QStringLiteral("Push delivered through the control socket"));
        app.deliverRemoteNotification(payload.toMap());
        return QString();
    }
    if (name == QLatin1String("background")) {
        app.enterBackground();
        return QString();
    }
    if (name == QLatin1String("foreground")) {
        app.enterForeground();
        return QString();
    }
    return QStringLiteral("unknown command %1").arg(name);
}

// Entry point for each command from the socket. The names in the table lead to members that call
// reply themselves, mostly later; each of their paths has to call it exactly once, or the client
// waits until its time runs out.
void DeviceHost::handleCommand(const QVariantMap &command, const Reply &reply)
{
    const QString name = command.value(QStringLiteral("command")).toString();
    const std::pair<const char *, void (DeviceHost::*)(const QVariantMap &, const Reply &)> scripted[] = {
        { "tap", &DeviceHost::tap },
        { "drag", &DeviceHost::drag },
        { "type", &DeviceHost::type },
        { "turn", &DeviceHost::turn },
        { "screenshot", &DeviceHost::saveScreenshot },
    };
    for (const auto &[scriptedName, handler] : scripted) {
        if (name == QLatin1String(scriptedName)) {
            // Checked once for all the scripted commands, which use m_window without testing it at
            // their start.
            if (!m_window) {
                reply(QStringLiteral("the app has no screen yet"));
                return;
            }
            (this->*handler)(command, reply);
            return;
        }
    }
    // Whatever is not in the table, unknown names included, is answered at once.
    reply(handleCommand(command));
}

// The left and top edges belong to the screen, the right and bottom ones do not: in a window of
// 320 x 480, 319.5,10 passes and 320,10 is refused. The size is read on each call, so it is that
// of the window as it stands now. An empty text means the point is good.
QString DeviceHost::checkPoint(const QPointF &point) const
{
    const QSizeF size = m_window->frame().size();
    if (point.x() < 0 || point.y() < 0 || point.x() >= size.width() || point.y() >= size.height())
        return QStringLiteral("%1,%2 is off the screen of %3 x %4 points").arg(point.x()).arg(point.y()).arg(size.width()).arg(size.height());
    return QString();
}

void DeviceHost::tap(const QVariantMap &command, const Reply &reply)
{
    QPointF point;
    if (!pointFrom(command.value(QStringLiteral("point")), &point)) {
        reply(QStringLiteral("a tap needs a point"));
        return;
    }
    if (const QString error = checkPoint(point); !error.isEmpty()) {
        reply(error);
        return;
    }
    kit::log(QStringLiteral("Scripted tap at %1,%2").arg(point.x()).arg(point.y()));
    SyntheticInput::tap(m_window.get(), point);
    // The answer waits for what the tap set off, so a script can send its next command as soon as
    // this one returns.
    afterSettling([reply] { reply(QString()); });
}

void DeviceHost::drag(const QVariantMap &command, const Reply &reply)
{
    QPointF from;
    QPointF to;
    if (!pointFrom(command.value(QStringLiteral("from")), &from) || !pointFrom(command.value(QStringLiteral("to")), &to)) {
        reply(QStringLiteral("a drag needs two points"));
        return;
    }
    // Both ends are checked before the press, so a refused drag has not touched the app at all.
    for (const QPointF &point : { from, to }) {
        if (const QString error = checkPoint(point); !error.isEmpty()) {
            reply(error);
            return;
        }
    }
    kit::log(QStringLiteral("Scripted drag from %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
    Window *window = m_window.get();
    // The view under the first point gets the whole drag, even when the finger moves beyond its
    // edges. The guarded pointer turns null if the view is deleted on the way.
    const QPointer<QWidget> target = SyntheticInput::targetAt(window, from);
    SyntheticInput::sendMouse(window, target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A timer rather than a loop of moves, so that the app handles events and redraws between two
    // steps.
    auto *finger = new QTimer(this);
    finger->setInterval(dragFrameMs);
    // Shared because the lambda holds its captures as constants; the count has to last from one
    // tick to the next.
    auto step = std::make_shared<int>(0);
    connect(finger, &QTimer::timeout, this, [this, finger, step, target, window, from, to, reply] {
        ++*step;
        // The finger's view may leave the window while it moves (a push, a
        // pop or a tab switch detaches it): it hears the finger while it is
        // in the window; once it is not, the touch is cancelled.
        const bool inWindow = target && (target == window || window->isAncestorOf(target));
        // Stops the timer first, so no further tick can come, and leaves its deletion to the event
        // loop because this runs inside its own timeout signal.
        const auto finish = [this, finger, reply] {
            finger->stop();
            finger->deleteLater();
            afterSettling([reply] { reply(QString()); });
        };
        // No release is sent to a view that has left the window. The command still answers as done
        // once the app has settled.
        if (!inWindow) {
            kit::log(QStringLiteral("Scripted drag cancelled: the view under the finger left the screen"));
            finish();
            return;
        }
        if (*step <= dragSteps) {
            // From 0,0 to 100,50, step 5 lands on 50,25 and step 10 exactly on the end point. The
            // cast matters: dividing the integers would give 0 up to step 9.
            SyntheticInput::sendMouse(window, target, QEvent::MouseMove, from + (to - from) * (double(*step) / dragSteps), Qt::NoButton, Qt::LeftButton);
            return;
        }
        // Steps 11 to 13 send nothing, so the finger rests on the end point; step 14 releases it.
        if (*step <= dragSteps + dragRestSteps)
            return;
        SyntheticInput::sendMouse(window, target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        finish();
    });
    finger->start();
}

void DeviceHost::type(const QVariantMap &command, const Reply &reply)
{
    // Text goes to the editor that has the input at this moment, so a script usually taps a field
    // first.
    QWidget *editor = SyntheticInput::firstResponder(m_window.get());
    if (!editor) {
        reply(QStringLiteral("no text field or text view is taking text"));
        return;
    }
    SyntheticInput::typeText(editor, command.value(QStringLiteral("text")).toString());
    afterSettling([reply] { reply(QString()); });
}

void DeviceHost::turn(const QVariantMap &command, const Reply &reply)
{
    const int value = command.value(QStringLiteral("orientation")).toInt();
    // The number comes from outside and is cast to the enum below. The test takes Portrait as the
    // lowest value and LandscapeRight as the highest, so a change to the enum's order has to be
    // followed here.
    if (value < int(InterfaceOrientation::Portrait) || value > int(InterfaceOrientation::LandscapeRight)) {
        reply(QStringLiteral("unknown orientation %1").arg(value));
        return;
    }
    // A refusal by the screen on show is an error for the client, whereas the turn at the start of
    // the app ignores it.
    if (!Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation(value))) {
        reply(QStringLiteral("the screen on show does not turn that way"));
        return;
    }
    afterSettling([reply] { reply(QString()); });
}

void DeviceHost::saveScreenshot(const QVariantMap &command, const Reply &reply)
{
    const QString path = command.value(QStringLiteral("path")).toString();
    if (path.isEmpty()) {
        reply(QStringLiteral("a screenshot needs a file"));
        return;
    }
    // The window is tested again because the callback runs later than the check in
    // handleCommand(). The file is a PNG whatever the path's ending says.
    afterSettling([this, path, reply] {
        if (!m_window) {
            reply(QStringLiteral("the app has no screen"));
            return;
        }
        reply(screenImage().save(path, "PNG") ? QString() : QStringLiteral("could not write %1").arg(path));
    });
}

// Draws the window into an image of the device's own pixels, or gives a null image, which cannot
// be saved, when there is no window.
QImage DeviceHost::screenImage() const
{
    if (!m_window)
        return QImage();
    const double scale = Device::currentDevice().screenScale();
    // At a scale of 2, a window of 320 x 480 points gives 640 x 960 pixels. The ratio set on the
    // next line lets the painter go on counting in points, so the window fills the whole image.
    QImage image(m_window->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined contents; black stands wherever the window paints nothing.
    image.fill(Qt::black);
    QPainter painter(&image);
    m_window->render(&painter);
    painter.end();
    return image;
}

// Ctrl with the right arrow turns the device clockwise, with the left arrow back. The modifiers
// must be Ctrl alone, so Ctrl+Shift with an arrow passes through. The key is used up even when the
// screen refuses the turn. A key press that a focused child accepts does not come by here, as only
// unaccepted ones travel up to the window.
bool DeviceHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            Application *app = Application::sharedApplication();
            app->setInterfaceOrientation(turned(app->statusBarOrientation(), key->key() == Qt::Key_Right));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit
