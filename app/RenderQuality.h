#pragma once
// Quality levels of the drawn picture. A fixed level always draws the same
// way (benchmarks, screenshots); `auto` watches the time between frames and
// steps down a ladder of settings (multisampling, shadow lookups, then the
// scene's scale) while frames come late, and probes a step back up after a
// spell of frames on time, waiting longer after each probe that failed.
#include <optional>
#include <string_view>

#include "app/RenderSettings.h"

namespace app {

enum class Quality { Low, Medium, High, Auto };

// "low", "medium", "high" or "auto"; nothing for anything else.
std::optional<Quality> parseQuality(std::string_view name);
const char* qualityName(Quality quality);
// A picture that must not depend on the machine (a screenshot) takes high for auto.
inline Quality fixedQuality(Quality quality) { return quality == Quality::Auto ? Quality::High : quality; }
// The settings of a fixed level (auto starts from high and may climb above it).
RenderSettings settingsFor(Quality quality);

class QualityGovernor {
public:
    explicit QualityGovernor(Quality quality = Quality::High);
    // Always these settings (for tests and measurements of one rung).
    explicit QualityGovernor(const RenderSettings& fixed);
    // The rungs auto moves between, best first.
    static int rungs();
    static RenderSettings rung(int step);
    Quality quality() const { return quality_; }
    const RenderSettings& settings() const;
    // Seconds since the frame before; only auto listens.
    void frameInterval(double seconds);
    // The rung of the ladder in use: 0 the best; a fixed level has none (0).
    int step() const { return step_; }

    static constexpr double kTarget = 1.0 / 60;

private:
    Quality quality_;
    RenderSettings fixed_;
    int step_ = 0;
    int frames_ = 0;
    double sum_ = 0;
    double onTime_ = 0;     // seconds of frames on time since the last change
    double probeWait_ = 4;  // seconds on time before trying a step up
    double sinceUp_ = 1e9;  // seconds since the last step up
};

}  // namespace app
