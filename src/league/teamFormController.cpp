/*
 * Shows a club's kits in a header and offers the large pictures in rows. The header is built each
 * time the table asks for its section count, so a reload after a size change also fits it to the
 * new width. Each kit picture has its own loader, which reports back with the image view as its
 * key, and the picture is set if that view still belongs to the current header.
 */
#include "league/teamFormController.h"

#include "league/Team.h"
#include "league/cardHeader.h"
#include "media/image.h"
#include "ui/DeviceDetection.h"
#include "ui/ImageScaling.h"
#include "ui/dataSourceImageLoader.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>

namespace {

// The order must match the Row enum and bigPictures in didSelectRowAtIndexPath, since the row
// number indexes both arrays. The number of entries is also the row count.
const char *const rowKeys[] = { "NSLocalizedStringHomeForm", "NSLocalizedStringGuestForm", "NSLocalizedStringAdditionalForm" };

// Reads back the view pointer that loadKit packed as a QObject. A key of another kind gives null,
// which matches no kit view.
QObject *keyView(const QVariant &keyObject)
{
    return keyObject.value<QObject *>();
}

} // namespace

// A null club is logged and accepted; makeHeader and didSelectRowAtIndexPath therefore check
// m_team themselves.
teamFormController::teamFormController(const std::shared_ptr<Team> &team)
    : kit::TableViewController(kit::TableView::Style::Grouped), m_team(team)
{
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringTeamForm")));
    if (!m_team)
        kit::log("%s error: no club to show", "initWithTeam:");
}

teamFormController::~teamFormController()
{
    for (const std::shared_ptr<dataSourceImageLoader> &loader : m_imageLoaders) {
        // The delegate is cleared before the stop, so a loader has no way to report to a screen
        // that is being destroyed.
        loader->setDelegate(nullptr);
        loader->stop();
    }
    m_imageLoaders.clear();
    m_team.reset();
}

void teamFormController::viewDidLoad()
{
    tableView()->setBackgroundColor(cardHeader::tableBackgroundColor());
}

int teamFormController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    m_sizeWatch.builtFor(view()->bounds().size());
    tableView->setTableHeaderView(makeHeader());
    return 1;
}

kit::View *teamFormController::makeHeader()
{
    const bool pad = DeviceDetection::isPad();
    const double width = view()->bounds().width();
    // On a phone 320 points wide the left frame covers x 8 to 68 and the right one starts at 320 -
    // 60 - 8 = 252. On a tablet each frame is centred on a quarter of the width: at 768 points the
    // left one covers 142 to 242.
    const QRectF leftFrame = pad ? QRectF(width / 4 - 50, 8, 100, 100) : QRectF(8, 8, 60, 60);
    // The kit lies in the middle of its frame: on the tablet 11 points in from the sides, (100 -
    // 78) / 2, and 5 from the top, (100 - 90) / 2.
    const QRectF homeKit = pad ? QRectF(width / 4 - 39, 13, 78, 90) : QRectF(18, 16, 39, 45);
    // The right side mirrors the left.
    const QRectF rightFrame(width - leftFrame.width() - leftFrame.x(), leftFrame.y(), leftFrame.width(), leftFrame.height());
    const QRectF awayKit(width - homeKit.width() - homeKit.x(), homeKit.y(), homeKit.width(), homeKit.height());

    // The frame has the same margin above and below, 8 + 60 + 8 = 76 points on the phone and 116
    // on the tablet, and the shading band's height is added under it.
    auto *header = new kit::View(QRectF(0, 0, width, 2 * leftFrame.y() + leftFrame.height() + cardHeader::shadingImage().size().height()));
    header->setBackgroundColor(kit::Color::whiteColor());

    const kit::Image framePicture =
        kit::Image::named(QStringLiteral("images.bundle/image-frame%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina()));
    for (const QRectF &frame : { leftFrame, rightFrame }) {
        auto *frameView = new kit::ImageView(frame);
        frameView->setImage(framePicture);
        header->addSubview(frameView);
    }
    // Without a club the header is still built, from a Team with default fields.
    const Team empty;
    const Team &team = m_team ? *m_team : empty;
    // The views are in place before their loaders start: a picture from the
    // cache arrives during the call.
    m_homeKit = new kit::ImageView(homeKit);
    header->addSubview(m_homeKit);
    m_awayKit = new kit::ImageView(awayKit);
    header->addSubview(m_awayKit);
    loadKit(team.image_form_hs, m_homeKit);
    loadKit(team.image_form_vs, m_awayKit);

    const kit::Font font = kit::Font::boldSystemFont(pad ? 24 : 18);
    // The name gets the space between the frames, 252 - 68 = 184 points on a 320-point phone, and
    // is centred on their height as a single line.
    const double gap = rightFrame.x() - leftFrame.x() - leftFrame.width();
    kit::Label *name = cardHeader::label(
        QRectF(leftFrame.right(), leftFrame.y() + (leftFrame.height() - font.lineHeight()) / 2, gap, font.lineHeight()), font, team.name_full, 1);
    name->setTextAlignment(kit::TextAlignment::Center);
    header->addSubview(name);

    cardHeader::addShading(header);
    return header;
}

void teamFormController::loadKit(const QString &base, kit::ImageView *kitView)
{
    auto loader = std::make_shared<dataSourceImageLoader>(this);
    // The list keeps the loader alive after this method returns, and the destructor goes through
    // it to detach and stop the loaders.
    m_imageLoaders.append(loader);
    loader->loadImage(base, QVariant::fromValue(static_cast<QObject *>(kitView)));
}

void teamFormController::dataSourceLoaderDidLoadImage(const kit::Image &picture, const QVariant &keyObject)
{
    // Only the kit views of the header on screen take pictures; an older
    // header's views are gone.
    QObject *key = keyView(keyObject);
    // Both members are QPointers, so a view that has been destroyed reads as null and is passed
    // over.
    for (kit::ImageView *kitView : { m_homeKit.data(), m_awayKit.data() }) {
        if (kitView && kitView == key) {
            kitView->setImage(ImageScaling::scaleImage(picture, kitView->frame().size()));
            return;
        }
    }
}

void teamFormController::dataSourceLoaderLoadingFail(const QVariant &)
{
    // The frame stays without a kit.
}

int teamFormController::numberOfRowsInSection(kit::TableView *, int)
{
    return int(std::size(rowKeys));
}

kit::TableViewCell *teamFormController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(kit::Strings::localized(QString::fromLatin1(rowKeys[indexPath.row])));
    return cell;
}

void teamFormController::didSelectRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    // The club has to be checked before the next statement takes the addresses of its fields.
    if (!m_team || !navigationController())
        return;
    const QString *const bigPictures[] = { &m_team->image_form_h_big, &m_team->image_form_v_big, &m_team->image_form_r_big };
    navigationController()->pushViewController(kit::ViewController::create<image>(*bigPictures[indexPath.row]), true);
}

bool teamFormController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamFormController::viewDidLayoutSubviews()
{
    // A reload asks for the section count again, and that is where the header is rebuilt.
    m_sizeWatch.reloadIfResized(tableView());
}
