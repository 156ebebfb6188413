#pragma once
// The stack runner's sound player: one source playing clips by index as
// overlapping one-shots. It lives with its scene.
#include <memory>
#include <vector>

#include "core/Game.h"

namespace SandwichStack {

class AudioManager : public core::Component {
public:
    std::vector<std::shared_ptr<core::AudioClip>> clips;

    void onStarted() override;
    // Before Started there is no source yet, and an index outside `clips`
    // plays nothing: either ends the calling hook.
    void PlaySound(int i, float vol);

    static void describe(core::TypeBuilder<AudioManager>& t);

private:
    core::Ref<core::AudioSource> source;
};

}  // namespace SandwichStack
