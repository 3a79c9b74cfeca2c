#pragma once

// One transfer's share of the network-activity count on the shared
// application delegate: begin() counts it up once, end() counts down only
// what begin() counted, and the share ends with its owner.
class NetworkActivity {
public:
    NetworkActivity() = default;
    ~NetworkActivity() { end(); }
    NetworkActivity(const NetworkActivity &) = delete;
    NetworkActivity &operator=(const NetworkActivity &) = delete;

    void begin();
    void end();
    bool isCounted() const { return m_counted; }

private:
    bool m_counted { false };
};
