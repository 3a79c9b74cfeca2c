/*
 * Checks how texts are looked up by key and how numbered placeholders are filled. The fixture
 * compiles a .ts source with Qt's own lrelease into a temporary directory; the result is then
 * either loaded directly as an extra table or packed with rcc and registered as a resource. The
 * default-table test registers its resource before it looks up any text. Helpers report failure as
 * an empty path or false, which the tests assert on before going further.
 */
#include "kit/foundation/Strings.h"

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Compiles .ts sources the way the app's build does (ID-based lrelease), and
// can put the result where the app's resources put theirs.
class StringsTest : public ::testing::Test {
protected:
    QString compile(const QString &tsPath, const QString &name)
    {
        const QString qm = m_dir.filePath(name + QStringLiteral(".qm"));
        // The tool comes from the Qt installation in use, not from the search path. With -idbased
        // the message ids become the lookup keys in place of the source texts.
        if (!run(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                { QStringLiteral("-idbased"), QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qm }))
            return {};
        return qm;
    }

    // The messages are pasted in unescaped, so they must already be well-formed XML. The file is
    // closed on return, before lrelease reads it.
    QString writeTs(const QString &name, const QByteArray &messages)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".ts"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"en\"><context><name></name>"
            + messages + "</context></TS>");
        return path;
    }

    // Registers `qm` as ":/translations/<file name>", as the app's resource does.
    bool registerAsDefaultTable(const QString &qm)
    {
        const QString qrc = m_dir.filePath(QStringLiteral("t.qrc"));
        QFile file(qrc);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The alias fixes the name inside the resource, whatever the compiled file is called on
        // disk.
        file.write("<RCC><qresource prefix=\"/translations\"><file alias=\"strings.qm\">" + qm.toUtf8() + "</file></qresource></RCC>");
        // Closed explicitly because rcc runs while this object is still alive and might otherwise
        // read a file whose text is still in the buffer.
        file.close();
        const QString rcc = m_dir.filePath(QStringLiteral("t.rcc"));
        return run(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc"),
                   { QStringLiteral("-binary"), qrc, QStringLiteral("-o"), rcc })
            && QResource::registerResource(rcc);
    }

    static bool run(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        // A tool that cannot be started or takes longer than 10 seconds counts as failed. The exit
        // code means something only after a normal exit, so that is tested first.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Removed with the fixture, so each test starts with an empty directory.
    QTemporaryDir m_dir;
};

// Returns a std::string so that a failed comparison prints readable text.
std::string localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key)).toStdString();
}

} // namespace

TEST_F(StringsTest, TheAppsDefaultTableIsLoadedFromTheResourcesAtFirstUse)
{
    // Joined by the preprocessor, so KALDO_TEST_DATA_DIR has to be defined as a string literal.
    const QString qm = compile(QStringLiteral(KALDO_TEST_DATA_DIR "/../resources/translations/strings.ts"), QStringLiteral("strings"));
    ASSERT_FALSE(qm.isEmpty());
    ASSERT_TRUE(registerAsDefaultTable(qm));

    const struct {
        const char *key;
        const char *text;
    } cases[] = {
        { "UIAlertViewOKButtonTitle", "OK" },
        { "UIAlertViewCancelButtonTitle", "Cancel" },
        { "UIViewControllerTitleDownloads", "Downloads" },
        { "NSLocalizedStringLoading", "Loading..." },
        { "UIAlertViewTitleConnectionFailedError", "Connection failed" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(localized(c.key), c.text) << c.key;
    EXPECT_EQ(kit::Strings::localizedFormat(QStringLiteral("timeLabelLocalizedText"), { QStringLiteral("1:05"), QStringLiteral("10:00") }).toStdString(),
        "1:05 / 10:00");
}

TEST_F(StringsTest, AKeyWithoutATextGivesTheKeyItself)
{
    // The fallback keeps a missing text visible as its key instead of leaving a blank.
    EXPECT_EQ(localized("NSLocalizedStringNoSuchKey"), "NSLocalizedStringNoSuchKey");
}

TEST_F(StringsTest, AnotherTableCanBeLoaded)
{
    const QString qm = compile(writeTs(QStringLiteral("extra"),
        "<message id=\"NSLocalizedStringTestOnly\"><source>x</source><translation>From the test table</translation></message>"),
        QStringLiteral("extra"));
    ASSERT_FALSE(qm.isEmpty());
    // Looked up before loading as well, to prove that the text below comes from the new table, and
    // that an earlier miss does not stick.
    EXPECT_EQ(localized("NSLocalizedStringTestOnly"), "NSLocalizedStringTestOnly");
    ASSERT_TRUE(kit::Strings::loadTable(qm));
    EXPECT_EQ(localized("NSLocalizedStringTestOnly"), "From the test table");
}

TEST(Strings, FormatsFillTheirArgumentsInOrderInOnePass)
{
    // One pass matters in the second case: replacing %1 first and then scanning again would turn
    // "%1 - %2" into "%2 - %2" and finally "b - b". The third shows that a lone percent sign and a
    // number without an argument stay as they are.
    const struct {
        QString format;
        QStringList arguments;
        QString expected;
    } cases[] = {
        { QStringLiteral("%2 of %1"), { QStringLiteral("44"), QStringLiteral("3") }, QStringLiteral("3 of 44") },
        // An argument's own placeholder text is not replaced again.
        { QStringLiteral("%1 - %2"), { QStringLiteral("%2"), QStringLiteral("b") }, QStringLiteral("%2 - b") },
        { QStringLiteral("100% %1 %3"), { QStringLiteral("x") }, QStringLiteral("100% x %3") },
        { QStringLiteral("no arguments"), {}, QStringLiteral("no arguments") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kit::Strings::format(c.format, c.arguments).toStdString(), c.expected.toStdString()) << c.format.toStdString();
}
