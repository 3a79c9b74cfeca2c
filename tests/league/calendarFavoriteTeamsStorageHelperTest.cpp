/*
 * Checks the favourites store by itself, comparing the marks it holds in memory with the property
 * list it keeps in the caches directory. A store reads the file when it is made and writes all its
 * marks at each change, so a test prepares the file first and makes its own store afterwards. Only
 * the thread test uses the shared instance.
 */
#include "league/calendarFavoriteTeamsStorageHelper.h"
#include "league/Team.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The identifier is enough, as it is the key under which the store files a club.
Team club(const char *id)
{
    Team team;
    team.team_id = QString::fromLatin1(id);
    return team;
}

QString storeFile()
{
    return QDir(kit::Paths::cachesDirectory()).filePath(QStringLiteral("favoriteteams.plist"));
}

class FavoritesStore : public ::testing::Test {
protected:
    // Each test starts without a file, so a store made in it begins empty unless the test writes
    // one first.
    void SetUp() override { QFile::remove(storeFile()); }
};

} // namespace

TEST_F(FavoritesStore, MarksAreWrittenAtOnceAndUnmarkingKeepsTheKey)
{
    calendarFavoriteTeamsStorageHelper store;
    EXPECT_EQ(store.cacheFileUrl(), storeFile());
    EXPECT_TRUE(store.favoriteTeamIdentifiers().isEmpty());

    store.setFavoriteTeam(club("7"), true);
    store.setFavoriteTeam(club("3"), true);
    EXPECT_EQ(kit::PropertyList::read(storeFile()), (QVariantMap { { "7", true }, { "3", true } }));
    store.setFavoriteTeam(club("7"), false);
    EXPECT_EQ(kit::PropertyList::read(storeFile()), (QVariantMap { { "7", false }, { "3", true } }));
    EXPECT_EQ(store.favoriteTeamIdentifiers(), QStringList { "3" });
}

TEST_F(FavoritesStore, AStoreReadsTheFileOnceWhenItIsMade)
{
    // A club the server no longer lists stays a favourite.
    ASSERT_TRUE(kit::PropertyList::write(storeFile(), { { "gone", true }, { "5", false }, { "9", true } }));
    calendarFavoriteTeamsStorageHelper store;
    QStringList identifiers = store.favoriteTeamIdentifiers();
    identifiers.sort();
    EXPECT_EQ(identifiers, (QStringList { "9", "gone" }));
    // With the file gone, the two marks can only come from memory.
    QFile::remove(storeFile());
    EXPECT_EQ(store.favoriteTeamIdentifiers().size(), 2);
}

TEST_F(FavoritesStore, AnUnreadableFileStartsEmptyAndTheNextChangeWritesANewOne)
{
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a property list");
    file.close();
    calendarFavoriteTeamsStorageHelper store;
    EXPECT_TRUE(store.favoriteTeamIdentifiers().isEmpty());
    store.setFavoriteTeam(club("1"), true);
    EXPECT_EQ(kit::PropertyList::read(storeFile()), (QVariantMap { { "1", true } }));
}

TEST_F(FavoritesStore, ThreadsAskingAtOnceGetOneSharedStore)
{
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so no lock is needed.
    std::vector<calendarFavoriteTeamsStorageHelper *> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &calendarFavoriteTeamsStorageHelper::instance(); });
    // All threads must have ended before their results are read.
    for (auto &thread : threads)
        thread.join();
    for (auto *store : seen)
        EXPECT_EQ(store, &calendarFavoriteTeamsStorageHelper::instance());
}

TEST_F(FavoritesStore, AFailedWriteKeepsTheMarksAndTheNextChangeWritesThemAll)
{
    calendarFavoriteTeamsStorageHelper store;
    // A folder in the file's place makes the write fail.
    ASSERT_TRUE(QDir().mkpath(storeFile()));
    // The write fails but the mark stays in memory, from where the next change can save it.
    store.setFavoriteTeam(club("4"), true);
    EXPECT_EQ(store.favoriteTeamIdentifiers(), QStringList { "4" });
    ASSERT_TRUE(QDir(storeFile()).removeRecursively());
    // Only club 6 changes here, yet club 4 reaches the file too, because the whole set is written.
    store.setFavoriteTeam(club("6"), true);
    EXPECT_EQ(kit::PropertyList::read(storeFile()), (QVariantMap { { "4", true }, { "6", true } }));
}
