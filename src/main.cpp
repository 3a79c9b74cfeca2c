// Entry point of kaldo. Until the application core lands it shows a plain
// window, so that scripts/run always has something to start.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Kaldo"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(320, 480);
    window.show();
    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf(QStringLiteral("--screenshot"));
    if (shot >= 0 && shot + 1 < args.size()) {
        QTimer::singleShot(0, &app, [&] {
            window.grab().save(args.at(shot + 1));
            app.quit();
        });
    }
    return app.exec();
}
