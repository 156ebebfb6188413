#include "app/RenderQuality.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// From the best picture to the cheapest: multisampling goes first (the dearest
// on a weak GPU for the least seen), then shadow softness, then pixels. The
// best rung is for auto alone, where the GPU has room: on the software driver
// multisampling costs more than everything else together. The fixed levels
// keep a 1024 shadow map: on the software driver a 2048 one cost an eighth of
// a frame for edges that looked the same. Medium gives up the shadows rather
// than pixels: filtering a scaled picture up cost the software driver more
// than it saved. The last rung doubles its pixels
// rather than filter them: filtering the whole frame cost more than drawing
// the half-size scene.
const std::array<RenderSettings, 6> kLadder = {{
    {1.0f, 4, 4, 2048},
    {1.0f, 0, 4, 2048},
    {1.0f, 0, 1, 1024},  // high
    {1.0f, 0, 0, 1024},  // medium
    {0.75f, 0, 0, 1024},
    {0.5f, 0, 0, 1024, false},  // low
}};
constexpr int kHigh = 2, kMedium = 3, kLow = 5;

// Frames are judged in windows of this many; an interval this long is a load or a pause, not a slow frame.
constexpr int kWindow = 30;
constexpr double kStall = 0.25;
constexpr double kLate = QualityGovernor::kTarget * 1.12, kOnTime = QualityGovernor::kTarget * 1.05;
constexpr double kLongestProbeWait = 60;
// A step down this soon after a step up means the step up was too much.
constexpr double kProbeJudged = 3;

}  // namespace

std::optional<Quality> parseQuality(std::string_view name) {
    if (name == "low") return Quality::Low;
    if (name == "medium") return Quality::Medium;
    if (name == "high") return Quality::High;
    if (name == "auto") return Quality::Auto;
    return std::nullopt;
}

const char* qualityName(Quality quality) {
    switch (quality) {
        case Quality::Low: return "low";
        case Quality::Medium: return "medium";
        case Quality::High: return "high";
        case Quality::Auto: return "auto";
    }
    return "high";
}

RenderSettings settingsFor(Quality quality) {
    switch (quality) {
        case Quality::Low: return kLadder[kLow];
        case Quality::Medium: return kLadder[kMedium];
        default: return kLadder[kHigh];
    }
}

QualityGovernor::QualityGovernor(Quality quality)
    : quality_(quality), fixed_(settingsFor(quality)), step_(quality == Quality::Auto ? kHigh : 0) {}

QualityGovernor::QualityGovernor(const RenderSettings& fixed) : quality_(Quality::High), fixed_(fixed) {}

int QualityGovernor::rungs() { return static_cast<int>(kLadder.size()); }

RenderSettings QualityGovernor::rung(int step) {
    return kLadder[static_cast<std::size_t>(std::clamp(step, 0, rungs() - 1))];
}

const RenderSettings& QualityGovernor::settings() const {
    return quality_ == Quality::Auto ? kLadder[static_cast<std::size_t>(step_)] : fixed_;
}

void QualityGovernor::frameInterval(double seconds) {
    if (quality_ != Quality::Auto || seconds <= 0 || seconds > kStall) return;
    sum_ += seconds;
    if (++frames_ < kWindow) return;
    double window = sum_, mean = sum_ / frames_;
    frames_ = 0;
    sum_ = 0;
    sinceUp_ += window;
    int last = static_cast<int>(kLadder.size()) - 1;
    if (mean > kLate && step_ < last) {
        // A failed probe makes the next one wait twice as long.
        if (sinceUp_ < kProbeJudged) probeWait_ = std::min(probeWait_ * 2, kLongestProbeWait);
        ++step_;
        onTime_ = 0;
        return;
    }
    if (mean > kOnTime) {
        onTime_ = 0;
        return;
    }
    onTime_ += window;
    if (onTime_ >= probeWait_ && step_ > 0) {
        --step_;
        sinceUp_ = 0;
        onTime_ = 0;
    }
}

}  // namespace app
