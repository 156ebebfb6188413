#include "app/WindowedApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/AdLayout.h"
#include "app/GlState.h"
#include "app/OffscreenRenderer.h"
#include "app/OpenAlAudio.h"
#include "app/PngFile.h"
#include "app/Platform.h"
#include "app/StartOptions.h"
#include "harness/Bootstrap.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "harness/ScenarioRunner.h"
#include "harness/ScenarioRecorder.h"
#include "core/UIRect.h"

namespace app {

namespace {

constexpr double kPlayerAdPacing = 60;

// Key names as the engine's input knows them.
const char* keyName(SDL_Keycode key) {
    static const std::map<SDL_Keycode, const char*> named{
        {SDLK_ESCAPE, "escape"},   {SDLK_SPACE, "space"}, {SDLK_RETURN, "return"},
        {SDLK_KP_ENTER, "return"}, {SDLK_LEFT, "left"},   {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},           {SDLK_DOWN, "down"},   {SDLK_TAB, "tab"}};
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    if (key >= SDLK_a && key <= SDLK_z) return letters[key - SDLK_a];
    auto it = named.find(key);
    return it == named.end() ? nullptr : it->second;
}

}  // namespace

WindowedApp::WindowedApp(core::EngineHost& engine, const WindowRequest& window)
    : WindowedApp(engine, std::make_unique<GlWindow>(window)) {}

WindowedApp::WindowedApp(core::EngineHost& engine, std::unique_ptr<GlWindow> window)
    : engine_(engine), window_(std::move(window)), shake_(engine) {
    // Vsync where the driver offers it; without it play() paces the frames itself.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
}

glm::vec2 WindowedApp::toViewport(glm::vec2 windowPoint) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->handle(), &w, &h);
    return windowToViewport(windowPoint, {w, h}, drawable_, viewport_);
}

void WindowedApp::pointerDown(glm::vec2 windowPoint) {
    glm::vec2 at = toViewport(windowPoint);
    if (at.x < 0 || at.y < 0 || at.x > float(viewport_.width) || at.y > float(viewport_.height)) return;  // on a bar
    pointerDown_ = true;
    pressTakenByOverlay_ = pressAdvert(engine_, at);
    if (!pressTakenByOverlay_) engine_.feedInput().pressPointer(at);
}

void WindowedApp::pointerMove(glm::vec2 windowPoint) {
    if (!pointerDown_ || pressTakenByOverlay_) return;
    glm::vec2 at = glm::clamp(toViewport(windowPoint), glm::vec2(0), glm::vec2(viewport_.width, viewport_.height));
    engine_.feedInput().movePointer(at);
}

void WindowedApp::pointerUp() {
    if (!pointerDown_) return;
    pointerDown_ = false;
    if (!pressTakenByOverlay_) engine_.feedInput().releasePointer();
    pressTakenByOverlay_ = false;
}

void WindowedApp::leave() {
    // A finger or button held as the player left will not be seen going up.
    pointerUp();
    finger_.reset();
    engine_.feedInput().loseFocus();
}

bool WindowedApp::scenePauses() {
    const core::TypeInfo* pauseMenu = core::Registry::instance().find("PauseMenu");
    return pauseMenu && engine_.findFirst(*pauseMenu);
}

void WindowedApp::key(int keycode, bool shift) {
    const char* name = keyName(keycode);
    if (!name) return;
    // Shift+Tab steps the UI's focus backwards: a key of its own to the engine.
    engine_.feedInput().holdKey(keycode == SDLK_TAB && shift ? "shift+tab" : name);
    // A game scene's pause menu takes Escape as its Home, the game's own way
    // home; a scene without one goes straight to the launcher.
    if (keycode == SDLK_ESCAPE && !scenePauses()) engine_.scenes().loadBuildIndex(0);
}

void WindowedApp::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                leave();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) key(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        case SDL_KEYUP:
            if (const char* name = keyName(e.key.keysym.sym)) {
                engine_.feedInput().releaseKey(name);
                if (e.key.keysym.sym == SDLK_TAB) engine_.feedInput().releaseKey("shift+tab");
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerDown({e.button.x, e.button.y});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) pointerMove({e.motion.x, e.motion.y});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointerUp();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_->handle(), &w, &h);
            glm::vec2 at{e.tfinger.x * float(w), e.tfinger.y * float(h)};
            if (e.type == SDL_FINGERDOWN && !finger_) {
                finger_ = e.tfinger.fingerId;
                pointerDown(at);
            } else if (finger_ && *finger_ == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) {
                    pointerMove(at);
                } else if (e.type == SDL_FINGERUP) {
                    pointerMove(at);
                    pointerUp();
                    finger_.reset();
                }
            }
            break;
        }
        default: break;
    }
}

void WindowedApp::step(float seconds) {
    window_->drawableSize(drawable_.x, drawable_.y);
    viewport_ = letterbox(drawable_.x, drawable_.y);
    engine_.feedInput().setScreenSize({float(viewport_.width), float(viewport_.height)});
    frame_.overlay().update(engine_, seconds);
    frame_.saveNotice().update(engine_, seconds);
    engine_.runFrame(seconds);
    frame_.render(engine_, viewport_.width, viewport_.height);
}

void WindowedApp::present(glm::vec2 shake) {
    currentGlState().bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    currentGlState().viewport(0, 0, drawable_.x, drawable_.y);
    currentGlState().clearColour(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    blit_.draw(frame_.target(), viewport_.x + int(shake.x), viewport_.y + int(shake.y), viewport_.width,
               viewport_.height);
    window_->swap();
}

int WindowedApp::play() {
    quit_ = false;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Starting the clock here keeps loading time out of the first frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    // With vsync the swap sets the pace, so the loop gets no budget of its own.
    runFrameLoop([this] { return playFrame(); }, vsync_ ? 0 : kFrameBudget);
    return 0;
}

bool WindowedApp::playFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (quit_) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    // The clamp keeps a long stall from becoming one huge step; lastFrame_ takes the real time, so
    // what was cut off is dropped, not caught up.
    float seconds = std::clamp(float(double(now - lastFrame_) / double(SDL_GetPerformanceFrequency())), kMinFrameTime,
                               kMaxFrameTime);
    lastFrame_ = now;
    step(seconds);
    float scale = std::min(core::UIRect::screenScale().x, core::UIRect::screenScale().y);
    present(shake_.advance(seconds, scale));
    return true;
}

int WindowedApp::screenshot(int frames, const std::string& file) {
    // Fixed steps keep game time independent of machine speed: 60 frames are one second. Zero or
    // negative counts still run one frame, so that the target holds a picture to read.
    for (int i = 0; i < std::max(frames, 1); ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        step(1.0f / 60);
    }
    const FrameTarget& target = frame_.target();
    if (!writePng(file, target.width(), target.height(), target.readPixels())) {
        core::log::error("Could not write the screenshot " + file);
        return 1;
    }
    return 0;
}

int WindowedApp::timeFirstFrame(std::chrono::steady_clock::time_point launched) {
    lastFrame_ = SDL_GetPerformanceCounter();
    if (!playFrame()) return 0;
    // The swap may only queue the picture; it is presented once the driver is done with it.
    glFinish();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - launched;
    char line[64];
    std::snprintf(line, sizeof line, "First frame presented after %.1f ms", spent.count());
    core::log::info(line);
    return 0;
}

namespace {

core::BootOptions bootOptions(const AppOptions& options) {
    bool scenario = !options.scenario.empty();
    core::BootOptions boot;
    boot.headless = false;
    // A scenario keeps its settings in memory unless a data folder is named and
    // drives adverts and remote fetches itself, as headless runs do.
    if (!scenario || !options.dataDir.empty()) boot.settings = openStoredSettings(options.dataDir);
    boot.seed = options.seed;
    boot.remoteConfigFile = options.remoteConfig;
    boot.adsFailRate = options.adsFailRate;
    // A player sees at most one interstitial a minute; scripts pace only when asked.
    boot.adPacing = options.adPacing.value_or(scenario ? 0 : kPlayerAdPacing);
    boot.adsAutomatic = !scenario;
    boot.remoteConfigManual = scenario;
    boot.developerMode = options.dev;
    boot.recordFile = options.record;
    if (!scenario) {
        // A player hears the sound device and follows links in the browser.
        boot.audioBackend = OpenAlAudio::open();
        if (!boot.audioBackend) core::log::info("No audio device");
        boot.urlOpener = makeUrlOpener();
    }
    return boot;
}

// The engine with its settings and services: 0, or the exit code after an error line.
int startEngine(const AppOptions& options, std::unique_ptr<core::EngineHost>& engine) {
    try {
        engine = core::makeGameEngine(bootOptions(options));
    } catch (const std::exception& e) {
        core::log::error(std::string("Could not start: ") + e.what());
        return 1;
    }
    if (!options.record.empty() && !engine->findService<core::ScenarioRecorder>()) return 2;
    return 0;
}

int runScenario(const AppOptions& options) {
    std::unique_ptr<core::EngineHost> engine;
    if (int code = startEngine(options, engine)) return code;
    // The script drives the frames; the picture shows where it left the game.
    int code = core::ScenarioRunner(*engine).runFile(options.scenario);
    if (!options.screenshot.empty() && !saveScreenshot(*engine, options.screenshot, fixedQuality(options.quality)))
        return code != 0 ? code : 1;
    return code;
}

// A player's engine on its first scene; 0, or the exit code after an error line.
int bootPlayer(const AppOptions& options, std::unique_ptr<core::EngineHost>& engine) {
    if (int code = startEngine(options, engine)) return code;
    connectPlayerDevice(*engine);
    // A player asked for a scene that is not there gets the launcher after the
    // error line; a screenshot or a timing of that scene has nothing to show.
    bool fallBack = options.screenshot.empty() && !options.timeStart;
    if (!loadStartingScene(*engine, options.scene) && (!fallBack || !engine->scenes().loadBuildIndex(0))) return 1;
    return 0;
}

}  // namespace

int runWindowed(const AppOptions& options) {
    if (!options.scenario.empty()) return runScenario(options);

    bool screenshot = !options.screenshot.empty();
    WindowRequest request;
    request.width = options.windowSize.first;
    request.height = options.windowSize.second;
    request.visible = !screenshot;
    GlWindowSetup setup;
    try {
        setup = prepareGlWindow(request);
    } catch (const std::exception& e) {
        core::log::error(std::string("Could not open the window: ") + e.what());
        return 1;
    }
    // Opening the window and its GL context is most of the wait for the first
    // frame and needs nothing of the engine: the engine boots and loads its
    // first scene beside it. Neither logs nor touches the other's state until
    // both are done.
    std::unique_ptr<core::EngineHost> engine;
    int bootCode = 0;
    std::future<void> booted = startAlongside([&] {
        try {
            bootCode = bootPlayer(options, engine);
        } catch (const std::exception& e) {
            core::log::error(std::string("Could not start: ") + e.what());
            bootCode = 1;
        }
    });
    std::unique_ptr<GlWindow> window;
    std::string windowError;
    try {
        window = std::make_unique<GlWindow>(request, setup);
    } catch (const std::exception& e) {
        windowError = e.what();
    }
    booted.get();
    if (!window) core::log::error("Could not open the window: " + windowError);
    if (bootCode != 0) return bootCode;
    if (!window) return 1;

    std::unique_ptr<WindowedApp> app;
    try {
        app = std::make_unique<WindowedApp>(*engine, std::move(window));
    } catch (const std::exception& e) {
        core::log::error(std::string("Could not open the window: ") + e.what());
        return 1;
    }
    app->setQuality(screenshot ? fixedQuality(options.quality) : options.quality);
    try {
        if (screenshot) return app->screenshot(options.frames, options.screenshot);
        return options.timeStart ? app->timeFirstFrame(options.launched) : app->play();
    } catch (const std::exception& e) {
        // The drawing failed (no usable GL, fonts missing): say so instead of aborting.
        core::log::error(std::string("Could not draw: ") + e.what());
        return 1;
    }
}

}  // namespace app
