#include "kit/sim/DeviceHost.h"

#include "kit/foundation/Log.h"
#include "kit/sim/Application.h"
#include "kit/ui/Application.h"
#include "kit/ui/Device.h"
#include "kit/ui/Orientation.h"
#include "kit/ui/Window.h"
#include "kit/sim/ApplicationDelegate.h"
#include "kit/sim/ControlSocket.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPainter>
#include <cstdio>

namespace kit {

namespace {

// A quarter turn clockwise (or back) from an orientation.
InterfaceOrientation turned(InterfaceOrientation from, bool clockwise)
{
    static const InterfaceOrientation ring[] = { InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft,
        InterfaceOrientation::PortraitUpsideDown, InterfaceOrientation::LandscapeRight };
    int index = 0;
    while (ring[index] != from)
        ++index;
    return ring[(index + (clockwise ? 1 : 3)) % 4];
}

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

} // namespace

DeviceHost::Options DeviceHost::parseOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        QString text;
        if (arg == QLatin1String("--device")) {
            if (!value(&text))
                break;
            if (!Device::profileFromName(text, nullptr)) {
                options.error = QStringLiteral("unknown device %1").arg(text);
                break;
            }
            options.device = text;
        } else if (arg == QLatin1String("--orientation")) {
            if (!value(&text))
                break;
            InterfaceOrientation orientation;
            if (!Orientation::fromName(text, &orientation)) {
                options.error = QStringLiteral("unknown orientation %1").arg(text);
                break;
            }
            options.orientation = int(orientation);
        } else if (arg == QLatin1String("--screenshot")) {
            if (!value(&options.screenshotPath))
                break;
        } else if (arg == QLatin1String("--push")) {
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
        }
        // Anything else belongs to Qt or to the app.
    }
    return options;
}

QString DeviceHost::usage(const QString &program)
{
    return QStringLiteral(
        "usage: %1 [--device phone|phone-retina|tablet] [--orientation portrait|upside-down|landscape-left|landscape-right]\n"
        "          [--screenshot FILE] [--push JSON]\n"
        "       %1 --send-push JSON | --background | --foreground\n")
        .arg(program);
}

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
    }
    return ControlSocket::send(command, answer);
}

int DeviceHost::run(int argc, char **argv, DelegateFactory factory)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(options.error), qPrintable(usage(QFileInfo(arguments.value(0)).fileName())));
        return 2;
    }

    if (options.command != Options::Command::Run) {
        QCoreApplication client(argc, argv);
        QString answer;
        const bool ok = sendCommand(options, &answer);
        std::fprintf(ok ? stdout : stderr, "%s\n", qPrintable(answer));
        return ok ? 0 : 1;
    }

    // A screenshot needs no display; the web engine shares GL contexts with
    // the app, which must be said before the application object exists.
    if (!options.screenshotPath.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    DeviceHost host(options);
    int status = 0;
    QObject::connect(&host, &DeviceHost::finished, &app, [&](int code) {
        status = code;
        app.quit();
    });
    QObject::connect(&host, &DeviceHost::screenshotWritten, &app, [](const QString &path, bool ok) {
        std::fprintf(ok ? stdout : stderr, ok ? "Screenshot written to %s\n" : "Screenshot could not be written to %s\n", qPrintable(path));
    });
    host.start(std::move(factory));
    const int loop = app.exec();
    return status != 0 ? status : loop;
}

DeviceHost::DeviceHost(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    m_settleTimer.setInterval(50);
    connect(&m_settleTimer, &QTimer::timeout, this, &DeviceHost::checkSettled);
}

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
    m_window->installEventFilter(this);

    m_delegate = factory ? factory() : nullptr;
    Application &app = Application::shared();
    app.setDelegate(m_delegate.get());
    if (m_delegate)
        m_delegate->setWindow(m_window.get());

    m_control = std::make_unique<ControlSocket>();
    m_control->listen([this](const QVariantMap &command) { return handleCommand(command); });

    QVariantMap launchOptions;
    if (!m_options.launchPayload.isEmpty())
        launchOptions.insert(Application::launchOptionsRemoteNotificationKey(), m_options.launchPayload);
    // The delegate makes the window key and visible while it launches.
    app.launch(launchOptions);
    Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation(m_options.orientation));

    if (!m_options.screenshotPath.isEmpty()) {
        m_sinceStart.start();
        m_quiet.invalidate();
        m_settleTimer.start();
    }
}

QString DeviceHost::handleCommand(const QVariantMap &command)
{
    const QString name = command.value(QStringLiteral("command")).toString();
    Application &app = Application::shared();
    if (name == QLatin1String("push")) {
        const QVariant payload = command.value(QStringLiteral("payload"));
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

QImage DeviceHost::screenImage() const
{
    if (!m_window)
        return QImage();
    const double scale = Device::currentDevice().screenScale();
    QImage image(m_window->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    m_window->render(&painter);
    painter.end();
    return image;
}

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

void DeviceHost::checkSettled()
{
    // Settled: no transfer running for a while, or waited long enough.
    const bool busy = Application::sharedApplication()->isNetworkActivityIndicatorVisible();
    if (busy)
        m_quiet.invalidate();
    else if (!m_quiet.isValid())
        m_quiet.start();
    const bool settled = m_quiet.isValid() && m_quiet.elapsed() >= SettleQuietMs;
    if (!settled && m_sinceStart.elapsed() < SettleMaximumMs)
        return;
    m_settleTimer.stop();
    const bool ok = screenImage().save(m_options.screenshotPath, "PNG");
    Q_EMIT screenshotWritten(m_options.screenshotPath, ok);
    Q_EMIT finished(ok ? 0 : 1);
}

} // namespace kit
