#pragma once
// A scene's music: on start its clip becomes the one music voice, fading in
// over the music of the scene before (the same clip just keeps playing).
// The music outlives the player, so it sounds on through the scene change.
#include <memory>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"

namespace core {

class MusicPlayer : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 0.6f;

    void onStarted() override;
    // Volume is a plain field: changes reach the music in the same frame.
    void onLateFrame() override;
    static void describe(TypeBuilder<MusicPlayer>& t);

private:
    float sentVolume_ = 0;
};

// The pause panel's hold: music silent (and stopped where it was) until released.
void holdMusic(bool held);

}  // namespace core
