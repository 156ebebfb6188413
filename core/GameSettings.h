#pragma once
// The stored settings as games use them: integers by key, each write kept at
// once. Where they are kept (a file, the page's storage, memory) is the
// business of whatever runs the engine, out of games' reach.
#include <string>

namespace core {

class GameSettings {
public:
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
};

// The running engine's settings.
GameSettings settings();

}  // namespace core
