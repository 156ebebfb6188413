#pragma once
// Draws the settings notice (core/SettingsNotice.h): one line across the
// upper screen, the same in the window and the page, over every game.
#include "app/Batch2D.h"
#include "app/TextRenderer.h"
#include "core/EngineHost.h"
#include "core/SettingsNotice.h"

namespace app {

class SaveNotice {
public:
    SaveNotice(TextRenderer& text, GLuint whiteTexture) : text_(text), white_(whiteTexture) {}

    // Real seconds since the last frame.
    void update(core::EngineHost& engine, float seconds) { notice_.update(engine.settings(), seconds); }
    // Queues the line into a begun batch and flushes it; nothing when none shows.
    void draw(Batch2D& batch);

private:
    TextRenderer& text_;
    GLuint white_;
    core::SettingsNotice notice_;
};

}  // namespace app
