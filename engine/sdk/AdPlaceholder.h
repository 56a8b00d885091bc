#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Text;

// The full-screen advertisement the local ad networks show: a panel over everything with the
// network's name, a countdown in real time and a close button. It ends once, either watched to the
// end (the countdown reached zero) or closed early, and then removes itself.
class AdPlaceholder : public Behaviour {
public:
    // How a show ended.
    using Finished = std::function<void(bool watchedToTheEnd)>;

    // Opens a placeholder that runs `seconds` of real time; `finished` runs once when it ends.
    static AdPlaceholder* Open(const std::string& network, const std::string& kind, float seconds, Finished finished);
    // The placeholder on screen now, or null.
    static AdPlaceholder* showing();

    // Seconds left on the countdown.
    float secondsLeft() const { return secondsLeft_; }
    // The countdown label.
    Text* countdown() const { return countdown_.get(); }
    // The close button.
    Button* closeButton() const { return close_.get(); }
    // Ends the show early, as the close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);
    void ShowCountdown();

    float secondsLeft_ = 0.0f;
    Finished finished_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    inline static Ref<AdPlaceholder> showing_;
};

} // namespace engine
