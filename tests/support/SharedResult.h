#pragma once
// A result that several tests check, worked out once per test run. ctest runs
// every test in a process of its own, and some results (a search over every
// level) take minutes under the sanitizers. Where SNACKBOX_SHARED_RESULTS names
// a folder (ctest empties it before the tests that share), the first test to
// need a result stores it there and the later ones read it back; run directly,
// a test program works each result out once and keeps it for its own tests.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace test_support {

template <class T, class Compute>
T sharedResult(const std::string& key, Compute compute) {
    const char* folder = std::getenv("SNACKBOX_SHARED_RESULTS");
    if (!folder || !*folder) return compute();
    const std::filesystem::path stored = std::filesystem::path(folder) / (key + ".json");
    if (std::ifstream in{stored}) {
        try {
            return nlohmann::json::parse(in).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(stored.string() + ": " + e.what());
        }
    }
    T result = compute();
    // Written aside and renamed, so a test reading at the same time sees all of it or nothing.
    std::filesystem::create_directories(folder);
    const std::filesystem::path part = stored.string() + "." + std::to_string(getpid());
    {
        std::ofstream out{part};
        out << nlohmann::json(result);
        if (!out) throw std::runtime_error("cannot write " + part.string());
    }
    std::filesystem::rename(part, stored);
    return result;
}

}  // namespace test_support
