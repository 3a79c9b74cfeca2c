#pragma once
// What the club screens' tests share: the sample server in process (its
// replies scripted per task where a case needs it), the application
// delegate, a window with a navigation stack and the UI driver.
#include "app/KaldoAppDelegate.h"
#include "ui/dataSourceImageLoader.h"

#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/ViewController.h>
#include <kit/ui/Window.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

class ClubScreenTest : public ::testing::Test {
protected:
    // The window shows a navigation stack with a plain root screen.
    void SetUp() override
    {
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    // Pushes the screen and waits until it is shown on top of the stack.
    template <class T>
    std::shared_ptr<T> show(const std::shared_ptr<T> &screen)
    {
        navigation->pushViewController(screen, true);
        EXPECT_TRUE(waitForTop(screen.get()));
        return screen;
    }
    // Waits until the screen is on top and every transition has ended.
    bool waitForTop(kit::ViewController *screen, int timeoutMs = 3000) const
    {
        return UIDriver::runUntil([&] { return navigation->topViewController() == screen && screen->isViewOnScreen(); }, timeoutMs)
            && UIDriver::waitForAnimations(timeoutMs);
    }
    // The screen on top once a push has finished, cast to T; none if another.
    template <class T>
    T *waitForTopOfClass(int timeoutMs = 3000) const
    {
        T *found = nullptr;
        UIDriver::runUntil([&] {
            found = dynamic_cast<T *>(navigation->topViewController());
            return found && found->isViewOnScreen();
        }, timeoutMs);
        UIDriver::waitForAnimations(timeoutMs);
        return found;
    }

    // Runs the loop until the screen's load has ended.
    template <class Screen>
    static bool waitUntilLoaded(const Screen &screen)
    {
        return UIDriver::runUntil([&] { return !screen.isLoading(); }, 5000);
    }
    // The label of the table's header view showing exactly the text.
    static kit::Label *labelInHeader(kit::TableView *table, const QString &text)
    {
        for (kit::Label *label : table->tableHeaderView()->findChildren<kit::Label *>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    }

    // Runs the loop until the server has seen a data request with this body.
    bool waitForTaskBody(const QString &body)
    {
        return UIDriver::runUntil([&] { return taskBodies().contains(body); }, 5000);
    }
    // A picture's PNG bytes.
    static QByteArray pngBytes(int width, int height)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }
    // Runs the loop until a picture of the test's own, answered after
    // delayMs, has arrived: by then every reply due earlier has come.
    bool waitPastReplies(int delayMs)
    {
        struct Waiter : dataSourceImageLoaderDelegate {
            void dataSourceLoaderDidLoadImage(const kit::Image &, const QVariant &) override { done = true; }
            void dataSourceLoaderLoadingFail(const QVariant &) override { done = true; }
            bool done { false };
        } waiter;
        ScriptedReply later = ScriptedReply::withBody(404, "later");
        later.delayMs = delayMs;
        server.server().http().setReply("/media/later.png", later);
        dataSourceImageLoader probe(&waiter);
        probe.loadImage(server->baseUrl() + QStringLiteral("/media/later"), {});
        return UIDriver::runUntil([&] { return waiter.done; }, delayMs + 5000);
    }

    // The server answers the task with this body (status 200) from now on.
    void replyTo(const QString &task, const QByteArray &body, int delayMs = 0)
    {
        TaskFault fault;
        fault.body = body;
        fault.delayMs = delayMs;
        server->setTaskFault(task, fault);
    }
    void failTask(const QString &task, int status = 500)
    {
        TaskFault fault;
        fault.status = status;
        server->setTaskFault(task, fault);
    }
    // The bodies of the data requests so far, without the common parameters.
    QStringList taskBodies()
    {
        QStringList bodies;
        for (const auto &request : server.server().http().requests()) {
            if (request.path != KaldoServer::dataPath)
                continue;
            const QString body = QString::fromUtf8(request.body);
            bodies.append(body.left(body.indexOf(QStringLiteral("&udid="))));
        }
        return bodies;
    }

    // Declared first, so it goes last: no loader outlives the server.
    KaldoServerFixture server;
    KaldoAppDelegate app;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
};
