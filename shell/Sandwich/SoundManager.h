#pragma once
// The sandwich puzzle's sound player: prepared audio sources, played by index.
// It survives scene loads; the first instance wins.
#include <vector>

#include "core/Game.h"

namespace Sandwich {

class SoundManager : public core::Component {
public:
    static core::Ref<SoundManager> instance;

    std::vector<core::Ref<core::AudioSource>> audios;

    void onCreated() override;
    // An index outside `audios` plays nothing and ends the calling hook.
    void PlaySound(int soundIndex);

    static void describe(core::TypeBuilder<SoundManager>& t);
};

}  // namespace Sandwich
