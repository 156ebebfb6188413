#pragma once
// Headless playtest scripts: one command a line, simulated time, expectations
// checked against the running game. Exit codes: 0 every expectation held,
// 1 an expectation failed, 2 the script itself is wrong.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Log.h"

namespace core {

class ScenarioRecorder;

class ScenarioRunner {
public:
    // Bounds of what a script may ask for (docs/scenarios.md lists them): each
    // keeps a run finite and every number within what the game can hold.
    static constexpr double kMinFrameTime = 0.0001;  // `dt`, seconds
    static constexpr double kMaxFrameTime = 1.0;
    static constexpr long long kMaxFrames = 1'000'000;  // `frames`, a swipe's, and what one `wait` may run
    static constexpr double kMaxWait = 3600;            // seconds
    static constexpr double kMaxTimeScale = 100;
    static constexpr double kMaxScreenPoint = 100000;  // pixels either way: a pointer, a swipe's move, `screen`
    static constexpr double kMaxAdPacing = 86400;      // seconds
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;
    static constexpr std::size_t kMaxEchoedLine = 200;  // characters of a line or reason in a message

    explicit ScenarioRunner(EngineHost& engine);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs the file; writes the outcome line to stdout (failures also name
    // the line and the reason). Returns the exit code.
    int runFile(const std::string& file);
    // Runs script text; `name` labels messages.
    int runText(const std::string& text, const std::string& name);

    // Splits a line into words; double quotes group, `#` outside quotes ends it.
    static bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);
    // A word in double quotes, escaped so that tokenize() reads it back as it was.
    static std::string quote(const std::string& word);

    struct Failure {
        int code;  // 1 expectation, 2 script
        std::string reason;
    };
    // Runs one line of script; what went wrong, if anything.
    std::optional<Failure> runLine(const std::string& line);

    using Command = std::function<void(const std::vector<std::string>& args)>;
    // How a recording of the run (`--record`) keeps a command. Input, advert and
    // remote events, time steps and reseeds reach the recorder as they happen;
    // a command that changes the game any other way is written as it stands.
    enum class Recorded { ByItsEffects, AsWritten };
    // Every command goes through this table, the engine's own included;
    // an expectation is named "expect WHAT". Services add theirs ("ads", ...).
    void addCommand(const std::string& name, Command command);
    void addCommand(const std::string& name, Recorded recorded, Command command);
    // Script error "usage: USAGE" unless the words after the first `nameWords` number min..max.
    static void arity(const std::vector<std::string>& words, std::size_t nameWords, std::size_t min, std::size_t max,
                      const std::string& usage);
    // Helpers for commands.
    [[noreturn]] static void scriptError(const std::string& reason);
    [[noreturn]] static void expectationFailed(const std::string& reason);
    static double number(const std::string& word);
    static int integer(const std::string& word);
    // A number from `min` to `max`, else a script error that starts with `what`.
    static double numberIn(const std::string& word, double min, double max, const std::string& what);
    static int integerIn(const std::string& word, long long min, long long max, const std::string& what);
    static bool boolean(const std::string& word);
    GameObject& object(const std::string& path);
    Component& component(const std::string& path, const std::string& type);
    void runFrames(int n);
    void runFor(double seconds);
    const std::vector<LogLine>& log() const { return logLines_; }

private:
    void execute(const std::vector<std::string>& words);
    void expect(const std::vector<std::string>& args);
    void expectLog(const std::string& kind, const std::string& text);
    void expectField(const std::vector<std::string>& args);
    void setField(const std::vector<std::string>& args);
    void callOperation(const std::vector<std::string>& args);
    void printObject(const std::string& path);
    void loadScene(const std::string& which);
    void swipe(const std::vector<std::string>& args);
    void addCoreCommands();
    void addExpectations();
    void addServiceCommands();
    Vec2 screenPointOf(GameObject& obj);

    EngineHost& engine_;
    float dt_ = 1.0f / 60.0f;
    std::vector<LogLine> logLines_;
    std::size_t logCursor_ = 0;
    int sinkId_ = 0;
    int expectations_ = 0;
    struct Entry {
        Command run;
        Recorded recorded;
    };
    std::map<std::string, Entry> commands_;
    ScenarioRecorder* recorder_ = nullptr;
};

}  // namespace core
