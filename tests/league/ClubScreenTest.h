#pragma once
// What the club screens' tests share: the sample server in process (its
// replies scripted per task where a case needs it), the application
// delegate, a window with a navigation stack and the UI driver.
#include "app/KaldoAppDelegate.h"
#include "ui/dataSourceImageLoader.h"

#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/ui/Device.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/ViewController.h>
#include <kit/ui/Window.h>

#include <QBuffer>
#include <QColor>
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

    // A card header's name label at nameAt (its height one line of its font)
    // and each fact directly under the one before, one line high each, at
    // the name's x and width.
    static void expectNameAndFacts(kit::TableView *table, const QString &name, const QStringList &facts, const QRectF &nameAt,
                                   const kit::Font &nameFont, const kit::Font &factFont)
    {
        kit::Label *above = labelInHeader(table, name);
        ASSERT_NE(above, nullptr) << name.toStdString();
        EXPECT_EQ(above->frame(), QRectF(nameAt.topLeft(), QSizeF(nameAt.width(), nameFont.lineHeight())));
        EXPECT_EQ(above->font(), nameFont);
        for (const QString &fact : facts) {
            SCOPED_TRACE(fact.toStdString());
            kit::Label *label = labelInHeader(table, fact);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->frame(), QRectF(nameAt.x(), above->frame().bottom(), nameAt.width(), factFont.lineHeight()));
            EXPECT_EQ(label->font(), factFont);
            EXPECT_EQ(label->numberOfLines(), 1);
            above = label;
        }
    }
    // Where a card header (club card, stadium, player card) puts its parts on
    // one device.
    struct CardHeaderPlaces {
        const char *device;
        kit::Device::Profile profile;
        QRectF picture, nameAt; // nameAt's height: one line of the name's font
        kit::Font nameFont, factFont, textFont;
    };
    // The table's header as a card shows it: the picture in its place, the
    // name with the facts under it beside the picture, the divider a picture
    // margin under whichever ends lower, the long text under the divider,
    // the shading band at the bottom; the grouped table grey around it.
    static void expectCardHeader(kit::TableView *table, double width, const CardHeaderPlaces &places, const kit::Image &picture, const QString &name,
                                 const QStringList &facts, const QString &text)
    {
        const bool pad = places.profile == kit::Device::Profile::Tablet;
        EXPECT_EQ(table->backgroundColor(), pad ? kit::Color::rgb(213, 213, 213) : kit::Color::rgb(217, 217, 217));
        const QList<kit::ImageView *> pictures = picturesInHeader(table, picture);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures.first()->frame(), places.picture);
        expectNameAndFacts(table, name, facts, places.nameAt, places.nameFont, places.factFont);

        const QList<kit::ImageView *> dividers = picturesInHeader(table, kit::Image::named(QStringLiteral("images.bundle/image-divider-line.png")));
        ASSERT_EQ(dividers.size(), 1);
        const double factsBottom = places.nameAt.y() + places.nameFont.lineHeight() + facts.size() * places.factFont.lineHeight();
        EXPECT_EQ(dividers.first()->frame().topLeft(), QPointF(0, std::max(factsBottom, places.picture.bottom()) + places.picture.y()));
        EXPECT_EQ(dividers.first()->frame().width(), width);
        kit::Label *longText = labelInHeader(table, text);
        ASSERT_NE(longText, nullptr);
        EXPECT_EQ(longText->font(), places.textFont);
        EXPECT_EQ(longText->frame(), QRectF(places.picture.x(), dividers.first()->frame().bottom() + 4, width - 16, places.textFont.lineHeight()));

        const kit::Image shading = kit::Image::named(QStringLiteral("images.bundle/image-grad%1.png").arg(pad ? "@1x" : ""));
        kit::View *header = table->tableHeaderView();
        EXPECT_EQ(header->frame().size(), QSizeF(width, longText->frame().bottom() + 5 + shading.size().height()));
        const QList<kit::ImageView *> shadings = picturesInHeader(table, shading);
        ASSERT_EQ(shadings.size(), 1);
        EXPECT_EQ(shadings.first()->frame(), QRectF(0, header->frame().height() - shading.size().height(), width, shading.size().height()));
        EXPECT_EQ(shadings.first()->image().leftCapWidth(), 1);
        EXPECT_EQ(shadings.first()->image().topCapHeight(), 0);
    }
    // The picture views of the table's header showing this picture.
    static QList<kit::ImageView *> picturesInHeader(kit::TableView *table, const kit::Image &picture)
    {
        QList<kit::ImageView *> found;
        for (kit::ImageView *view : table->tableHeaderView()->findChildren<kit::ImageView *>()) {
            if (!picture.isNull() && view->image().toQImage() == picture.toQImage())
                found << view;
        }
        return found;
    }

    // No label under the view shows a localisation key instead of its text.
    static void expectNoRawKeys(kit::View *view)
    {
        for (kit::Label *label : view->findChildren<kit::Label *>()) {
            for (const char *prefix : { "NSLocalized", "UIAlertView", "UIViewController" })
                EXPECT_FALSE(label->text().contains(QLatin1String(prefix))) << label->text().toStdString();
        }
    }
    // Runs the loop until the server has seen a data request with this body.
    bool waitForTaskBody(const QString &body)
    {
        return UIDriver::runUntil([&] { return taskBodies().contains(body); }, 5000);
    }
    // A picture's PNG bytes, all of one colour.
    static QByteArray pngBytes(int width, int height, const QColor &colour = Qt::darkGreen)
    {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(colour);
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
