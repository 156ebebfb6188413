#pragma once
// Text with SDL2_ttf: glyphs are rendered once per font size into atlas pages
// and then drawn as quads through the 2D batch. Every text is set in the
// game's display font; the few symbols it lacks come from a second font.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlApi.h"

#include "app/Batch2D.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 32;  // pixels
    glm::vec4 colour{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    float outline = 0;  // pixels around each glyph; 0: none
    glm::vec4 outlineColour{0, 0, 0, 1};
    glm::vec2 shadow{0, 0};  // pixels the shadow is moved by (y up); 0,0: none
    glm::vec4 shadowColour{0, 0, 0, 0.45f};
};

class TextRenderer {
public:
    // The game's fonts, subset to its characters by tools/fonts/make.sh, read
    // relative to the working folder like the scenes.
    static constexpr const char* kDisplayFont = "assets/fonts/Quicksand-Bold.ttf";
    static constexpr const char* kSymbolFont = "assets/fonts/DejaVuSans-Bold-Symbols.ttf";

    // Opens the fonts at each size when first drawn in it; draw() throws
    // std::runtime_error when it cannot.
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Lays the text out in `rect` (wrapped at spaces to its width, centred
    // vertically) and queues its glyphs.
    void draw(Batch2D& batch, const std::string& utf8, const Rect2D& rect, const TextStyle& style);

private:
    struct Glyph {
        GLuint page = 0;
        Rect2D uv;
        int width = 0, height = 0, advance = 0;
    };
    // One font at one size: its glyphs, or (as an outline) the ring of a given
    // width around them, which draws in one quad what copies of the glyph drew in many.
    struct Face {
        TTF_Font* ttf = nullptr;
        TTF_Font* symbols = nullptr;  // for what `ttf` has no glyph of
        std::map<char32_t, Glyph> glyphs;
    };
    struct Font : Face {
        int lineSkip = 0;
        std::map<int, Face> outlines;  // by the ring's width in pixels
    };
    struct Page {
        GLuint texture = 0;
        int cursorX = 0, cursorY = 0, shelfHeight = 0;
    };
    Font& font(int pixelSize);
    Face& outline(Font& font, int pixelSize, int width);
    Page& newPage();
    const Glyph& glyph(Face& face, char32_t codepoint);
    // Of text_[first, end) side by side.
    float width(Font& font, std::size_t first, std::size_t end);
    // Breaks text_ into lines_.
    void layoutLines(Font& font, float maxWidth, bool wrap);

    // The text being drawn and its lines, kept from text to text so drawing allocates nothing.
    struct Line {
        std::size_t first, end;  // in text_
        float width;
    };
    std::u32string text_;
    std::vector<Line> lines_;
    std::map<int, Font> fonts_;
    std::vector<std::uint32_t> slot_;  // a glyph and its clear border, on its way to a page
    std::vector<Page> pages_;
    bool ttfStarted_ = false;
};

// Code points of a UTF-8 string into `out`, replacing what it held; malformed
// bytes become U+FFFD.
void decodeUtf8(const std::string& text, std::u32string& out);

}  // namespace app
