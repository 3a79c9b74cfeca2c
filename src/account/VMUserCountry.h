#pragma once
// One entry of the country list (`getCountry`).
#include "model/VMModelObject.h"

#include <QString>

class VMUserCountry : public VMModelObject {
public:
    QString country_id;
    QString country_name;
    QString country_code;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
