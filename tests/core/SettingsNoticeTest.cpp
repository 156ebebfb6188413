// The player's line about progress that is not being kept: once per run of trouble.
#include "core/SettingsNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SettingsBackend.h"
#include "support/LogCapture.h"

namespace {

using core::SettingsNotice;
using core::SettingsTrouble;

// A store whose trouble the test sets.
class TroubledBackend final : public core::SettingsBackend {
public:
    explicit TroubledBackend(SettingsTrouble& trouble) : trouble_(trouble) {}
    std::map<std::string, int> loadAll() override { return {}; }
    void write(const std::string&, int) override {}
    void erase(const std::string&) override {}
    SettingsTrouble trouble() const override { return trouble_; }

private:
    SettingsTrouble& trouble_;
};

TEST(SettingsNoticeTest, ShowsEachRunOfTroubleOnceForAFewSeconds) {
    SettingsTrouble trouble = SettingsTrouble::None;
    core::Settings settings(std::make_unique<TroubledBackend>(trouble));
    SettingsNotice notice;
    test_support::LogCapture log;
    // Each step: the store's trouble, then seconds passed; what shows after.
    struct Step {
        SettingsTrouble trouble;
        float seconds;
        const char* shown;
    };
    const Step steps[] = {
        {SettingsTrouble::None, 1, nullptr},
        {SettingsTrouble::SaveFailing, 0, "progress could not be saved"},
        {SettingsTrouble::SaveFailing, SettingsNotice::kShownSeconds - 1, "progress could not be saved"},
        {SettingsTrouble::SaveFailing, 2, nullptr},  // the same trouble is not told again
        {SettingsTrouble::SaveFailing, 60, nullptr},
        {SettingsTrouble::None, 0, nullptr},  // stored again
        {SettingsTrouble::SaveFailing, 0, "progress could not be saved"},
        {SettingsTrouble::NotKept, 1, "progress will not be kept"},
    };
    for (const Step& step : steps) {
        trouble = step.trouble;
        notice.update(settings, step.seconds);
        EXPECT_STREQ(notice.text() ? notice.text() : "(none)", step.shown ? step.shown : "(none)")
            << "after " << step.seconds << " s";
    }
    EXPECT_EQ(log.count("On screen: progress could not be saved"), 2);
    EXPECT_EQ(log.count("On screen: progress will not be kept"), 1);
}

}  // namespace
