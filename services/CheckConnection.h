#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class AdsManager;

// Probes whether the internet is reachable by fetching a small plain-text file, remembers the
// outcome and switches the ad manager on once a probe succeeds; it probes again later for as long
// as it exists.
class CheckConnection : public engine::Behaviour {
public:
    // The first probe component.
    inline static engine::Ref<CheckConnection> Instance;

    // Seconds to wait before the next request.
    float Checkinterval = 0.0f;
    // The ad manager component to enable.
    engine::Ref<AdsManager> _manager;
    // Outcome of the last completed probe.
    bool iConnected = false;
    // The address of the connectivity-test file (a setting).
    std::string endpoint;

    // Reads and writes `Checkinterval`.
    float checkintervaltime() const { return Checkinterval; }
    void setCheckintervaltime(float seconds) { Checkinterval = seconds; }

    void Start() override;

private:
    engine::Routine Probe();

    inline static engine::Ref<CheckConnection> instance_;
};
