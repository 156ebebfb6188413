/*
 * Plays a scenario script against an engine and reduces it to one number: 0 when the whole text
 * ran, 1 when an expectation did not hold, 2 when a line could not be carried out. Text is cut
 * into lines, lines into words, and the first word picks an entry from a table filled at
 * construction; entries for checks are stored under two-word names and reached through the expect
 * command. A command that fails throws, runLine turns the exception into a value, and runText
 * stops there. The frame step, the collected log lines with their cursor and the count of passed
 * expectations carry over from line to line.
 */
#include "harness/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/LogSinks.h"
#include "core/AdNames.h"
#include "core/AudioSystem.h"
#include "core/Camera.h"
#include "core/Collider.h"
#include "core/HapticsService.h"
#include "core/Log.h"
#include "core/NumberText.h"
#include "core/Registry.h"
#include "harness/FileRemoteConfig.h"
#include "harness/ScenarioRecorder.h"
#include "core/SceneLoader.h"
#include "harness/SimulatedAdSdk.h"
#include "core/UISystem.h"
#include "core/UIButton.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"

namespace core {

namespace {

// Carries a failed command out to runLine. It does not derive from std::exception, so runLine
// needs a handler of its own for it. The code becomes the run's result: 1 for an expectation, 2
// for the script.
struct ScenarioFailure {
    int code;
    std::string reason;
};

// Lists an object before its children, depth first. component() takes the first match in this
// order, so the order decides which of several candidates a "*" path finds.
void collectAll(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children()) collectAll(*c, out);
}

// A line or reason as a message shows it: a long one is cut, with its length said.
std::string excerpt(const std::string& text) {
    // A text of exactly the limit is returned whole. The note about the length is added after the
    // cut, so a shortened result is longer than the limit itself.
    if (text.size() <= ScenarioRunner::kMaxEchoedLine) return text;
    return text.substr(0, ScenarioRunner::kMaxEchoedLine) + "... (" + std::to_string(text.size()) + " characters)";
}

// The range is symmetric about zero because swipe distances use it too, and those may point left
// or down.
double pointCoordinate(const std::string& word, const char* what) {
    return ScenarioRunner::numberIn(word, -ScenarioRunner::kMaxScreenPoint, ScenarioRunner::kMaxScreenPoint, what);
}

// A negative tolerance is refused because a difference is never below zero, so every comparison
// against it would fail. Zero is allowed and asks for exact equality.
double tolerance(const std::string& word) {
    return ScenarioRunner::numberIn(word, 0, std::numeric_limits<float>::max(), "tolerance");
}

// Puts a space before each word but the first: the words expect, foo, x joined from 1 give "foo
// x". A start at or past the end gives an empty string.
std::string joinFrom(const std::vector<std::string>& w, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

}  // namespace

// The recorder is looked up here, so it has to be installed in the engine before the runner is
// built for this lookup to find it. Without one, execute runs commands directly.
ScenarioRunner::ScenarioRunner(EngineHost& engine)
    : engine_(engine), recorder_(engine.findService<ScenarioRecorder>()) {
    // Keeps a copy of each log line so that expectations can look back at it. The sink holds this
    // object's address, so the runner must stay where it is until the destructor detaches the
    // sink.
    sinkId_ = log::attachSink([this](const LogLine& l) { logLines_.push_back(l); });
    addCoreCommands();
    addExpectations();
    addServiceCommands();
}

namespace {

// scriptError throws, so the pointer is not null when it is dereferenced below it. The ads
// commands rely on this and use the result unchecked.
SimulatedAdSdk& adSdk(Engine& engine) {
    auto* sdk = SimulatedAdSdk::find(engine);
    if (!sdk) ScenarioRunner::scriptError("this run has no simulated ad SDK");
    return *sdk;
}

AdFormat adFormat(const std::string& word) {
    auto f = parseAdFormat(word);
    if (!f) ScenarioRunner::scriptError("unknown advert format \"" + word + "\"");
    return *f;
}

// A missing component counts as a failed expectation and not as a script error: the path was
// found, but the object is not what the script expected. The second argument is only the noun for
// the message.
template <class T>
T& widget(GameObject& o, const char* what) {
    auto* w = o.getComponent<T>();
    if (!w) ScenarioRunner::expectationFailed("\"" + o.path() + "\" has no " + what);
    return *w;
}

}  // namespace

// Finds where to press an object. A UI rectangle already has screen coordinates, so its centre is
// used and no camera is needed; another object is projected through the main camera.
Vec2 ScenarioRunner::screenPointOf(GameObject& obj) {
    if (auto* rect = obj.getComponent<UIRect>()) return rect->screenRect().center();
    Camera* cam = Camera::main();
    if (!cam) expectationFailed("no main camera to press through");
    Vec3 centre = obj.transform().position();
    // The collider's centre is relative to its object, so it is transformed to world space first.
    // With an unrotated, unscaled object at (2,0,0) and a centre of (0,1,0), the point pressed
    // through is (2,1,0).
    if (auto* col = obj.getComponent<Collider>()) centre = obj.transform().transformPoint(col->center);
    Vec3 s = cam->worldToScreenPoint(centre);
    return {s.x, s.y};
}

// Presses, drags and releases with a frame after each step, so the game sees each stage
// separately. It runs two frames more than FRAMES: the default of 10 takes 12. The start is worked
// out once, so an object that moves meanwhile is not followed.
void ScenarioRunner::swipe(const std::vector<std::string>& w) {
    if (w.size() < 4 || w.size() > 5) scriptError("usage: swipe PATH DX DY [FRAMES]");
    Vec2 delta{pointCoordinate(w[2], "swipe DX"), pointCoordinate(w[3], "swipe DY")};
    int frames = w.size() > 4 ? integerIn(w[4], 1, kMaxFrames, "swipe frames") : 10;
    Vec2 start = screenPointOf(object(w[1]));
    engine_.feedInput().pressPointer(start);
    runFrames(1);
    // Each position is computed from the start instead of being added to the previous one, so the
    // last is the full distance with no accumulated error. A DX of 100 over 4 frames gives offsets
    // of 25, 50, 75 and 100.
    for (int i = 1; i <= frames; ++i) {
        engine_.feedInput().movePointer(start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        runFrames(1);
    }
    engine_.feedInput().releasePointer();
    runFrames(1);
}

// Registers the commands that steer the engine itself. Those marked AsWritten are handed to the
// recorder as a line; the others, such as seed, dt, frames and the pointer and key commands, are
// left unmarked because the recorder notes the seed, time steps and input they produce.
void ScenarioRunner::addCoreCommands() {
    addCommand("seed", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "seed N");
        std::string why;
        // The upper limit is that of a signed number, so the value is never negative and the cast
        // to unsigned below keeps it unchanged.
        auto seed = parseWholeNumber(w[1], 0, std::numeric_limits<long long>::max(), why);
        if (!seed) scriptError(why);
        engine_.random().setSeed(static_cast<unsigned long long>(*seed));
    });
    addCommand("setting", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 2, 2, "setting KEY N");
        engine_.settings().setInt(w[1], integer(w[2]));
    });
    addCommand("delete-setting", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "delete-setting KEY");
        engine_.settings().deleteKey(w[1]);
    });
    addCommand("scene", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "scene INDEX-or-NAME");
        loadScene(w[1]);
    });
    addCommand("scene-file", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "scene-file PATH");
        engine_.scenes().loadFile(w[1]);
    });
    // Runs no frame itself; the new step is what later frames, wait and swipe commands pass to the
    // engine.
    addCommand("dt", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "dt SECONDS");
        // A step too small to add up would make every wait endless.
        dt_ = static_cast<float>(numberIn(w[1], kMinFrameTime, kMaxFrameTime, "dt"));
    });
    // Zero is accepted and runs nothing.
    addCommand("frames", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "frames N");
        runFrames(integerIn(w[1], 0, kMaxFrames, "frames"));
    });
    addCommand("wait", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "wait SECONDS");
        runFor(numberIn(w[1], 0, kMaxWait, "wait"));
    });
    // The pixel size of the screen that positions refer to (a recorded window's).
    addCommand("screen", [this](const std::vector<std::string>& w) {
        arity(w, 1, 2, 2, "screen WIDTH HEIGHT");
        double width = numberIn(w[1], 1, kMaxScreenPoint, "screen width");
        double height = numberIn(w[2], 1, kMaxScreenPoint, "screen height");
        engine_.feedInput().setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    });
    addCommand("timescale", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "timescale X");
        engine_.setTimeScale(static_cast<float>(numberIn(w[1], 0, kMaxTimeScale, "timescale")));
    });
    // Feeds the pointer without running a frame, as move, release and the key commands do. The
    // script has to follow it with frames or wait to advance the game.
    addCommand("press", [this](const std::vector<std::string>& w) {
        arity(w, 1, 2, 2, "press X Y");
        engine_.feedInput().pressPointer({pointCoordinate(w[1], "press X"), pointCoordinate(w[2], "press Y")});
    });
    addCommand("move", [this](const std::vector<std::string>& w) {
        arity(w, 1, 2, 2, "move X Y");
        engine_.feedInput().movePointer({pointCoordinate(w[1], "move X"), pointCoordinate(w[2], "move Y")});
    });
    addCommand("release", [this](const std::vector<std::string>& w) {
        arity(w, 1, 0, 0, "release");
        engine_.feedInput().releasePointer();
    });
    addCommand("key", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "key NAME");
        engine_.feedInput().pressKey(w[1]);
    });
    addCommand("key-down", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "key-down NAME");
        engine_.feedInput().holdKey(w[1]);
    });
    addCommand("key-up", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "key-up NAME");
        engine_.feedInput().releaseKey(w[1]);
    });
    addCommand("focus-lost", [this](const std::vector<std::string>& w) {
        arity(w, 1, 0, 0, "focus-lost");
        engine_.feedInput().loseFocus();
    });
    addCommand("call", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 3, 4, "call PATH TYPE METHOD [ARG]");
        callOperation(w);
    });
    addCommand("set", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        arity(w, 1, 4, 4, "set PATH TYPE FIELD VALUE");
        setField(w);
    });
    // The word count is tested first because expect() reads the second word. The counter is raised
    // after the call, and a failed check throws past it, so the total printed at the end holds
    // only expectations that passed.
    addCommand("expect", [this](const std::vector<std::string>& w) {
        if (w.size() < 2) scriptError("expect what?");
        expect(w);
        ++expectations_;
    });
    addCommand("print", [this](const std::vector<std::string>& w) {
        arity(w, 1, 1, 1, "print PATH");
        printObject(w[1]);
    });
}

// Registers checks under names of two words, such as "expect log". Arguments therefore start at
// the third word, and arity is told to leave out two words when it counts them.
void ScenarioRunner::addExpectations() {
    // One body serves the three names: it reads the kind back from the second word and leaves the
    // difference between them to expectLog.
    for (const char* kind : {"log", "error", "log-contains"})
        addCommand(std::string("expect ") + kind, [this](const std::vector<std::string>& w) {
            arity(w, 2, 1, 1, "expect log \"TEXT\"");
            expectLog(w[1], w[2]);
        });
    addCommand("expect no-log", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect no-log \"TEXT\"");
        // Looks only at lines after the last one expectLog matched, and leaves the cursor alone.
        // If A, B and C were logged and B has been matched, "expect no-log A" passes while "expect
        // no-log C" fails.
        for (std::size_t i = logCursor_; i < logLines_.size(); ++i)
            if (logLines_[i].message == w[2]) expectationFailed("\"" + w[2] + "\" was logged");
    });
    addCommand("expect active", [this](const std::vector<std::string>& w) {
        arity(w, 2, 2, 2, "expect active PATH true-or-false");
        bool want = boolean(w[3]);
        if (object(w[2]).activeInHierarchy() != want)
            expectationFailed("\"" + w[2] + "\" is " + (want ? "inactive" : "active"));
    });
    addCommand("expect focus", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect focus PATH-or-none");
        auto* ui = engine_.findService<UISystem>();
        // A run without a UI system and one in which no button has the focus both read as "none",
        // so "expect focus none" holds in either case.
        UIButton* focused = ui ? ui->focusedButton() : nullptr;
        std::string at = focused ? focused->gameObject().path() : "none";
        if (at != w[2]) expectationFailed("the keyboard's focus is on " + at + ", not " + w[2]);
    });
    addCommand("expect exists", [this](const std::vector<std::string>& w) {
        arity(w, 2, 2, 2, "expect exists PATH true-or-false");
        bool want = boolean(w[3]);
        // Asks the engine directly instead of through object(), which fails on a missing path and
        // would make "false" impossible to satisfy.
        if ((engine_.findPath(w[2]) != nullptr) != want)
            expectationFailed("\"" + w[2] + "\" " + (want ? "does not exist" : "exists"));
    });
    addCommand("expect setting", [this](const std::vector<std::string>& w) {
        arity(w, 2, 2, 2, "expect setting KEY N");
        // Tested before the value is read, so that an absent key is reported as absent and not
        // compared as a number.
        if (!engine_.settings().hasKey(w[2])) expectationFailed("no setting \"" + w[2] + "\"");
        int v = engine_.settings().getInt(w[2]);
        if (v != integer(w[3])) expectationFailed("setting \"" + w[2] + "\" is " + std::to_string(v) + ", not " + w[3]);
    });
    addCommand("expect no-setting", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect no-setting KEY");
        if (engine_.settings().hasKey(w[2]))
            expectationFailed("setting \"" + w[2] + "\" exists (" + std::to_string(engine_.settings().getInt(w[2])) +
                              ")");
    });
    addCommand("expect scene", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect scene INDEX-or-NAME");
        // A word of nothing but digits and minus signs is compared as an index, so "12" means
        // build index 12 even if a scene bears that name. loadScene draws the same line between
        // "12" and a name.
        bool isIndex = w[2].find_first_not_of("-0123456789") == std::string::npos;
        bool ok = isIndex ? engine_.activeSceneIndex() == integer(w[2]) : engine_.activeSceneName() == w[2];
        if (!ok)
            expectationFailed("the active scene is " + std::to_string(engine_.activeSceneIndex()) + " \"" +
                              engine_.activeSceneName() + "\"");
    });
    addCommand("expect field", [this](const std::vector<std::string>& w) { expectField(w); });
    addCommand("expect position", [this](const std::vector<std::string>& w) {
        arity(w, 2, 4, 5, "expect position PATH X Y Z [TOL]");
        Vec3 p = object(w[2]).transform().position();
        double tol = w.size() > 6 ? tolerance(w[6]) : 1e-4;
        double want[3] = {number(w[3]), number(w[4]), number(w[5])};
        // Each axis is compared by itself, so the tolerance describes a box and not a distance.
        // With a tolerance of 0.1, an object 0.09 off on all three axes passes although it is
        // about 0.156 away. A difference equal to the tolerance still passes.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i] - want[i]) > tol)
                expectationFailed("\"" + w[2] + "\" is at " + formatFloat(p.x) + "," + formatFloat(p.y) + "," +
                                  formatFloat(p.z));
    });
    addCommand("expect children", [this](const std::vector<std::string>& w) {
        arity(w, 2, 2, 2, "expect children PATH N");
        int n = object(w[2]).childCount();
        if (n != integer(w[3])) expectationFailed("\"" + w[2] + "\" has " + std::to_string(n) + " children");
    });
    addCommand("expect timescale", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect timescale X");
        // An exact comparison would not do: the timescale command narrows its number to float, and
        // 0.1 as a float lies about 1.5e-9 from the double that number() reads.
        if (std::fabs(engine_.timeScale() - number(w[2])) > 1e-6)
            expectationFailed("the time scale is " + formatFloat(engine_.timeScale()));
    });
    addCommand("expect volume", [this](const std::vector<std::string>& w) {
        arity(w, 2, 1, 1, "expect volume X");
        if (std::fabs(engine_.audioVolume() - number(w[2])) > 1e-6)
            expectationFailed("the audio volume is " + formatFloat(engine_.audioVolume()));
    });
}

// Registers commands and checks for UI, adverts, remote configuration, haptics and sound. Most
// test the word count directly, with the command's own words included, so "press-on PATH" is two.
// click and slider are recorded as written because they act on the widget without passing through
// the input that the recorder notes.
void ScenarioRunner::addServiceCommands() {
    addCommand("press-on", [this](const std::vector<std::string>& w) {
        if (w.size() != 2) scriptError("usage: press-on PATH");
        engine_.feedInput().pressPointer(screenPointOf(object(w[1])));
    });
    addCommand("swipe", [this](const std::vector<std::string>& w) { swipe(w); });
    addCommand("click", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        if (w.size() != 2) scriptError("usage: click PATH");
        widget<UIButton>(object(w[1]), "UI button").click();
    });
    addCommand("slider", Recorded::AsWritten, [this](const std::vector<std::string>& w) {
        if (w.size() != 3) scriptError("usage: slider PATH VALUE");
        // The limits are those of float, so the cast from double cannot overflow. lowest() is used
        // because min() is the smallest positive float and would shut out negative values.
        float value = static_cast<float>(
            numberIn(w[2], std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), "slider value"));
        widget<UISlider>(object(w[1]), "UI slider").setValue(value);
    });
    // The fixed words are tried before the general form. "ads pacing 5" has as many words as "ads
    // FORMAT EVENT" and would otherwise be refused for its unknown event "5".
    addCommand("ads", [this](const std::vector<std::string>& w) {
        if (w.size() == 2 && w[1] == "manual") return adSdk(engine_).setAutomatic(false);
        if (w.size() == 2 && w[1] == "auto") return adSdk(engine_).setAutomatic(true);
        if (w.size() == 2 && w[1] == "initialised") return adSdk(engine_).deliverInitialised();
        if (w.size() == 3 && w[1] == "pacing") {
            double seconds = numberIn(w[2], 0, kMaxAdPacing, "ads pacing");
            return adSdk(engine_).setInterstitialPacing(seconds);
        }
        if (w.size() < 3 || w.size() > 4) scriptError("usage: ads FORMAT EVENT [CODE]");
        auto event = parseAdEvent(w[2]);
        if (!event) scriptError("unknown advert event \"" + w[2] + "\"");
        // The code is compulsory for the two failure events and refused for the others, so a
        // missing or a stray CODE stops the script instead of being ignored.
        bool needsCode = *event == AdEvent::LoadFailed || *event == AdEvent::DisplayFailed;
        if (needsCode != (w.size() == 4))
            scriptError(needsCode ? "that event takes an error CODE" : "that event takes no CODE");
        adSdk(engine_).deliver(adFormat(w[1]), *event, w.size() == 4 ? w[3] : "");
    });
    addCommand("remote", [this](const std::vector<std::string>& w) {
        if (w.size() != 3) scriptError("usage: remote KEY true-or-false");
        auto* rc = FileRemoteConfig::find(engine_);
        if (!rc) scriptError("this run has no remote configuration");
        rc->setValue(w[1], boolean(w[2]));
    });
    addCommand("remote-complete", [this](const std::vector<std::string>& w) {
        if (w.size() != 1) scriptError("usage: remote-complete");
        auto* rc = FileRemoteConfig::find(engine_);
        if (!rc) scriptError("this run has no remote configuration");
        rc->reportCompletion();
    });
    addCommand("expect text", [this](const std::vector<std::string>& w) {
        if (w.size() != 4) scriptError("usage: expect text PATH \"TEXT\"");
        const std::string& got = widget<UIText>(object(w[2]), "UI text").text();
        if (got != w[3]) expectationFailed("\"" + w[2] + "\" reads \"" + got + "\"");
    });
    addCommand("expect ads", [this](const std::vector<std::string>& w) {
        if (w.size() != 5 || (w[3] != "shows" && w[3] != "loads"))
            scriptError("usage: expect ads FORMAT shows-or-loads N");
        AdFormat f = adFormat(w[2]);
        // The third of these words was limited to two choices above, so anything but "shows" here
        // is "loads".
        int got = w[3] == "shows" ? adSdk(engine_).showRequests(f) : adSdk(engine_).loadRequests(f);
        if (got != integer(w[4])) expectationFailed(w[2] + " " + w[3] + " " + std::to_string(got) + ", not " + w[4]);
    });
    addCommand("expect haptics", [](const std::vector<std::string>& w) {
        if (w.size() != 4) scriptError("usage: expect haptics KIND N");
        auto kind = parseHapticKind(w[2]);
        if (!kind) scriptError("unknown haptic kind \"" + w[2] + "\"");
        int got = Haptics::count(*kind);
        if (got != integer(w[3])) expectationFailed(w[2] + " haptics " + std::to_string(got) + ", not " + w[3]);
    });
    addCommand("expect sound", [this](const std::vector<std::string>& w) {
        if (w.size() != 4) scriptError("usage: expect sound NAME N");
        int got = engine_.service<AudioSystem>().playCount(w[2]);
        if (got != integer(w[3]))
            expectationFailed("\"" + w[2] + "\" played " + std::to_string(got) + " times, not " + w[3]);
    });
    addCommand("expect pitch", [this](const std::vector<std::string>& w) {
        if (w.size() < 4 || w.size() > 5) scriptError("usage: expect pitch CLIP X [TOL]");
        auto pitch = engine_.service<AudioSystem>().lastPitch(w[2]);
        // A clip that has not played has no last pitch, and this has to be settled before the
        // value is dereferenced below.
        if (!pitch) expectationFailed("\"" + w[2] + "\" never played");
        double tol = w.size() > 4 ? tolerance(w[4]) : 1e-4;
        if (std::fabs(*pitch - number(w[3])) > tol)
            expectationFailed("\"" + w[2] + "\" last played at pitch " + formatFloat(*pitch) + ", not " + w[3]);
    });
    addCommand("expect music", [this](const std::vector<std::string>& w) {
        if (w.size() != 3) scriptError("usage: expect music NAME");
        const AudioClip* music = engine_.service<AudioSystem>().audibleMusic();
        // Silence is its own failure, and throwing here is what keeps the name from being read
        // through a null pointer on the next line.
        if (!music) expectationFailed("no music sounds, not \"" + w[2] + "\"");
        if (music->name != w[2]) expectationFailed("the music is \"" + music->name + "\", not \"" + w[2] + "\"");
    });
    addCommand("expect no-music", [this](const std::vector<std::string>& w) {
        if (w.size() != 2) scriptError("usage: expect no-music");
        if (const AudioClip* music = engine_.service<AudioSystem>().audibleMusic())
            expectationFailed("the music \"" + music->name + "\" sounds");
    });
}

// The sink writes into this object's list, so a line logged after destruction would touch freed
// memory if the sink stayed attached.
ScenarioRunner::~ScenarioRunner() { log::detachSink(sinkId_); }

// Neither this nor expectationFailed returns, and callers depend on that: number() dereferences
// its optional straight after the check, and boolean() has no return after its last call.
void ScenarioRunner::scriptError(const std::string& reason) { throw ScenarioFailure{2, reason}; }
void ScenarioRunner::expectationFailed(const std::string& reason) { throw ScenarioFailure{1, reason}; }

double ScenarioRunner::number(const std::string& w) {
    std::string why;
    auto v = parseRealNumber(w, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), why);
    if (!v) scriptError(why);
    return *v;
}

// Puts the name of the value in front of the parser's reason, so that a message says which of
// several numbers on a line was refused.
double ScenarioRunner::numberIn(const std::string& w, double min, double max, const std::string& what) {
    std::string why;
    auto v = parseRealNumber(w, min, max, why);
    if (!v) scriptError(what + ": " + why);
    return *v;
}

// The value is narrowed to int after the range check, so a caller must pass limits that themselves
// fit an int.
int ScenarioRunner::integerIn(const std::string& w, long long min, long long max, const std::string& what) {
    std::string why;
    auto v = parseWholeNumber(w, min, max, why);
    if (!v) scriptError(what + ": " + why);
    return static_cast<int>(*v);
}

int ScenarioRunner::integer(const std::string& w) {
    std::string why;
    auto v = parseWholeNumber(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), why);
    if (!v) scriptError(why);
    return static_cast<int>(*v);
}

// Accepts exactly four spellings; "TRUE", "1" or an empty word is a script error.
bool ScenarioRunner::boolean(const std::string& w) {
    if (w == "true" || w == "True") return true;
    if (w == "false" || w == "False") return false;
    scriptError("expected true or false, got \"" + w + "\"");
}

// Splits a line into words. Quotes let a word hold blanks or a #, or be empty: the line set "Main
// Menu" "" # note gives set, Main Menu and an empty word. It returns false only for a quote left
// open, and the words found before it are then still in the list.
bool ScenarioRunner::tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only where a new word would begin, so "a #b" ends after a, while "a#b" is a
            // single word.
            break;
        } else if (c == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // This test must come before the one for a closing quote, or an escaped quote
                // would end the word. A backslash escapes only a quote or another backslash;
                // before any other character it is kept, so \n stays two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            words.push_back(w);
        } else {
            // A quote inside a bare word is an ordinary character: a"b c" gives the two words a"b
            // and c".
            std::string w;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
            words.push_back(w);
        }
    }
    return true;
}

// The inverse of tokenize: the result is read back as one word equal to the input. Words are
// quoted even when they need not be, which is what preserves an empty word or one that holds
// blanks or a #.
std::string ScenarioRunner::quote(const std::string& word) {
    std::string q = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

void ScenarioRunner::addCommand(const std::string& name, Command command) {
    addCommand(name, Recorded::ByItsEffects, std::move(command));
}

// Registering a name a second time replaces the earlier entry, its recording mode included.
void ScenarioRunner::addCommand(const std::string& name, Recorded recorded, Command command) {
    commands_[name] = Entry{std::move(command), recorded};
}

void ScenarioRunner::arity(const std::vector<std::string>& w, std::size_t nameWords, std::size_t min, std::size_t max,
                           const std::string& usage) {
    // If there are fewer words than the name has, the unsigned subtraction wraps to a huge number,
    // which the test against max turns into the usage error.
    std::size_t given = w.size() - nameWords;
    if (given < min || given > max) scriptError("usage: " + usage);
}

GameObject& ScenarioRunner::object(const std::string& path) {
    GameObject* o = engine_.findPath(path);
    if (!o) expectationFailed("no object at \"" + path + "\"");
    return *o;
}

// Finds a component by its type on one object, or anywhere in the loaded scenes for the path "*".
// A type the registry does not know is a script error, while a known type that is not there is a
// failed expectation.
Component& ScenarioRunner::component(const std::string& path, const std::string& type) {
    const TypeInfo* info = Registry::instance().find(type);
    if (!info) scriptError("unknown component type \"" + type + "\"");
    if (path == "*") {
        // Active objects first: a level scene holds inactive copies of its managers.
        if (Component* c = engine_.findFirst(*info)) return *c;
        // The search for active objects found none, so all objects under the roots are gathered
        // and the first match in that order is taken.
        std::vector<GameObject*> all;
        for (auto* r : engine_.roots()) collectAll(*r, all);
        for (auto* o : all)
            for (auto& c : o->components())
                if (c->alive() && c->typeInfo() == info) return *c;
        expectationFailed("no " + type + " among the loaded objects");
    }
    GameObject& o = object(path);
    // Compares the type description itself, so the name given has to be the component's own
    // registered type. Components that are no longer alive are passed over.
    for (auto& c : o.components())
        if (c->alive() && c->typeInfo() == info) return *c;
    expectationFailed("\"" + path + "\" has no " + type);
}

void ScenarioRunner::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_.runFrame(dt_);
}

// Runs whole frames until the time is covered, so a wait is rounded up: at a step of 0.25, waiting
// 0.5 takes 2 frames and 0.6 takes 3.
void ScenarioRunner::runFor(double seconds) {
    // Checked before the first frame, so a wait that is too long is refused as a whole and not
    // broken off halfway.
    if (seconds / dt_ > static_cast<double>(kMaxFrames))
        scriptError("wait: " + formatDouble(seconds) + " s at dt " + formatFloat(dt_) + " is more than " +
                    std::to_string(kMaxFrames) + " frames");
    double elapsed = 0;
    // The slack keeps a remainder of a nanosecond or less from costing another frame.
    while (elapsed + 1e-9 < seconds) {
        engine_.runFrame(dt_);
        elapsed += dt_;
    }
}

// Digits and minus signs mean a build index and anything else a name, so a scene whose name is a
// number can be loaded here only by its index. An empty word goes the way of a name.
void ScenarioRunner::loadScene(const std::string& which) {
    bool isIndex = !which.empty() && which.find_first_not_of("-0123456789") == std::string::npos;
    if (isIndex)
        engine_.scenes().loadBuildIndex(integer(which));
    else
        engine_.scenes().loadByName(which);
}

int ScenarioRunner::runFile(const std::string& file) {
    // Binary mode leaves carriage returns in the text; tokenize treats them as blanks, so files
    // with either kind of line ending work.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::printf("%s: cannot open the scenario\n", file.c_str());
        return 2;
    }
    // Read in bounded pieces: a device or pipe may never end.
    std::string text;
    char piece[65536];
    // The last piece is usually short, which makes read() fail although bytes arrived, so gcount()
    // is asked as well. A file of 70000 bytes comes as 65536 and then 4464; without the second
    // test the tail would be lost.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        // Tested after each piece, so the text held in memory exceeds the limit by one piece at
        // most.
        if (text.size() > kMaxScriptBytes) {
            std::printf("%s: more than the %zu bytes a scenario may hold\n", file.c_str(), kMaxScriptBytes);
            return 2;
        }
    }
    return runText(text, file);
}

// Runs one line and returns nothing on success. Exceptions from the standard library count as
// script errors with code 2. A failed line is not undone: whatever it did to the engine before it
// failed remains.
std::optional<ScenarioRunner::Failure> ScenarioRunner::runLine(const std::string& line) {
    std::vector<std::string> words;
    std::string err;
    try {
        if (!tokenize(line, words, err)) scriptError(err);
        // Blank lines and pure comments give no words and succeed; execute must not see them
        // because it reads the first word.
        if (!words.empty()) execute(words);
    } catch (const ScenarioFailure& f) {
        return Failure{f.code, f.reason};
    } catch (const std::exception& e) {
        return Failure{2, e.what()};
    }
    return std::nullopt;
}

// Stops at the first line that fails and returns its code. Blank and comment lines are counted
// too, so the number printed matches the file. The expectation count is not reset here, so a
// second text run on the same runner adds to the first one's total.
int ScenarioRunner::runText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto f = runLine(line)) {
            std::printf("%s:%d: %s: %s\n  %s\n", name.c_str(), lineNo,
                        f->code == 1 ? "expectation failed" : "script error", excerpt(f->reason).c_str(),
                        excerpt(line).c_str());
            std::fflush(stdout);
            return f->code;
        }
    }
    std::printf("%s: %d passed, 0 failed\n", name.c_str(), expectations_);
    std::fflush(stdout);
    return 0;
}

void ScenarioRunner::execute(const std::vector<std::string>& w) {
    auto it = commands_.find(w[0]);
    if (it == commands_.end()) scriptError("unknown command \"" + w[0] + "\"");
    const Entry& entry = it->second;
    // Such a command runs inside the recorder's own call, which lets the recorder leave out the
    // events it causes. Otherwise a replay would carry out the command and then its effects once
    // more.
    if (recorder_ && entry.recorded == Recorded::AsWritten)
        recorder_->command(w, [&] { entry.run(w); });
    else
        entry.run(w);
}

// Calls a registered operation by name. One name may have several overloads, so the optional word
// is first given a kind that some overload accepts, and that value then selects the operation to
// call.
void ScenarioRunner::callOperation(const std::vector<std::string>& w) {
    Component& c = component(w[1], w[2]);
    const TypeInfo& type = *c.typeInfo();
    if (!type.op(w[3])) scriptError(w[2] + " has no operation \"" + w[3] + "\"");
    // Looks through all overloads of the name, so an operation that exists both with and without
    // an argument still accepts one.
    bool takesArgument = std::any_of(type.ops.begin(), type.ops.end(),
                                     [&](const OpInfo& o) { return o.name == w[3] && o.arg != ArgKind::None; });
    if (w.size() > 4 && !takesArgument) scriptError(w[2] + "." + w[3] + " takes no argument");
    OpArg given;
    if (w.size() > 4) {
        // The word is read as the most specific kind it spells.
        OpArg parsed;
        // The order matters: "3" is tried as a whole number before a real one, "2.5" can match
        // only as a real number, and "true" is left for the last kind. A kind counts only if an
        // overload takes it, so a word that merely looks like a number can still be passed as
        // text.
        for (ArgKind k : {ArgKind::Int, ArgKind::Float, ArgKind::Bool})
            if (Registry::parseArg(k, w[4], parsed) && type.overload(w[3], parsed, given)) break;
        // No kind matched, so the word is offered to the overloads as plain text.
        if (std::holds_alternative<std::monostate>(given)) given = w[4];
    }
    OpArg fitted;
    // Without a word the argument is still empty here and selects an overload that takes none. The
    // call below passes the fitted value, the form in which overload() matched it to this
    // operation.
    const OpInfo* op = type.overload(w[3], given, fitted);
    if (!op)
        scriptError(w.size() > 4 ? "\"" + w[4] + "\" does not fit " + w[2] + "." + w[3]
                                 : w[2] + "." + w[3] + " needs an argument");
    engine_.guarded(c, op->name.c_str(), [&] { op->call(c, fitted); });
}

void ScenarioRunner::setField(const std::vector<std::string>& w) {
    Component& c = component(w[1], w[2]);
    // Handled ahead of the field table because it is a state of the component, set through its own
    // method and not through a parser.
    if (w[3] == "enabled") {
        c.setEnabled(boolean(w[4]));
        return;
    }
    const FieldInfo* f = c.typeInfo()->field(w[3]);
    if (!f) scriptError(w[2] + " has no field \"" + w[3] + "\"");
    // A field without a parser cannot be written from a script and gives the same error as a word
    // that does not fit. The parser stores the value in the component itself.
    if (!f->parse || !f->parse(c, w[4])) scriptError("\"" + w[4] + "\" does not fit " + w[2] + "." + w[3]);
}

// Reads a field into a typed value and lets its kind decide how VALUE is understood. The tolerance
// is used for numbers and vectors; the other kinds must match exactly.
void ScenarioRunner::expectField(const std::vector<std::string>& w) {
    // expect field PATH TYPE FIELD VALUE [TOL]
    if (w.size() < 6 || w.size() > 7) scriptError("usage: expect field PATH TYPE FIELD VALUE [TOL]");
    Component& c = component(w[2], w[3]);
    FieldValue v;
    if (w[4] == "enabled") {
        v.kind = FieldValue::Kind::Bool;
        v.boolean = c.enabled();
        v.text = v.boolean ? "true" : "false";
    } else {
        const FieldInfo* f = c.typeInfo()->field(w[4]);
        if (!f) scriptError(w[3] + " has no field \"" + w[4] + "\"");
        v = f->value(c);
    }
    const std::string& want = w[5];
    double tol = w.size() > 6 ? tolerance(w[6]) : 1e-4;
    std::string where = w[3] + "." + w[4] + " on \"" + w[2] + "\"";
    switch (v.kind) {
        case FieldValue::Kind::Number:
            if (std::fabs(v.number - number(want)) > tol) expectationFailed(where + " is " + v.text + ", not " + want);
            break;
        case FieldValue::Kind::Bool:
            if (v.boolean != boolean(want)) expectationFailed(where + " is " + v.text + ", not " + want);
            break;
        case FieldValue::Kind::List:
            // For a list, VALUE is the number of elements and not their contents: 3 passes for a
            // list of three, whatever it holds.
            if (static_cast<double>(v.count) != number(want))
                expectationFailed(where + " has " + std::to_string(v.count) + " elements, not " + want);
            break;
        // VALUE is split at commas, so "1,2.5,0" is compared with a vector of three. A different
        // number of parts is a mistake in the script and gives code 2, while a part outside the
        // tolerance gives code 1.
        case FieldValue::Kind::Vector: {
            std::vector<double> parts;
            std::stringstream in(want);
            std::string p;
            while (std::getline(in, p, ',')) parts.push_back(number(p));
            if (parts.size() != v.vector.size())
                scriptError(where + " has " + std::to_string(v.vector.size()) + " components");
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (std::fabs(parts[i] - v.vector[i]) > tol)
                    expectationFailed(where + " is " + v.text + ", not " + want);
            break;
        }
        default:
            if (v.text != want) expectationFailed(where + " is \"" + v.text + "\", not \"" + want + "\"");
    }
}

// Searches forward from the line after the last match and moves the cursor past what it finds, so
// logs must be expected in the order they occur. After A, B, C, expecting B and then C passes, but
// B and then A fails. Lines skipped on the way are given up for the other kinds too, since they
// share the cursor.
void ScenarioRunner::expectLog(const std::string& kind, const std::string& text) {
    bool contains = kind == "log-contains";
    bool errorOnly = kind == "error";
    for (std::size_t i = logCursor_; i < logLines_.size(); ++i) {
        const auto& l = logLines_[i];
        // "error" passes over lines of other levels; the other two kinds accept a line of any
        // level, errors included.
        if (errorOnly && l.level != LogLevel::Error) continue;
        bool hit = contains ? l.message.find(text) != std::string::npos : l.message == text;
        if (hit) {
            logCursor_ = i + 1;
            return;
        }
    }
    std::string recent;
    // Lists at most eight lines, starting with the oldest after the cursor, so in a long log these
    // are the ones nearest the last match and not the newest.
    for (std::size_t i = logCursor_ > 0 ? logCursor_ : 0, k = 0; i < logLines_.size() && k < 8; ++i, ++k)
        recent += "\n    | " + logLines_[i].message;
    expectationFailed("no " + std::string(errorOnly ? "error " : "") + "log line " +
                      (contains ? "containing" : "equal to") + " \"" + text + "\" since the last match" +
                      (recent.empty() ? "" : "; lines since:" + recent));
}

// Looks up the two-word name and runs the entry directly, bypassing execute and with it the
// recorder.
void ScenarioRunner::expect(const std::vector<std::string>& w) {
    auto it = commands_.find("expect " + w[1]);
    if (it == commands_.end()) scriptError("unknown expectation \"" + joinFrom(w, 1) + "\"");
    it->second.run(w);
}

// Writes to standard output and not to the log, so what it prints cannot satisfy or break a log
// expectation.
void ScenarioRunner::printObject(const std::string& path) {
    GameObject& o = object(path);
    Vec3 p = o.transform().position();
    std::printf("%s  tag=%s active=%s world=(%s, %s, %s) children=%d\n", o.path().c_str(), o.tag().c_str(),
                o.activeInHierarchy() ? "true" : "false", formatFloat(p.x).c_str(), formatFloat(p.y).c_str(),
                formatFloat(p.z).c_str(), o.childCount());
    for (auto& c : o.components()) {
        const TypeInfo* t = c->typeInfo();
        std::printf("  %s%s\n", c->typeName().c_str(), c->enabled() ? "" : " (disabled)");
        // A component without a type description has no field table to walk, so its name is all
        // that is printed.
        if (!t) continue;
        for (auto& f : t->fields) std::printf("    %s = %s\n", f.name.c_str(), f.value(*c).text.c_str());
    }
}

}  // namespace core
