#pragma once
#include <QObject>

namespace kit {

// The one output volume every player of the app follows, 0 to 1.
class SystemVolume : public QObject {
    Q_OBJECT
public:
    static SystemVolume &shared();

    double volume() const { return m_volume; }
    void setVolume(double volume);

Q_SIGNALS:
    void volumeChanged(double volume);

private:
    SystemVolume() = default;
    double m_volume { 1.0 };
};

} // namespace kit
