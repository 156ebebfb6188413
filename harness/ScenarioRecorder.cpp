#include "harness/ScenarioRecorder.h"

#include "core/AdNames.h"
#include "core/Log.h"
#include "harness/FileRemoteConfig.h"
#include "harness/ScenarioRunner.h"
#include "harness/SimulatedAdSdk.h"

namespace core {

namespace {

std::string point(Vec2 p) { return formatFloat(p.x) + " " + formatFloat(p.y); }

// A word as the script reads it back: quoted only when it must be.
std::string scriptWord(const std::string& w) {
    bool plain = !w.empty() && w.find_first_of(" \t\r\"#\\") == std::string::npos;
    return plain ? w : ScenarioRunner::quote(w);
}

}  // namespace

bool ScenarioRecorder::start(EngineHost& engine, const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        log::error("cannot record to \"" + file + "\": the file cannot be written");
        return false;
    }
    engine.addService(std::make_unique<ScenarioRecorder>(engine, out, file));
    return true;
}

ScenarioRecorder::ScenarioRecorder(EngineHost& engine, std::FILE* out, std::string file)
    : engine_(engine), out_(out), file_(std::move(file)) {
    line("# recorded play; replay with: snackbox --headless --scenario " + ScenarioRunner::quote(file_));
    line("ads manual");  // the events that reached the game are in the script
    seedings_ = engine_.random().seedings();
    line("seed " + std::to_string(engine_.random().seed()));
    for (auto& [key, value] : engine_.settings().all())
        line("setting " + ScenarioRunner::quote(key) + " " + std::to_string(value));

    engine_.feedInput().setListener([this](const Input::Event& e) { input(e); });
    if (auto* ads = dynamic_cast<SimulatedAdSdk*>(engine_.findService<AdSdk>())) {
        ads->setDeliveryListener([this](bool initialised, const AdEventArgs& args) {
            if (inCommand_) return;
            if (initialised) return line("ads initialised");
            std::string text = std::string("ads ") + adFormatName(args.format) + " " + adEventName(args.event);
            if (args.event == AdEvent::LoadFailed || args.event == AdEvent::DisplayFailed)
                text += " " + args.error.code;
            line(text);
        });
    }
    if (auto* remote = FileRemoteConfig::find(engine_)) {
        remote->setCompletionListener([this, remote](const RemoteConfigResponse& response) {
            if (inCommand_) return;
            if (!response.succeeded) return line("# a remote configuration fetch failed here");
            for (auto& [key, value] : remote->values())
                line("remote " + ScenarioRunner::quote(key) + (value ? " true" : " false"));
            line("remote-complete");
        });
    }
}

// Goes with the engine's other subsystems, some of them perhaps already gone:
// only the input, a plain member of the engine, is told to stop calling.
ScenarioRecorder::~ScenarioRecorder() {
    flushFrames();
    engine_.feedInput().setListener(nullptr);
    // Where the play ended, so the replay checks that it got there too.
    std::fprintf(out_, "# the state the play ended in\n");
    if (engine_.activeSceneIndex() >= 0) std::fprintf(out_, "expect scene %d\n", engine_.activeSceneIndex());
    for (auto& [key, value] : engine_.settings().all())
        std::fprintf(out_, "expect setting %s %d\n", ScenarioRunner::quote(key).c_str(), value);
    std::fclose(out_);
}

void ScenarioRecorder::command(const std::vector<std::string>& words, const std::function<void()>& run) {
    noteReseed();
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + scriptWord(w);
    line(text);
    struct Quiet {
        ScenarioRecorder& r;
        ~Quiet() {
            r.inCommand_ = false;
            r.seedings_ = r.engine_.random().seedings();
        }
    } quiet{*this};
    inCommand_ = true;
    run();
}

void ScenarioRecorder::line(std::string text) {
    // Events reach the recorder before the frame they belong to is counted.
    flushFrames();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void ScenarioRecorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    long long n = pendingFrames_;
    pendingFrames_ = 0;
    std::fprintf(out_, "frames %lld\n", n);
    std::fflush(out_);
}

void ScenarioRecorder::noteReseed() {
    if (engine_.random().seedings() == seedings_) return;
    seedings_ = engine_.random().seedings();
    line("seed " + std::to_string(engine_.random().seed()));
}

void ScenarioRecorder::input(const Input::Event& e) {
    if (inCommand_) return;
    noteReseed();
    switch (e.kind) {
        case Input::Event::Kind::Press: line("press " + point(e.at)); break;
        case Input::Event::Kind::Move: line("move " + point(e.at)); break;
        case Input::Event::Kind::Release: line("release"); break;
        case Input::Event::Kind::Key: line("key " + ScenarioRunner::quote(e.key)); break;
        case Input::Event::Kind::KeyHeld: line("key-down " + ScenarioRunner::quote(e.key)); break;
        case Input::Event::Kind::KeyReleased: line("key-up " + ScenarioRunner::quote(e.key)); break;
        case Input::Event::Kind::FocusLost: line("focus-lost"); break;
    }
}

// The last subsystem to begin: the frame's advert and remote events are
// already written; what is left is its size and step.
void ScenarioRecorder::beginFrame() {
    inFrame_ = true;
    noteReseed();
    Vec2 screen = engine_.input().screenSize();
    if (screen != screen_) {
        screen_ = screen;
        line("screen " + point(screen));
    }
    float dt = engine_.time().unscaledFrame;
    if (dt != dt_) {
        dt_ = dt;
        line("dt " + formatFloat(dt));
    }
    ++pendingFrames_;
}

void ScenarioRecorder::endFrame() { inFrame_ = false; }

// A load the game asked for happens inside a frame and replays by itself; one
// from outside (the starting scene, the escape key, a script) is written.
void ScenarioRecorder::sceneChanged() {
    if (inFrame_ || inCommand_) return;
    noteReseed();
    if (engine_.activeSceneIndex() >= 0)
        line("scene " + std::to_string(engine_.activeSceneIndex()));
    else
        line("scene-file " + ScenarioRunner::quote(engine_.activeSceneFile()));
}

}  // namespace core
