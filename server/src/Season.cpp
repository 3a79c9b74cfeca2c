/*
 * Loads the JSON data files and builds a whole season in memory: clubs, squads, fixtures,
 * channels, and the recipes for pictures and pages. The constructor does the work in a fixed
 * order, because squads and fixtures read the finished clubs; on bad data it leaves a message in
 * m_error. Generated details come from generators seeded with club, player or match ids, so each
 * record has its own series of draws. Lookups go through hashes that hold list positions.
 * Translations are gathered by localText while loading and applied to finished replies by
 * translated().
 */
#include "Season.h"

#include "SeededRandom.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace {

// kindForNumber and the position table in pickShirts are written for eighteen shirts, so this
// number cannot change without them.
constexpr int squadSize = 18;
constexpr qint64 weekSecs = 7 * 24 * 3600;

// The key serves twice, as the field's name in the club record and as the last part of the
// picture's path.
struct ImageKey
{
    const char *key;
    int width;
    int height;
};

// Every remote picture key of a club record, with the size of its picture.
constexpr ImageKey clubImages[] = {
    {"image_team", 240, 160},       {"image_emblem_full", 128, 128}, {"image_stadium", 240, 160},
    {"image_stadium_place", 240, 160}, {"image_form_hs", 48, 60},    {"image_form_vs", 48, 60},
    {"image_form_h_big", 160, 200}, {"image_form_v_big", 160, 200}, {"image_form_r_big", 160, 200},
    {"image_form", 64, 80},         {"image_form_h", 64, 80},       {"image_form_v", 64, 80},
    {"image_form_r", 64, 80},       {"image_form_rs", 48, 60},      {"image_emblem", 64, 64},
    {"image_emblem1", 64, 64},      {"image_emblem2", 64, 64},
};

// Shirt number to kind: 1 goalkeeper, 2-6 defenders, 7-10 midfielders, 11 a
// forward; the substitutes 12-18 are one goalkeeper, two of each other kind.
int kindForNumber(int number)
{
    // The order of the tests matters: 12 must be caught here as a keeper, and 1 must be gone
    // before the test for numbers up to 6.
    if (number == 1 || number == 12)
        return 1;
    if (number <= 6 || number == 13 || number == 14)
        return 2;
    if (number <= 10 || number == 15 || number == 16)
        return 3;
    // What is left is 11, 17, 18 and every number above 18, such as that of a departed player
    // whose record names no type.
    return 4;
}

// The eighteen shirts a side names: 1 to 18 in the order of their roles
// (keeper, defenders, midfielders, forward; then the bench the same way),
// with the keeper now and then and one to three outfield players swapped
// with a substitute of the same role, so no two matches look alike.
QList<int> pickShirts(SeededRandom &random)
{
    QList<int> shirts;
    for (int number = 1; number <= squadSize; ++number)
        shirts.append(number);
    // Positions 0 and 11 hold shirts 1 and 12, the two keepers.
    if (random.chance(15))
        shirts.swapItemsAt(0, 11);
    // Positions in the list: starters 1-5 defend, 6-9 midfield, 10 up front;
    // the bench has two of each at 12-13, 14-15 and 16-17.
    const struct { int first, last, benchFirst; } roles[] = {{1, 5, 12}, {6, 9, 14}, {10, 10, 16}};
    for (int swaps = random.range(1, 3); swaps > 0; --swaps) {
        const auto &role = roles[random.range(0, 2)];
        // Both ends of a swap belong to one role, so a position in the list keeps its role
        // whatever shirt lands there, and each shirt stays in the list exactly once. For
        // defenders, positions 3 and 13 exchange shirts 4 and 14 if nothing has moved them before.
        shirts.swapItemsAt(random.range(role.first, role.last), role.benchFirst + random.range(0, 1));
    }
    return shirts;
}

// Takes the first letter of up to three words and passes over words that begin with something
// else: "Athletic 1899 Club" gives "AC". A name with no such word gives an empty label.
QString initials(const QString &name)
{
    QString result;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.at(0).isLetter())
            result += word.at(0).toUpper();
        if (result.size() == 3)
            break;
    }
    return result;
}

} // namespace

// Reads every file first and tests m_error once afterwards, which works because readFile returns
// an empty object on failure and keeps the first message.
Season::Season(const Options &options)
    : m_options(options)
{
    m_texts = readFile(QStringLiteral("season.json"));
    const QJsonObject clubs = readFile(QStringLiteral("clubs.json"));
    const QJsonObject players = readFile(QStringLiteral("players.json"));
    const QJsonObject tv = readFile(QStringLiteral("tv.json"));
    m_countries = readFile(QStringLiteral("countries.json")).value(QStringLiteral("countries")).toArray();
    m_languages = readFile(QStringLiteral("languages.json")).value(QStringLiteral("languages")).toArray();
    m_commentsData = readFile(QStringLiteral("comments.json"));
    m_accountsData = readFile(QStringLiteral("accounts.json"));
    if (!m_error.isEmpty())
        return;

    m_league = m_texts.value(QStringLiteral("league")).toString();
    m_weekCount = m_texts.value(QStringLiteral("weekCount")).toInt(44);
    // Keeps the current week inside the season: with 44 weeks, a value of 50 becomes 44 and 0
    // becomes 1.
    m_currentWeek = qBound(1, m_texts.value(QStringLiteral("currentWeek")).toInt(1), m_weekCount);
    for (const QJsonValue &minutes : m_texts.value(QStringLiteral("kickoffMinutes")).toArray())
        m_kickoffMinutes.append(minutes.toInt());
    for (const QJsonValue &value : m_texts.value(QStringLiteral("rescheduled")).toArray()) {
        const QJsonObject match = value.toObject();
        // The slot counts from 0, as in buildFixtures. A later entry for the same week and slot
        // replaces an earlier one.
        m_rescheduled.insert(qMakePair(match.value(QStringLiteral("week")).toInt(), match.value(QStringLiteral("slot")).toInt()),
                             match.value(QStringLiteral("minutes")).toInt());
    }
    const QJsonObject eventNames = m_texts.value(QStringLiteral("eventNames")).toObject();
    for (auto it = eventNames.begin(); it != eventNames.end(); ++it)
        m_eventNames.insert(it.key(), localText(it.value()));

    loadClubs(clubs);
    // The circle method in buildFixtures pairs off all clubs in each round, which needs an even
    // number. With fewer than two there would be no rounds, and the week could not be divided by
    // their count.
    if (m_clubs.size() < 2 || m_clubs.size() % 2 != 0) {
        m_error = QStringLiteral("clubs.json must name an even number of clubs, at least two");
        return;
    }
    // buildFixtures takes the kick-off minutes by slot number, and a round has one slot for each
    // pair of clubs.
    if (m_kickoffMinutes.size() != m_clubs.size() / 2) {
        m_error = QStringLiteral("season.json needs one kick-off slot per pair of clubs");
        return;
    }
    buildSquads(players);
    buildFixtures();

    for (const QJsonValue &value : tv.value(QStringLiteral("channels")).toArray()) {
        QJsonObject channel = value.toObject();
        const QString alias = channel.value(QStringLiteral("channel_alias")).toString();
        const bool logo = channel.value(QStringLiteral("logo")).toBool();
        // The "logo" flag only tells whether to draw a picture. It is taken out so that it does
        // not stay in the channel record; a channel without a logo gets an empty image address.
        channel.remove(QStringLiteral("logo"));
        const QString path = QStringLiteral("/media/channels/") + alias;
        channel.insert(QStringLiteral("channel_image"), logo ? url(path) : QString());
        if (logo)
            addPicture(path, initials(channel.value(QStringLiteral("channel_name")).toString()), QColor(0x22, 0x22, 0x22), Qt::white, 80, 40);
        m_channels.append(channel);
    }
}

// Returns an empty object when the file cannot be read or holds no JSON object. Only the first
// failure is noted, so the message names the earliest file that went wrong.
QJsonObject Season::readFile(const QString &name)
{
    QFile file(m_options.dataDir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("cannot read %1").arg(file.fileName());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject() && m_error.isEmpty())
        m_error = QStringLiteral("%1 is not a JSON object: %2").arg(file.fileName(), parseError.errorString());
    return document.object();
}

// Turns each club entry into a Club record and, on the way, registers the pages and pictures its
// addresses lead to. The record is filled completely before it is appended, since the list takes a
// copy.
void Season::loadClubs(const QJsonObject &data)
{
    static const char *const copied[] = {"team_id", "team_alias", "team_name", "name_full", "abbreviation", "sobriquet",
                                         "team_date", "town", "team_coach", "team_history", "email", "phone", "fax", "address"};
    for (const QJsonValue &value : data.value(QStringLiteral("clubs")).toArray()) {
        const QJsonObject source = value.toObject();
        Club club;
        // The index is the club's position in m_clubs. Squads and fixtures store it and use it to
        // find the club again.
        club.index = int(m_clubs.size());
        club.id = source.value(QStringLiteral("team_id")).toString();
        club.alias = source.value(QStringLiteral("team_alias")).toString();
        const QJsonArray colours = source.value(QStringLiteral("colours")).toArray();
        // An array that is missing or too short yields an undefined value here, so the default
        // colour is used.
        club.primary = QColor(colours.at(0).toString(QStringLiteral("#336699")));
        club.secondary = QColor(colours.at(1).toString(QStringLiteral("#ffffff")));

        QJsonObject &f = club.fields;
        // Each of these values may be a plain text or an object of texts by language; localText
        // keeps the English one in the record and files the others away.
        for (const char *key : copied)
            f.insert(QLatin1String(key), localText(source.value(QLatin1String(key))));
        const QString fullName = source.value(QStringLiteral("name_full")).toString();
        f.insert(QStringLiteral("name_small"), source.value(QStringLiteral("abbreviation")).toString());
        f.insert(QStringLiteral("name_ln"), fullName);
        f.insert(QStringLiteral("alias"), club.alias);

        const QString pages = QStringLiteral("/pages/clubs/") + club.alias + QLatin1Char('/');
        const struct { const char *key; const char *file; QString title; } links[] = {
            {"site_url", "site.html", fullName + QStringLiteral(" - official site")},
            {"news_url", "news.html", fullName + QStringLiteral(" - news")},
            {"forum_url", "forum.html", fullName + QStringLiteral(" - supporters' forum")},
            {"forum_official_url", "forum-official.html", fullName + QStringLiteral(" - official forum")},
            {"video_team", "video.html", fullName + QStringLiteral(" - videos")},
            {"video_stadium", "stadium-video.html", fullName + QStringLiteral(" - stadium tour")},
        };
        // A club without a supporters' forum sends an empty forum_url.
        const bool forum = source.value(QStringLiteral("forum")).toBool(true);
        for (const auto &link : links) {
            // No page is registered either, so the forum path of such a club finds nothing.
            if (!forum && qstrcmp(link.key, "forum_url") == 0) {
                f.insert(QLatin1String(link.key), QString());
                continue;
            }
            const QString path = pages + QLatin1String(link.file);
            f.insert(QLatin1String(link.key), url(path));
            const bool video = QLatin1String(link.key).startsWith(QLatin1String("video"));
            // The title is passed on unescaped because MediaLibrary::page escapes it, while the
            // body must already be HTML. For a club with the alias "lions", the "video_team" page
            // plays /media/video/lions-video_team.mp4, which MediaLibrary answers with the
            // placeholder.
            addPage(path, link.title,
                    video ? QStringLiteral("<video controls src=\"%1\"></video>").arg(url(QStringLiteral("/media/video/") + club.alias + QStringLiteral("-%1.mp4").arg(QLatin1String(link.key))))
                          : QStringLiteral("<p>%1</p>").arg(link.title.toHtmlEscaped()));
        }

        const QJsonObject stadium = source.value(QStringLiteral("stadium")).toObject();
        f.insert(QStringLiteral("stadium_name"), stadium.value(QStringLiteral("name")).toString());
        f.insert(QStringLiteral("stadium_capacity"), stadium.value(QStringLiteral("capacity")).toString());
        f.insert(QStringLiteral("stadium_notice"), localText(stadium.value(QStringLiteral("notice"))));
        f.insert(QStringLiteral("stadium_history"), localText(stadium.value(QStringLiteral("history"))));
        club.latitude = stadium.value(QStringLiteral("latitude")).toDouble();
        club.longitude = stadium.value(QStringLiteral("longitude")).toDouble();

        // A club has an anthem unless its entry says otherwise. Without one, both the address and
        // the words are empty, and the alias stays out of m_anthems.
        const bool anthem = source.value(QStringLiteral("anthem")).toBool(true);
        f.insert(QStringLiteral("team_hymn"), anthem ? url(QStringLiteral("/media/anthems/") + club.alias + QStringLiteral(".wav")) : QString());
        f.insert(QStringLiteral("hymn_text"), anthem ? QStringLiteral("<p>Stand up for %1,<br/>the pride of %2!</p>")
                                                           .arg(fullName.toHtmlEscaped(), f.value(QStringLiteral("town")).toString().toHtmlEscaped())
                                                     : QString());
        if (anthem)
            m_anthems.append(club.alias);

        const QString label = f.value(QStringLiteral("abbreviation")).toString();
        for (const ImageKey &image : clubImages) {
            // The path carries no ending, since MediaLibrary cuts off ".png" and the size suffixes
            // before it looks up the recipe.
            const QString path = QStringLiteral("/media/clubs/") + club.alias + QLatin1Char('/') + QLatin1String(image.key);
            f.insert(QLatin1String(image.key), url(path));
            addPicture(path, label, club.primary, club.secondary, image.width, image.height);
        }

        m_clubById.insert(club.id, club.index);
        m_clubs.append(club);
    }
}

// Gives every club eighteen numbered players plus its extras. Entries from "featured" supply what
// they name, and generated values fill the rest. The clubs must be loaded already.
void Season::buildSquads(const QJsonObject &data)
{
    const QJsonArray firstNames = data.value(QStringLiteral("firstNames")).toArray();
    const QJsonArray lastNames = data.value(QStringLiteral("lastNames")).toArray();
    const QJsonArray nationalities = data.value(QStringLiteral("nationalities")).toArray();
    const QJsonArray positions = data.value(QStringLiteral("positions")).toArray();
    const QJsonValue biography = data.value(QStringLiteral("biography"));
    const QJsonArray featured = data.value(QStringLiteral("featured")).toArray();
    // The name pools are used as divisors below and must not be empty, and the kinds 1 to 4 each
    // need a position entry.
    if (firstNames.isEmpty() || lastNames.isEmpty() || nationalities.isEmpty() || positions.size() != 4) {
        m_error = QStringLiteral("players.json lacks its name pools or its four positions");
        return;
    }

    for (const Club &club : std::as_const(m_clubs)) {
        QList<QJsonObject> extras;
        QHash<int, QJsonObject> byNumber;
        for (const QJsonValue &value : featured) {
            const QJsonObject player = value.toObject();
            if (player.value(QStringLiteral("team_id")).toString() != club.id)
                continue;
            const int number = player.value(QStringLiteral("number")).toString().toInt();
            // Featured players with a shirt from 1 to 18 take that place in the squad, a later one
            // replacing an earlier one with the same number. Others, including those with no
            // readable number, go to the extras.
            if (number >= 1 && number <= squadSize)
                byNumber.insert(number, player);
            else
                extras.append(player);
        }
        // This must come before the sources are gathered, as it adds entries to both collections.
        addTransfers(club, byNumber, extras);
        QList<QJsonObject> sources;
        // A number nobody claimed gives an empty object, from which a wholly generated player is
        // made.
        for (int number = 1; number <= squadSize; ++number)
            sources.append(byNumber.value(number));
        sources.append(extras);

        for (int i = 0; i < sources.size(); ++i) {
            const QJsonObject source = sources.at(i);
            // Pool positions for the numbered squad, and apart from them for
            // the players who have left.
            const int k = i < squadSize ? club.index * squadSize + i : 1000 + club.index * 7 + i;
            // The seed holds the club id and the place in the list, so one player's draws do not
            // depend on how many were made for another.
            SeededRandom random(QStringLiteral("player-%1-%2").arg(club.id).arg(i));
            const int number = i < squadSize ? i + 1 : source.value(QStringLiteral("number")).toString().toInt();

            SquadPlayer player;
            player.clubIndex = club.index;
            // Club 7 numbers its players from 701 on. Ids stay distinct as long as club ids are
            // distinct numbers and no club has more than a hundred players.
            player.id = QString::number(club.id.toInt() * 100 + i + 1);
            player.number = QString::number(number);
            // The default applies only when the type is not a JSON string. The result is then
            // forced into 1 to 4, because it picks the position entry below: "7" becomes 4, and a
            // text that is no number becomes 1.
            player.kind = qBound(1, source.value(QStringLiteral("type")).toString(QString::number(kindForNumber(number))).toInt(), 4);
            const QString transfer = source.value(QStringLiteral("transfer")).toString(QStringLiteral("0"));
            player.transferType = transfer.toInt();
            const QJsonObject position = positions.at(player.kind - 1).toObject();
            // The two pools are walked at different steps so that first and last names pair up
            // differently. For the third club's fourth shirt k is 39: with 20 first and 30 last
            // names that takes positions 19 and 27.
            const QString name = source.value(QStringLiteral("name")).toString(
                firstNames.at(k % firstNames.size()).toString() + QLatin1Char(' ') + lastNames.at((k * 13) % lastNames.size()).toString());

            QJsonObject &f = player.fields;
            f.insert(QStringLiteral("team_id"), club.id);
            f.insert(QStringLiteral("team_alias"), club.alias);
            f.insert(QStringLiteral("team_name"), club.fields.value(QStringLiteral("team_name")));
            f.insert(QStringLiteral("player_id"), player.id);
            f.insert(QStringLiteral("player_id_pl"), player.id);
            f.insert(QStringLiteral("alias"), name.toLower().remove(QLatin1Char(' ')));
            f.insert(QStringLiteral("name"), name);
            f.insert(QStringLiteral("name_ln"), name);
            f.insert(QStringLiteral("number"), player.number);
            f.insert(QStringLiteral("type"), position.value(QStringLiteral("type")).toString());
            f.insert(QStringLiteral("position"), position.value(QStringLiteral("position")).toString());
            f.insert(QStringLiteral("type_name"), localText(position.value(QStringLiteral("type_name"))));
            f.insert(QStringLiteral("sobriquet"), source.value(QStringLiteral("sobriquet")).toString());
            f.insert(QStringLiteral("sobriquet_ln"), source.value(QStringLiteral("sobriquet")).toString());
            const QString photo = QStringLiteral("/media/players/%1/photo").arg(player.id);
            f.insert(QStringLiteral("foto"), url(photo));
            f.insert(QStringLiteral("foto_big"), url(photo + QStringLiteral("_big")));
            f.insert(QStringLiteral("video"), QString());
            f.insert(QStringLiteral("transfer"), transfer);
            f.insert(QStringLiteral("transfer_date"), source.value(QStringLiteral("transfer_date")).toString());
            // Players get the club's colours the other way round from the club pictures, with the
            // secondary colour as the background.
            addPicture(photo, initials(name), club.secondary, club.primary, 120, 150);
            addPicture(photo + QStringLiteral("_big"), initials(name), club.secondary, club.primary, 240, 300);

            // The defaults below are worked out even when the source has its own value. A featured
            // player's birthday therefore uses up the same draws as a generated one, and adding it
            // does not change the height or weight that follow.
            const int year = random.range(1990, 2006);
            QJsonObject &b = player.biography;
            // Days stop at 28 so that the date exists in every month. Month and day are padded to
            // two digits, as in 2001-03-07.
            b.insert(QStringLiteral("birthday"), source.value(QStringLiteral("birthday")).toString(
                QStringLiteral("%1-%2-%3").arg(year).arg(random.range(1, 12), 2, 10, QLatin1Char('0')).arg(random.range(1, 28), 2, 10, QLatin1Char('0'))));
            b.insert(QStringLiteral("height"), source.value(QStringLiteral("height")).toString(QString::number(random.range(170, 196))));
            b.insert(QStringLiteral("weight"), source.value(QStringLiteral("weight")).toString(QString::number(random.range(64, 92))));
            // Seven in ten players get the first nationality in the list; the rest draw from the
            // others.
            b.insert(QStringLiteral("nationality"), source.value(QStringLiteral("nationality")).toString(
                nationalities.at(random.chance(70) ? 0 : random.range(1, int(nationalities.size()) - 1)).toString()));
            const int joined = random.range(2015, 2025);
            b.insert(QStringLiteral("notice"), source.contains(QStringLiteral("notice"))
                                                   ? localText(source.value(QStringLiteral("notice")))
                                                   : localText(biography, [&](const QString &format) {
                                                         // Markers 1 and 2 are the player's name and the
                                                         // club's full name, 3 the year of joining and 4 the
                                                         // shirt number. Each later arg() fills the lowest
                                                         // marker still left, so the text in every language
                                                         // needs all four.
                                                         return format.arg(name, club.fields.value(QStringLiteral("name_full")).toString()).arg(joined).arg(number);
                                                     }));

            // The position is noted before the append, while the list's size is still the index
            // the new player will get.
            m_playerById.insert(player.id, int(m_players.size()));
            m_players.append(player);
        }
    }
}

void Season::buildFixtures()
{
    // A round robin by the circle method: the first club stays put, the others
    // turn. The first pass of rounds is played again with home and away
    // swapped, and the whole double round robin twice, which gives 44 weeks
    // for twelve clubs.
    const int n = int(m_clubs.size());
    QList<QList<QPair<int, int>>> rounds;
    QList<int> circle;
    for (int i = 0; i < n; ++i)
        circle.append(i);
    for (int r = 0; r < n - 1; ++r) {
        QList<QPair<int, int>> pairs;
        for (int i = 0; i < n / 2; ++i) {
            const int a = circle.at(i);
            const int b = circle.at(n - 1 - i);
            // The home side alternates by round and pair. With four clubs the first round is 0-3
            // and 2-1, the second 2-0 and 3-1, the third 0-1 and 3-2, so each pair meets once.
            pairs.append((r + i) % 2 == 0 ? qMakePair(a, b) : qMakePair(b, a));
        }
        rounds.append(pairs);
        // The last club moves to place 1, behind the fixed first one: 0 1 2 3 becomes 0 3 1 2.
        circle.insert(1, circle.takeLast());
    }

    const QJsonArray referees = m_texts.value(QStringLiteral("referees")).toArray();
    for (int week = 1; week <= m_weekCount; ++week) {
        // Twelve clubs give eleven rounds, so week 12 is round 0 again with home and away swapped,
        // and week 23 is round 0 as first played.
        const int r = (week - 1) % int(rounds.size());
        const bool swapped = ((week - 1) / int(rounds.size())) % 2 == 1;
        // The anchor time belongs to the current week; other weeks lie whole weeks before or after
        // it.
        const qint64 weekAnchor = m_options.anchorSecs + qint64(week - m_currentWeek) * weekSecs;
        for (int slot = 0; slot < rounds.at(r).size(); ++slot) {
            const QPair<int, int> pair = rounds.at(r).at(slot);
            Fixture fixture;
            fixture.index = int(m_fixtures.size());
            fixture.week = week;
            fixture.slot = slot;
            // Week 12, slot 0 becomes "11201". The last two digits hold the slot plus one, which
            // keeps ids distinct for up to 99 matches a week.
            fixture.id = QString::number(10000 + week * 100 + slot + 1);
            fixture.home = swapped ? pair.second : pair.first;
            fixture.away = swapped ? pair.first : pair.second;
            fixture.kickoff = weekAnchor + qint64(m_kickoffMinutes.at(slot)) * 60;
            // A few matches of a past week were put off and are played
            // around the clock's start, so that week shows every state too.
            const auto rescheduled = m_rescheduled.constFind(qMakePair(week, slot));
            // The new time counts from the anchor itself, not from the match's own week, and
            // negative minutes put the kick-off before it. The match keeps its week, slot and id.
            if (rescheduled != m_rescheduled.cend())
                fixture.kickoff = m_options.anchorSecs + qint64(*rescheduled) * 60;
            SeededRandom random(QStringLiteral("fixture-") + fixture.id);
            fixture.referee = referees.isEmpty() ? QString() : referees.at(random.range(0, int(referees.size()) - 1)).toString();
            const int capacity = m_clubs.at(fixture.home).fields.value(QStringLiteral("stadium_capacity")).toString().toInt();
            // Multiplying before dividing keeps the whole-number result from dropping to 0: 20000
            // seats at 73 percent give 14600.
            fixture.audience = capacity * random.range(55, 100) / 100;
            fixture.hasPreview = !random.chance(25);
            // Line-ups have a generator of their own, so a change to the draws above leaves them
            // alone. Both sides draw from it in turn, so the order of the next two lines decides
            // which side gets which shirts.
            SeededRandom shirts(QStringLiteral("line-up-") + fixture.id);
            fixture.shirts[0] = pickShirts(shirts);
            fixture.shirts[1] = pickShirts(shirts);
            m_fixtureById.insert(fixture.id, fixture.index);
            m_fixtures.append(fixture);
        }
    }
}

void Season::addTransfers(const Club &club, QHash<int, QJsonObject> &byNumber, QList<QJsonObject> &extras) const
{
    // Two signings or loans among the numbered squad and two players who
    // left in the summer window; now and then a date is missing or is no
    // number at all, which the app must show as empty.
    SeededRandom random(QStringLiteral("transfers-") + club.id);
    const qint64 windowOpens = QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const auto date = [&](int which) {
        // The faulty dates follow from the club's index and the transfer's number, not from
        // chance. The club at index 9 has "end of August" for its transfer 2, as 11 divides by 11;
        // a sum of 0 meets both tests and gives the empty text.
        if ((club.index + which) % 9 == 0)
            return QString();
        if ((club.index + which) % 11 == 0)
            return QStringLiteral("end of August");
        // Days 0 to 91 run from 1 June to 31 August, at a full hour between 9 and 18 UTC.
        return QString::number(windowOpens + qint64(random.range(0, 91)) * 24 * 3600 + random.range(9, 18) * 3600);
    };
    // Numbers already held by a featured player are passed over. The limit of twenty tries ends
    // the loop when nearly all are taken, in which case the club gets fewer than two signings.
    // Shirt 1 is never drawn.
    for (int which = 0, tries = 0; which < 2 && tries < 20; ++tries) {
        const int number = random.range(2, squadSize);
        if (byNumber.contains(number))
            continue;
        // The entry has no name or number, so buildSquads generates the name and takes the number
        // from the place in the squad.
        byNumber.insert(number, QJsonObject{{QStringLiteral("team_id"), club.id},
                                            {QStringLiteral("transfer"), random.chance(60) ? QStringLiteral("2") : QStringLiteral("1")},
                                            {QStringLiteral("transfer_date"), date(which)}});
        ++which;
    }
    QList<int> taken;
    for (const QJsonObject &extra : std::as_const(extras))
        taken.append(extra.value(QStringLiteral("number")).toString().toInt());
    // The count goes on from 2 so that date() treats these transfers apart from the signings.
    // Numbers start between 19 and 23, above the squad's own, and step over those held by featured
    // extras.
    for (int which = 2, number = 19 + random.range(0, 4); which < 4; ++which, number += 1 + random.range(0, 5)) {
        while (taken.contains(number))
            ++number;
        taken.append(number);
        extras.append(QJsonObject{{QStringLiteral("team_id"), club.id},
                                  {QStringLiteral("number"), QString::number(number)},
                                  {QStringLiteral("type"), QString::number(random.range(2, 4))},
                                  {QStringLiteral("transfer"), QStringLiteral("-1")},
                                  {QStringLiteral("transfer_date"), date(which)}});
    }
}

// Returns the English text and files every other language under it in m_translations. Two entries
// with the same English text therefore share one translation, and the later one wins. A plain
// string is returned with no translation, and an object without English text gives an empty string
// and files nothing.
QString Season::localText(const QJsonValue &value, const std::function<QString(const QString &)> &fill)
{
    const auto filled = [&](const QString &text) { return fill ? fill(text) : text; };
    if (!value.isObject())
        return filled(value.toString());
    const QJsonObject texts = value.toObject();
    // The key is the English text after filling, since that is what appears in a reply and what
    // translated() will look for.
    const QString english = filled(texts.value(QStringLiteral("en")).toString());
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it.key() != QLatin1String("en") && !english.isEmpty())
            m_translations[it.key()].insert(english, filled(it.value().toString()));
    }
    return english;
}

namespace {

// Walks arrays and objects to any depth and replaces a string only when the whole of it is a known
// English text. Keys, numbers and strings with no translation stay as they are, and so does a
// sentence that merely contains a known text.
QJsonValue translatedValue(const QJsonValue &value, const QHash<QString, QString> &texts)
{
    if (value.isString())
        return texts.value(value.toString(), value.toString());
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = translatedValue(array.at(i), texts);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = translatedValue(*it, texts);
        return object;
    }
    return value;
}

} // namespace

// A language with no gathered texts gets the reply back unchanged. That includes "en", which
// localText never files.
QJsonObject Season::translated(const QJsonObject &reply, const QString &lang) const
{
    const auto texts = m_translations.constFind(lang);
    if (texts == m_translations.cend())
        return reply;
    return translatedValue(reply, *texts).toObject();
}

// The path must come without an ending or size suffix. Adding the same path again replaces the
// earlier recipe.
void Season::addPicture(const QString &path, const QString &label, const QColor &background, const QColor &foreground, int width, int height)
{
    m_pictures.insert(path, PictureRecipe{label, background, foreground, width, height});
}

// The title is plain text and the body finished HTML, as MediaLibrary::page escapes only the
// title.
void Season::addPage(const QString &path, const QString &title, const QString &bodyHtml)
{
    m_pages.insert(path, PageRecipe{title, bodyHtml});
}

// Gives null for an unknown id. The pointer leads into m_clubs and holds only while that list is
// not changed; the lists are filled during construction.
const Club *Season::club(const QString &teamId) const
{
    const auto it = m_clubById.constFind(teamId);
    return it == m_clubById.cend() ? nullptr : &m_clubs.at(*it);
}

const SquadPlayer *Season::player(const QString &playerId) const
{
    const auto it = m_playerById.constFind(playerId);
    return it == m_playerById.cend() ? nullptr : &m_players.at(*it);
}

// Lists the players still at the club first and those who left, with a negative transfer type,
// after them. Within each group they keep the order in which buildSquads made them.
QList<const SquadPlayer *> Season::squad(int clubIndex) const
{
    QList<const SquadPlayer *> current;
    QList<const SquadPlayer *> gone;
    for (const SquadPlayer &player : m_players) {
        if (player.clubIndex == clubIndex)
            (player.transferType < 0 ? gone : current).append(&player);
    }
    return current + gone;
}

// Players who have left are passed over, so that a number they once wore does not lead to them.
// Gives null when nobody at the club has the number.
const SquadPlayer *Season::playerByNumber(int clubIndex, int number) const
{
    const QString text = QString::number(number);
    for (const SquadPlayer &player : m_players) {
        if (player.clubIndex == clubIndex && player.number == text && player.transferType >= 0)
            return &player;
    }
    return nullptr;
}

const Fixture *Season::fixture(const QString &matchId) const
{
    const auto it = m_fixtureById.constFind(matchId);
    return it == m_fixtureById.cend() ? nullptr : &m_fixtures.at(*it);
}

QList<const Fixture *> Season::week(int week) const
{
    QList<const Fixture *> result;
    for (const Fixture &fixture : m_fixtures) {
        if (fixture.week == week)
            result.append(&fixture);
    }
    // In the order of play, which a rescheduled match changes.
    std::stable_sort(result.begin(), result.end(), [](const Fixture *a, const Fixture *b) { return a->kickoff < b->kickoff; });
    return result;
}

// The matches come by week and slot as they were built. Unlike in week(), a rescheduled match
// keeps its original place.
QList<const Fixture *> Season::clubFixtures(int clubIndex) const
{
    QList<const Fixture *> result;
    for (const Fixture &fixture : m_fixtures) {
        if (fixture.home == clubIndex || fixture.away == clubIndex)
            result.append(&fixture);
    }
    return result;
}

QJsonObject Season::country(const QString &countryId) const
{
    for (const QJsonValue &value : m_countries) {
        if (value.toObject().value(QStringLiteral("country_id")).toString() == countryId)
            return value.toObject();
    }
    return {};
}

// Looks for the exact path only; the "@2x" and "-icon" variants must be reduced to it beforehand,
// as MediaLibrary::picture does.
const PictureRecipe *Season::picture(const QString &path) const
{
    const auto it = m_pictures.constFind(path);
    return it == m_pictures.cend() ? nullptr : &*it;
}

const PageRecipe *Season::page(const QString &path) const
{
    const auto it = m_pages.constFind(path);
    return it == m_pages.cend() ? nullptr : &*it;
}

// Fills the text stored under a group and an alias, with "%1" for the player and "%2" for the
// club. Callers may put other names in these places, as MatchFeed does with the referee and the
// stadium. A missing group or alias gives an empty text.
QString Season::eventText(const QString &group, const QString &alias, const QString &player, const QString &club) const
{
    const QString format = m_texts.value(group).toObject().value(alias).toString();
    if (format.isEmpty())
        return {};
    // arg() would read a "%1" inside a player's name as a further marker.
    QString text = format;
    // Both markers become control characters before any name goes in. A player called "A%2" thus
    // keeps that name, as no later step looks for "%2".
    text.replace(QStringLiteral("%1"), QStringLiteral("\x01")).replace(QStringLiteral("%2"), QStringLiteral("\x02"));
    return text.replace(QChar(1), player).replace(QChar(2), club);
}
