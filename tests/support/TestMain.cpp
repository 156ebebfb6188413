#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No sound card and no display here; the software GL driver draws on the
    // calling thread, since with its worker threads LeakSanitizer's
    // stop-the-world crashes at exit on a machine that gives the tests only a
    // few cores. A value set outside wins.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
