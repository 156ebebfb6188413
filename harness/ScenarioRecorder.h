#pragma once
// Records what was played as a scenario script: the seed, the stored settings
// at the start, each frame's time step, pointer and key input, advert and
// remote configuration events, scene loads made from outside the game and the
// commands of a scenario being played, so that
// `snackbox --headless --scenario FILE` plays the same run again.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Input.h"

namespace core {

class ScenarioRecorder : public Subsystem {
public:
    // Installs itself as the engine's last subsystem; false (and an error
    // line) when the file cannot be written.
    static bool start(EngineHost& engine, const std::string& file);

    ScenarioRecorder(EngineHost& engine, std::FILE* out, std::string file);
    ~ScenarioRecorder() override;
    ScenarioRecorder(const ScenarioRecorder&) = delete;
    ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void sceneChanged() override;

    // A scenario command that changes the game by other means than the events
    // above: written as it stands, and what it causes while it runs is not
    // written again, since replaying the command causes it.
    void command(const std::vector<std::string>& words, const std::function<void()>& run);

private:
    void input(const Input::Event& e);
    void line(std::string text);
    void noteReseed();
    void flushFrames();

    EngineHost& engine_;
    std::FILE* out_;
    std::string file_;
    bool inFrame_ = false;
    bool inCommand_ = false;
    unsigned long long seedings_ = 0;
    float dt_ = 0;            // the time step the script has set; 0 before the first frame
    Vec2 screen_{720, 1280};  // what the replay starts with
    long long pendingFrames_ = 0;
};

}  // namespace core
