// The words for a bad --scene or --seed, which the page's ?scene= and ?seed= share.
#include <gtest/gtest.h>

#include "app/StartOptions.h"

namespace {

TEST(StartOptions, RefusesWhatCannotStartAndNamesTheOption) {
    struct Case {
        const char* name;
        const char* value;
        const char* error;  // "" when the value is taken
    };
    const Case cases[] = {
        {"seed", "42", ""},
        {"seed", "9223372036854775807", ""},
        {"seed", "abc", "--seed: expected a whole number of 0 or more, got \"abc\""},
        {"seed", "-1", "--seed: expected a whole number of 0 or more, got \"-1\""},
        {"seed", "1e99", "--seed: expected a whole number of 0 or more, got \"1e99\""},
        {"seed", "", "--seed: expected a whole number of 0 or more, got \"\""},
        // Names the loader looks up (and reports when missing) are taken here.
        {"scene", "3", ""},
        {"scene", "abc", ""},
        {"scene", "-1", ""},
        {"scene", "", "--scene: expected a build index or a scene name, got nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::startOptionError(c.name, c.value), c.error) << c.name << "=" << c.value;
    EXPECT_EQ(app::startOptionError("seed", "9223372036854775808").rfind("--seed: ", 0), 0u);
    EXPECT_EQ(app::startOptionError("scene", "99999999999").rfind("--scene: build index: ", 0), 0u);
}

}  // namespace
