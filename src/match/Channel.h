#pragma once
// A television channel that carries a match: its name, its key for the
// satellites request, its logo's base address and the satellites that carry it.
#include "match/Satellite.h"
#include "model/VMModelObject.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Channel : public VMModelObject {
public:
    using Satellites = QList<std::shared_ptr<Satellite>>;

    QString channel_name() const { return m_channel_name; }
    QString channel_alias() const { return m_channel_alias; }
    QString channel_image() const { return m_channel_image; }
    // Absent until the first satellite is added.
    const std::optional<Satellites> &satellites() const { return m_satellites; }

    void setChannel_name(const QString &value) { m_channel_name = value; }
    void setChannel_alias(const QString &value) { m_channel_alias = value; }
    void setChannel_image(const QString &value) { m_channel_image = value; }
    void setSatellites(const Satellites &satellites) { m_satellites = satellites; }
    // From a reply list: one satellite per object, in order, up to the first
    // element that is not an object. A value that is no list is refused.
    bool setSatellites(const QVariant &value);

protected:
    bool setField(const QString &key, const QVariant &value) override;

private:
    QString m_channel_name;
    QString m_channel_alias;
    QString m_channel_image;
    std::optional<Satellites> m_satellites;
};
