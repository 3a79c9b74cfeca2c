/*
 * Checks that dictionaries written as property lists come back with the same values and types,
 * that binary lists can be read too, and how both directions fail. Each test works in its own
 * temporary folder and looks at files through raw byte helpers, so the reader and writer are not
 * judged only by each other. Reading reports any of the tested failures as an empty dictionary;
 * writing reports them as false and must leave an existing file as it was.
 */
#include "kit/foundation/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

// The temporary folder is created for each test and removed with the fixture, so file names can
// repeat between tests.
class PropertyListTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion needs a function returning void. When it fails it leaves only this helper, and the
// calling test carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(PropertyListTest, NestedDictionariesTextsNumbersListsAndBooleansRoundTrip)
{
    // The values sit where conversions tend to break: 5000000000 is above 4294967295 and needs
    // more than 32 bits, the byte array starts with a zero and so is given its length of 3, and
    // the keys "12" and "13" are digits that must stay text.
    const QVariantMap dictionary {
        { QStringLiteral("http...h.v.mp4"), QVariantMap {
            { QStringLiteral("file_path"), QStringLiteral("/c/1700000000.mp4") },
            { QStringLiteral("video_name"), QString::fromUtf8("Tor des Jahres \xe2\x80\x93 K\xc3\xb6ln") },
        } },
        { QStringLiteral("12"), true },
        { QStringLiteral("13"), false },
        { QStringLiteral("count"), qint64(-42) },
        { QStringLiteral("big"), qint64(5000000000) },
        { QStringLiteral("ratio"), 0.25 },
        { QStringLiteral("list"), QVariantList { QStringLiteral("a"), 1, QVariantList { true } } },
        { QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3) },
        { QStringLiteral("empty"), QString() },
    };
    ASSERT_TRUE(kit::PropertyList::write(path(QStringLiteral("v.plist")), dictionary));
    EXPECT_TRUE(contents(path(QStringLiteral("v.plist"))).startsWith("<?xml"));

    const QVariantMap read = kit::PropertyList::read(path(QStringLiteral("v.plist")));
    EXPECT_EQ(read.value(QStringLiteral("http...h.v.mp4")).toMap(), dictionary.value(QStringLiteral("http...h.v.mp4")).toMap());
    // The type is checked as well as the value, since a number 1 would also convert to true.
    EXPECT_EQ(read.value(QStringLiteral("12")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(read.value(QStringLiteral("12")).toBool());
    EXPECT_FALSE(read.value(QStringLiteral("13")).toBool());
    // A missing key would read as false too, so its presence is checked separately.
    EXPECT_TRUE(read.contains(QStringLiteral("13")));
    EXPECT_EQ(read.value(QStringLiteral("count")).toLongLong(), -42);
    EXPECT_EQ(read.value(QStringLiteral("big")).toLongLong(), 5000000000LL);
    EXPECT_DOUBLE_EQ(read.value(QStringLiteral("ratio")).toDouble(), 0.25);
    const QVariantList list = read.value(QStringLiteral("list")).toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].toString(), QStringLiteral("a"));
    EXPECT_EQ(list[1].toLongLong(), 1);
    // The boolean lies two lists deep, which shows that nesting works inside arrays as well as
    // dictionaries.
    EXPECT_EQ(list[2].toList().value(0).toBool(), true);
    EXPECT_EQ(read.value(QStringLiteral("bytes")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(read.value(QStringLiteral("empty")).toString(), QString());
}

TEST_F(PropertyListTest, ReadsBinaryPropertyLists)
{
    // {"imagecache": "/c/a.png", "n": 7, "nested": {"ok": true}} in binary form.
    static const char binary[] =
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd3\x01\x02\x03\x04\x05\x06\x5a\x69\x6d\x61\x67\x65\x63\x61\x63"
        "\x68\x65\x51\x6e\x56\x6e\x65\x73\x74\x65\x64\x58\x2f\x63\x2f\x61\x2e\x70\x6e\x67\x10\x07\xd1\x07"
        "\x08\x52\x6f\x6b\x09\x08\x0f\x1a\x1c\x23\x2c\x2e\x31\x34\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00"
        "\x00\x00\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x35";
    // The size leaves out the zero that ends the string literal. A binary list is read from a
    // trailer at the very end of the file, so one extra byte would shift it.
    writeBytes(path(QStringLiteral("b.plist")), QByteArray(binary, sizeof(binary) - 1));

    const QVariantMap read = kit::PropertyList::read(path(QStringLiteral("b.plist")));
    EXPECT_EQ(read.value(QStringLiteral("imagecache")).toString(), QStringLiteral("/c/a.png"));
    EXPECT_EQ(read.value(QStringLiteral("n")).toLongLong(), 7);
    EXPECT_EQ(read.value(QStringLiteral("nested")).toMap().value(QStringLiteral("ok")), QVariant(true));
}

TEST_F(PropertyListTest, MissingUnreadableOrNonDictionaryFilesGiveAnEmptyDictionary)
{
    writeBytes(path(QStringLiteral("garbage.plist")), "this is not a property list");
    writeBytes(path(QStringLiteral("empty.plist")), "");
    // This one is well formed, but its root is an array and so has no keys to return.
    writeBytes(path(QStringLiteral("array.plist")),
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>");
    // A folder exists under the name but cannot be read as a file, which differs from the name
    // being absent.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.plist"));
    for (const char *name : { "missing.plist", "garbage.plist", "empty.plist", "array.plist", "folder.plist" })
        EXPECT_TRUE(kit::PropertyList::read(path(QString::fromLatin1(name))).isEmpty()) << name;
}

TEST_F(PropertyListTest, FailedWriteLeavesTheOldFileWhole)
{
    const QString target = path(QStringLiteral("imagecache.plist"));
    ASSERT_TRUE(kit::PropertyList::write(target, { { QStringLiteral("old"), QStringLiteral("value") } }));
    // The old bytes are kept to compare the whole file later, not just the values in it.
    const QByteArray before = contents(target);

    // Writes past 4 KiB fail (as on a full disk), so the new file cannot be completed.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Each value is at least 31 characters long, so 500 of them come to more than 15,000 bytes,
    // well past the 4096 allowed.
    QVariantMap large;
    for (int i = 0; i < 500; ++i)
        large.insert(QStringLiteral("key%1").arg(i), QStringLiteral("a long enough value for entry %1").arg(i));
    const bool written = kit::PropertyList::write(target, large);
    // The limit covers the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(contents(target), before);
    // The failed attempt must not leave a partial file beside the target either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("imagecache.plist") });
}

TEST_F(PropertyListTest, WriteIntoAMissingOrBlockedFolderFails)
{
    // A plain file stands where the path needs a folder, so nothing can be created beneath it.
    writeBytes(path(QStringLiteral("file")), "x");
    EXPECT_FALSE(kit::PropertyList::write(path(QStringLiteral("file/inside.plist")), { { QStringLiteral("a"), 1 } }));
    // The writer does not create missing folders; the caller has to make them first.
    EXPECT_FALSE(kit::PropertyList::write(path(QStringLiteral("nowhere/inside.plist")), { { QStringLiteral("a"), 1 } }));
}
