/*
 * Decides whether a club is a real one and fills its text fields from a reply. The two are linked:
 * the null test reads `team_id`, which the field table sets, and isRecord() is its opposite, so a
 * club's standing can change while its keys are being read.
 */
#include "league/Team.h"

#include "model/VMFieldTable.h"

// A newly made Team is null, because its `team_id` starts empty, and stops being so once a usable
// id is set.
bool Team::isNull() const
{
    // Any one condition is enough: setNull(false) does not revive a club whose id is empty or
    // "100". The id is compared as exact text, so "0100" is not the null club.
    return m_isNull || team_id.isEmpty() || team_id == QStringLiteral("100");
}

bool Team::setField(const QString &key, const QVariant &value)
{
    // Built once and shared by all clubs. A new reply field needs both a member in the class and a
    // row here. All members listed are texts, so the compiler will not notice two swapped rows,
    // for instance a home kit picture stored under another kit's name.
    static const VMFieldTable<Team> fields {
        { "team_id", &Team::team_id },
        { "team_alias", &Team::team_alias },
        { "team_name", &Team::team_name },
        { "name_full", &Team::name_full },
        { "abbreviation", &Team::abbreviation },
        { "name_small", &Team::name_small },
        { "name_ln", &Team::name_ln },
        { "alias", &Team::alias },
        { "sobriquet", &Team::sobriquet },
        { "team_date", &Team::team_date },
        { "town", &Team::town },
        { "team_coach", &Team::team_coach },
        { "team_history", &Team::team_history },
        { "site_url", &Team::site_url },
        { "news_url", &Team::news_url },
        { "forum_url", &Team::forum_url },
        { "forum_official_url", &Team::forum_official_url },
        { "video_team", &Team::video_team },
        { "email", &Team::email },
        { "phone", &Team::phone },
        { "fax", &Team::fax },
        { "address", &Team::address },
        { "team_hymn", &Team::team_hymn },
        { "hymn_text", &Team::hymn_text },
        { "image_team", &Team::image_team },
        { "image_emblem_full", &Team::image_emblem_full },
        { "stadium_name", &Team::stadium_name },
        { "stadium_capacity", &Team::stadium_capacity },
        { "stadium_notice", &Team::stadium_notice },
        { "stadium_history", &Team::stadium_history },
        { "image_stadium", &Team::image_stadium },
        { "image_stadium_place", &Team::image_stadium_place },
        { "video_stadium", &Team::video_stadium },
        { "image_form_hs", &Team::image_form_hs },
        { "image_form_vs", &Team::image_form_vs },
        { "image_form_h_big", &Team::image_form_h_big },
        { "image_form_v_big", &Team::image_form_v_big },
        { "image_form_r_big", &Team::image_form_r_big },
        { "image_form", &Team::image_form },
        { "image_form_h", &Team::image_form_h },
        { "image_form_v", &Team::image_form_v },
        { "image_form_r", &Team::image_form_r },
        { "image_form_rs", &Team::image_form_rs },
        { "image_emblem", &Team::image_emblem },
        { "image_emblem1", &Team::image_emblem1 },
        { "image_emblem2", &Team::image_emblem2 },
    };
    // The table goes first; a key it does not take is left to the base class.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
