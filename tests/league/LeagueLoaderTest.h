#pragma once
// What the league's loader tests share: the sample server in process, the
// application delegate the loaders count network activity on, and one
// delegate that answers every league loader and writes down what it got.
#include "app/KaldoAppDelegate.h"
#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Player.h"
#include "league/Team.h"
#include "league/calendarLoaderDelegate.h"
#include "league/teamMembersLoaderDelegate.h"
#include "league/teamRanksLoaderDelegate.h"
#include "league/teamsLoaderDelegate.h"
#include "league/teamsRankPosition.h"

#include "support/KaldoServerFixture.h"

#include <QTest>
#include <gtest/gtest.h>

class RecordingLeagueDelegate : public teamRanksLoaderDelegate,
                                public teamsLoaderDelegate,
                                public calendarLoaderDelegate,
                                public teamMembersLoaderDelegate {
public:
    void teamRanksDidLoad(const QList<std::shared_ptr<teamsRankPosition>> &list) override { positions = list, ++successes; }
    void teamRanksLoadingFail(int code) override { failures << code; }
    void teamsDidLoad(const QList<std::shared_ptr<Team>> &list) override { teams = list, ++successes; }
    void teamsLoadingFail(int code) override { failures << code; }
    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &list) override { days = list, ++successes; }
    void calendarLoadingFail(int code) override { failures << code; }
    void teamMembersDidLoad(const QList<std::shared_ptr<Player>> &list) override { players = list, ++successes; }
    void teamMembersLoadingFail(int code) override { failures << code; }

    int callbacks() const { return successes + int(failures.size()); }

    QList<std::shared_ptr<teamsRankPosition>> positions;
    QList<std::shared_ptr<Team>> teams;
    QList<std::shared_ptr<PlayDay>> days;
    QList<std::shared_ptr<Player>> players;
    QList<int> failures;
    int successes { 0 };
};

class LeagueLoaderTest : public ::testing::Test {
protected:
    // Runs the loop until the delegate has had `count` callbacks in all.
    bool waitForCallbacks(int count = 1) const
    {
        return QTest::qWaitFor([&] { return delegate.callbacks() >= count; }, 5000);
    }
    // The server answers the task with this body (status 200) from now on.
    void replyTo(const QString &task, const QByteArray &body, int delayMs = 0)
    {
        TaskFault fault;
        fault.body = body;
        fault.delayMs = delayMs;
        server->setTaskFault(task, fault);
    }
    // The last request's body without the common parameters.
    QString lastTaskBody()
    {
        const QString body = QString::fromUtf8(server.server().http().requests().last().body);
        return body.left(body.indexOf(QStringLiteral("&udid=")));
    }

    // Declared first, so it goes last: no loader outlives the server.
    KaldoServerFixture server;
    KaldoAppDelegate app;
    RecordingLeagueDelegate delegate;
};
