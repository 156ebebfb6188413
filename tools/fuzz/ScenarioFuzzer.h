#pragma once
// Plays the game with random input and writes what it played as a scenario
// script, one command a line, flushed as it goes: the script of a run that
// crashed ends at the command that crashed it, and replays headless.
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "harness/ScenarioRunner.h"

namespace fuzz {

struct FuzzOptions {
    unsigned long long seed = 1;
    long long frames = 20000;
    int framesPerScene = 1500;  // every shipped scene gets its turn
};

struct FuzzReport {
    long long frames = 0;
    long long commands = 0;
    long long errorLines = 0;
    std::map<std::string, long long> errorsByText;
    std::string scriptFailure;  // a command the runner refused: the fuzzer's own fault
};

class ScenarioFuzzer {
public:
    ScenarioFuzzer(core::EngineHost& engine, FuzzOptions options, std::FILE* script);
    ~ScenarioFuzzer();
    ScenarioFuzzer(const ScenarioFuzzer&) = delete;
    ScenarioFuzzer& operator=(const ScenarioFuzzer&) = delete;

    FuzzReport run();

private:
    // One command chosen against the scene as it is now.
    std::string nextCommand();
    bool play(const std::string& line);
    std::string pointerCommand();
    std::string objectCommand();
    std::string adCommand();
    std::string settingCommand();

    template <class T>
    std::vector<core::GameObject*> activeWith();
    int uniform(int lo, int hi);
    double real(double lo, double hi);
    template <class T>
    const T& pick(const std::vector<T>& from);

    core::EngineHost& engine_;
    core::ScenarioRunner runner_;
    FuzzOptions options_;
    std::FILE* script_;
    std::mt19937_64 random_;
    FuzzReport report_;
    int sink_ = 0;
    bool pointerHeld_ = false;
    int nextScene_ = 0;
    long long sceneStartedAt_ = 0;
};

}  // namespace fuzz
