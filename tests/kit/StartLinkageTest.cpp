// The app, its library and kit start without Qt Multimedia, the
// property-list library and the keyring library: only kit's modules, loaded at
// their first use, link them.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The libraries a binary names as needed.
QStringList needed(const QString &binary)
{
    QStringList names;
    const QRegularExpression line(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (auto it = line.globalMatch(run(QStringLiteral("readelf"), { QStringLiteral("-d"), binary })); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The undefined dynamic symbols of a binary that belong to Qt Multimedia's
// classes, demangled.
QStringList multimediaSymbols(const QString &binary)
{
    const QRegularExpression media(QStringLiteral(R"(\bQ(Media|Audio|Video|Sound|Camera)\w*::)"));
    QStringList found;
    for (const QString &symbol : run(QStringLiteral("nm"), { QStringLiteral("-D"), QStringLiteral("-C"), QStringLiteral("--undefined-only"), binary }).split(QLatin1Char('\n')))
        if (media.match(symbol).hasMatch())
            found << symbol.trimmed();
    return found;
}

bool names(const QStringList &libraries, const QString &library)
{
    return !libraries.filter(library).isEmpty();
}

} // namespace

TEST(StartLinkage, TheAppAndKitLinkNoMultimediaPropertyListsOrKeyringButTheModulesDo)
{
    const QStringList binaries = QStringLiteral(KALDO_START_BINARIES).split(QLatin1Char(':'));
    ASSERT_EQ(binaries.size(), 3);
    const QString multimedia = QStringLiteral("libQt6Multimedia");
    const QString plist = QStringLiteral("libplist");
    const QString keyring = QStringLiteral("keychain");
    for (const QString &binary : binaries) {
        SCOPED_TRACE(binary.toStdString());
        const QStringList libraries = needed(binary);
        ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Core.so.6"))) << libraries.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(names(libraries, multimedia)) << libraries.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(names(libraries, plist)) << libraries.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(names(libraries, keyring)) << libraries.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(multimediaSymbols(binary), QStringList());
    }
    // The modules themselves do, so the checks above can see them.
    const QString mediaModule = QStringLiteral(KALDO_MEDIA_MODULE);
    EXPECT_TRUE(names(needed(mediaModule), multimedia));
    EXPECT_FALSE(multimediaSymbols(mediaModule).isEmpty());
    EXPECT_TRUE(names(needed(QStringLiteral(KALDO_PLIST_MODULE)), plist));
    EXPECT_TRUE(names(needed(QStringLiteral(KALDO_KEYRING_MODULE)), keyring));
}
