/*
 * Gives each table entry an audio source of its own, so a pitch change on one sound leaves the
 * others alone. Play finds the entry by name; for the rising sound it shares timer and still_pitch
 * with onFrame, which closes the chain once the plays stop.
 */
#include "shell/SoundManager.h"

#include <algorithm>

#include "core/Registration.h"

core::Ref<SoundManager> SoundManager::instance;

void Sounds::describe(core::RecordBuilder<Sounds>& r) {
    r.field("name", &Sounds::name)
        .field("volume", &Sounds::volume)
        .field("clip", &Sounds::clip)
        .field("pitch", &Sounds::pitch);
}

void SoundManager::onCreated() {
    // A later copy destroys its object and returns before it makes any sources; instance keeps
    // pointing at the first.
    if (instance) {
        core::engine().destroy(gameObject());
        return;
    }
    instance = this;
    core::engine().keepAcrossLoads(gameObject());
    for (auto& entry : sounds) {
        auto& source = gameObject().addComponent<core::AudioSource>();
        entry.audio = &source;
        source.clip = entry.clip;
        source.playOnStart = false;
        source.volume = entry.volume;
        source.pitch = entry.pitch;
    }
}

void SoundManager::Play(const std::string& name) {
    auto entry = std::find_if(sounds.begin(), sounds.end(), [&](const Sounds& s) { return s.name == name; });
    if (entry == sounds.end()) return;
    if (name == kRisingSound) {
        if (still_pitch) {
            timer = 0;
            // Steps add up on the source: three close plays sound at 1, 1.01 and 1.02.
            entry->audio->pitch += kPitchStep;
        } else {
            // A new chain starts at 1, whatever pitch the table gives.
            entry->audio->pitch = 1;
            still_pitch = true;
        }
    }
    entry->audio->play();
    if (core::HapticsController::instance) core::HapticsController::instance->lightImpact();
}

void SoundManager::onFrame() {
    if (timer <= kChainSeconds && still_pitch) {
        timer += core::frameTime();
    } else {
        // Zeroed while no chain runs, so the next one gets its full second.
        timer = 0;
        still_pitch = false;
    }
}

void SoundManager::describe(core::TypeBuilder<SoundManager>& t) {
    t.field("sounds", &SoundManager::sounds)
        .field("timer", &SoundManager::timer)
        .field("still_pitch", &SoundManager::still_pitch)
        .op("Play", &SoundManager::Play);
}

SNACKBOX_REGISTER(SoundManager, "SoundManager");
