// Every character of every UI text in the shipped scenes (panels not yet
// shown included) is drawn from the game's subset fonts: a text with a new
// character fails here until tools/fonts/make.sh is run again.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>
#include <string>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/UIText.h"
#include "scenes/SceneWalk.h"

namespace {

// Code points of UTF-8 text (line breaks are not drawn, so not checked).
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TEST(FontCoverage, EveryShippedTextHasItsGlyphs) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* display = TTF_OpenFont("assets/fonts/Quicksand-Bold.ttf", 32);
    TTF_Font* symbols = TTF_OpenFont("assets/fonts/DejaVuSans-Bold-Symbols.ttf", 32);
    ASSERT_NE(display, nullptr) << TTF_GetError();
    ASSERT_NE(symbols, nullptr) << TTF_GetError();

    core::BootOptions options;
    auto engine = core::makeGameEngine(std::move(options));
    int texts = 0;
    std::set<char32_t> missing;
    for (int scene = 0; engine->scenes().loadBuildIndex(scene); ++scene) {
        engine->runFrame(1.0f / 60);
        for (core::GameObject* root : engine->roots())
            scenes::forEachObject(*root, [&](core::GameObject& o) {
                for (auto* label : o.getComponents<core::UIText>()) {
                    ++texts;
                    for (char32_t cp : codePoints(label->text()))
                        if (cp >= 0x20 && !TTF_GlyphIsProvided32(display, cp) && !TTF_GlyphIsProvided32(symbols, cp)) {
                            if (missing.insert(cp).second)
                                ADD_FAILURE() << "U+" << std::hex << unsigned(cp) << " in \"" << label->text()
                                              << "\" on " << scenes::pathOf(o);
                        }
                }
            });
    }
    EXPECT_GT(texts, 100);
    TTF_CloseFont(display);
    TTF_CloseFont(symbols);
    TTF_Quit();
}

}  // namespace
