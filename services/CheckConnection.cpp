/*
 * Repeats a web request through a chain of coroutines: a run of Probe waits, fetches the endpoint,
 * records the outcome and, after a success or a connection or protocol error, starts its
 * successor. A success also enables the ad manager, while a failure clears the flag and leaves the
 * manager as it was.
 */
#include "services/CheckConnection.h"

#include "engine/platform/WebRequest.h"
#include "engine/time/Time.h"
#include "services/AdsManager.h"

#include <memory>

namespace {

// A repeated probe waits the game time at the end of the previous one plus this.
constexpr float kProbeSpacing = 20.0f;

} // namespace

void CheckConnection::Start() {
    if (!Instance) {
        Instance = this;
        instance_ = this;
    }
    Checkinterval = 0.0f;
    StartCoroutine(Probe());
}

engine::Routine CheckConnection::Probe() {
    co_await engine::Wait(Checkinterval);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(endpoint);
    co_await request;
    switch (request->result()) {
    case engine::WebRequest::Result::Success:
        iConnected = true;
        if (AdsManager* manager = _manager.get()) {
            manager->SetEnabled(true);
        }
        // A probe that ends at game time 5 sets a wait of 25 seconds, so the next request goes out
        // near 30.
        Checkinterval = engine::Time::time() + kProbeSpacing;
        StartCoroutine(Probe());
        break;
    case engine::WebRequest::Result::ConnectionError:
    case engine::WebRequest::Result::ProtocolError:
        iConnected = false;
        Checkinterval = engine::Time::time() + kProbeSpacing;
        StartCoroutine(Probe());
        break;
    default:
        // Anything else stops probing.
        break;
    }
}
