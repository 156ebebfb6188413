#pragma once
// The game in a window: SDL events into the engine's input, real frame time
// into its frames, each frame drawn offscreen and shown letterboxed.
#include <chrono>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/FrameRenderer.h"
#include "app/GlWindow.h"
#include "app/Letterbox.h"
#include "app/ScreenBlit.h"
#include "app/ScreenShake.h"
#include "core/EngineHost.h"

union SDL_Event;

namespace app {

class WindowedApp {
public:
    // The engine must outlive the app.
    WindowedApp(core::EngineHost& engine, const WindowRequest& window);
    // In a window already open, whose context is current.
    WindowedApp(core::EngineHost& engine, std::unique_ptr<GlWindow> window);
    void setQuality(Quality quality) { frame_.setQuality(quality); }

    // Plays until the window closes. Returns the exit code. In the browser the
    // page runs the frames and this never returns: the app must live on the heap.
    int play();
    // Runs `frames` frames of 1/60 s, drawing each, then writes the last
    // picture as a PNG. Returns the exit code.
    int screenshot(int frames, const std::string& file);
    // Plays one frame, logs the time from `launched` to its swap and returns
    // the exit code: the start as a player waits for it.
    int timeFirstFrame(std::chrono::steady_clock::time_point launched);

    // Longer frames are cut short so a stall does not tunnel through physics.
    static constexpr float kMaxFrameTime = 0.1f;
    // A frame never lasts less, so every step is one a script can replay.
    static constexpr float kMinFrameTime = 0.0001f;
    // Frame pace without vsync.
    static constexpr double kFrameBudget = 1.0 / 60;

private:
    // One frame of play: false once the window has closed.
    bool playFrame();
    void handle(const SDL_Event& event);
    void pointerDown(glm::vec2 windowPoint);
    void pointerMove(glm::vec2 windowPoint);
    void pointerUp();
    void key(int keycode, bool shift);
    // Whether the running scene carries a pause menu, which then answers Escape itself.
    bool scenePauses();
    // The player switched away (focus lost, hidden, minimised): the game is told so it can pause.
    void leave();
    void step(float seconds);
    void present(glm::vec2 shake);
    glm::vec2 toViewport(glm::vec2 windowPoint) const;

    core::EngineHost& engine_;
    std::unique_ptr<GlWindow> window_;
    FrameRenderer frame_;
    ScreenBlit blit_;
    ScreenShake shake_;
    Viewport viewport_;
    glm::ivec2 drawable_{0, 0};
    bool vsync_ = false;
    unsigned long long lastFrame_ = 0;  // performance counter at the previous frame
    bool quit_ = false;
    bool pointerDown_ = false;
    bool pressTakenByOverlay_ = false;
    std::optional<long long> finger_;  // the touch that drives the pointer
};

}  // namespace app
