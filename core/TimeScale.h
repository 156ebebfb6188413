#pragma once
// The game's time scale as the product of independent holds, one per reason,
// so a reason that stops or slows time gives back only its own share: the
// pause ending under a showing advert leaves the game frozen until the
// advert ends, and the advert ending under the pause panel does not start
// the game behind it.
#include <array>
#include <cstddef>

namespace core {

enum class TimeHold {
    Advert,  // a full-screen advert showing; outlives a scene change
    Pause,   // the pause panel
    Game,    // the running game's own slow motion or stop
};

class TimeScale {
public:
    // A negative or not-a-number factor holds at 0.
    void hold(TimeHold reason, float factor);
    void release(TimeHold reason) { hold(reason, 1); }
    float effective() const { return effective_; }
    // The scene went: its holds (the pause, the game's) go with it.
    void sceneChanged();

private:
    static constexpr std::size_t index(TimeHold r) { return static_cast<std::size_t>(r); }
    std::array<float, 3> factors_{1, 1, 1};
    float effective_ = 1;
};

}  // namespace core
