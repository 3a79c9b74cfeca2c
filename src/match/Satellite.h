/*
 * Holds a satellite's reception values as plain texts, filled from a reply through setField or one
 * at a time by the setters, neither of which checks the other's work.
 */
#pragma once
// One satellite that carries a television channel, with its reception
// settings, shown as the reply gives them.
#include "model/VMModelObject.h"

#include <QString>

class Satellite : public VMModelObject {
public:
    QString satellite() const { return m_satellite; }
    QString position() const { return m_position; }
    QString frequency() const { return m_frequency; }
    QString symbol() const { return m_symbol; }
    QString encryption() const { return m_encryption; }

    void setSatellite(const QString &value) { m_satellite = value; }
    void setPosition(const QString &value) { m_position = value; }
    void setFrequency(const QString &value) { m_frequency = value; }
    void setSymbol(const QString &value) { m_symbol = value; }
    void setEncryption(const QString &value) { m_encryption = value; }

protected:
    // Returns whether the key was taken, here or by the base class.
    bool setField(const QString &key, const QVariant &value) override;

private:
    // Kept as text, so no number format is imposed; a value that was not set stays empty.
    QString m_satellite;
    QString m_position;
    QString m_frequency;
    QString m_symbol;
    QString m_encryption;
};
