/*
 * Turns UTF-8 text into textured quads. draw() decodes the string into text_, breaks it into
 * lines_, and then queues the glyphs in up to three passes: shadow, outline ring, fill. Glyphs are
 * rendered when first measured or drawn, packed into shared atlas pages and kept per font size and
 * ring width. text_, lines_ and slot_ are scratch space that the next text or glyph overwrites, so
 * one renderer handles one text at a time.
 */
#include "app/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

constexpr int kPageSize = 1024;

TTF_Font* openFont(const char* file, int pixelSize) {
    TTF_Font* ttf = TTF_OpenFont(file, pixelSize);
    if (!ttf) throw std::runtime_error(std::string("font ") + file + ": " + TTF_GetError());
    return ttf;
}

// The display and symbol fonts at a size, stroked `outline` pixels wide if not 0.
std::pair<TTF_Font*, TTF_Font*> openFonts(int pixelSize, int outline) {
    TTF_Font* ttf = openFont(TextRenderer::kDisplayFont, pixelSize);
    TTF_Font* symbols = nullptr;
    try {
        symbols = openFont(TextRenderer::kSymbolFont, pixelSize);
    } catch (...) {
        // The first font has no owner yet, so it must be closed before the error travels on.
        TTF_CloseFont(ttf);
        throw;
    }
    TTF_SetFontOutline(ttf, outline);
    TTF_SetFontOutline(symbols, outline);
    return {ttf, symbols};
}

}  // namespace

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 starts as 3
// and becomes E9. A bad or cut-off sequence gives one U+FFFD and moves on by a single byte, so the
// decoder finds the next good character again; a lone E2 82 at the end gives two marks.
void decodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// The fonts must be closed before TTF_Quit, and the GL context has to be alive still for the
// pages.
TextRenderer::~TextRenderer() {
    for (auto& [size, f] : fonts_) {
        TTF_CloseFont(f.ttf);
        TTF_CloseFont(f.symbols);
        for (auto& [width, o] : f.outlines) {
            TTF_CloseFont(o.ttf);
            TTF_CloseFont(o.symbols);
        }
    }
    for (auto& page : pages_) currentGlState().deleteTexture(page.texture);
    if (ttfStarted_) TTF_Quit();
}

TextRenderer::Font& TextRenderer::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    // The font library starts with the first text, so a picture without any never waits for it.
    if (!ttfStarted_) {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
        ttfStarted_ = true;
    }
    // Opened before the map entry is made: if this throws, no entry with null fonts stays behind
    // to be found next time.
    auto [ttf, symbols] = openFonts(pixelSize, 0);
    Font& f = fonts_[pixelSize];
    f.ttf = ttf;
    f.symbols = symbols;
    // Line height comes from the display font alone, so a symbol in a line does not change the
    // spacing.
    f.lineSkip = TTF_FontLineSkip(ttf);
    return f;
}

// The ring faces are separate fonts because the outline width is a setting of the opened font. The
// reference stays good while other widths are added, as map nodes do not move.
TextRenderer::Face& TextRenderer::outline(Font& font, int pixelSize, int width) {
    auto it = font.outlines.find(width);
    if (it != font.outlines.end()) return it->second;
    auto [ttf, symbols] = openFonts(pixelSize, width);
    Face& face = font.outlines[width];
    face.ttf = ttf;
    face.symbols = symbols;
    return face;
}

TextRenderer::Page& TextRenderer::newPage() {
    Page page;
    glGenTextures(1, &page.texture);
    currentGlState().bindTexture(0, page.texture);
    // Left unset: every glyph brings the clear border its filtering reads, and
    // clearing a whole page costs the first text frame several milliseconds.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Adding a page may move the others in the vector, so a Page reference holds only until the
    // next one is made. Glyphs therefore keep the texture name and not the page.
    pages_.push_back(page);
    return pages_.back();
}

// Finds the glyph or renders it into the last page. Pages fill in shelves: slots go left to right,
// and a full row starts a new one above its tallest slot. Earlier pages are not searched for room.
// A glyph without a picture, such as a space, is stored too, with page 0 and its advance, so it is
// not tried again.
const TextRenderer::Glyph& TextRenderer::glyph(Face& font, char32_t codepoint) {
    auto it = font.glyphs.find(codepoint);
    if (it != font.glyphs.end()) return it->second;
    Glyph g;
    // The symbol font is used only when it has the character and the display font does not; one
    // that both lack stays with the display font.
    TTF_Font* from = !TTF_GlyphIsProvided32(font.ttf, codepoint) && TTF_GlyphIsProvided32(font.symbols, codepoint)
                         ? font.symbols
                         : font.ttf;
    int minX, maxX, minY, maxY, advance = 0;
    if (TTF_GlyphMetrics32(from, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) g.advance = advance;
    SDL_Surface* rendered =
        codepoint == U' ' ? nullptr : TTF_RenderGlyph32_Blended(from, codepoint, SDL_Color{255, 255, 255, 255});
    // RGBA32 means the bytes lie in the order R, G, B, A on every platform, as the GL upload
    // expects.
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    // Each glyph takes a slot of its size and a clear texel all round.
    int slotW = rgba ? rgba->w + 2 : 0, slotH = rgba ? rgba->h + 2 : 0;
    if (rgba && rgba->w > 0 && rgba->h > 0 && slotW <= kPageSize && slotH <= kPageSize) {
        Page* page = pages_.empty() ? nullptr : &pages_.back();
        // With the cursor at 1000, a slot 32 wide would end at 1032, past the 1024 of the page, so
        // it opens the next shelf.
        if (page && page->cursorX + slotW > kPageSize) {
            page->cursorX = 0;
            page->cursorY += page->shelfHeight;
            page->shelfHeight = 0;
        }
        if (!page || page->cursorY + slotH > kPageSize) page = &newPage();
        {
            currentGlState().bindTexture(0, page->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Zeroed afresh for each glyph, since the buffer still holds the last one and the
            // border must be transparent. The rows are then copied one by one because the
            // surface's pitch may be wider than its pixels.
            slot_.assign(static_cast<std::size_t>(slotW) * slotH, 0);
            auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
            for (int row = 0; row < rgba->h; ++row)
                std::memcpy(&slot_[static_cast<std::size_t>(row + 1) * slotW + 1],
                            pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, page->cursorX, page->cursorY, slotW, slotH, GL_RGBA, GL_UNSIGNED_BYTE,
                            slot_.data());
            int x = page->cursorX + 1, y = page->cursorY + 1;
            g.page = page->texture;
            g.width = rgba->w;
            g.height = rgba->h;
            // The surface's top row went to the lower texture row: v runs downwards on screen.
            g.uv = {float(x) / kPageSize, float(y + rgba->h) / kPageSize, float(rgba->w) / kPageSize,
                    -float(rgba->h) / kPageSize};
            page->cursorX += slotW;
            page->shelfHeight = std::max(page->shelfHeight, slotH);
        }
    }
    SDL_FreeSurface(rgba);
    return font.glyphs.emplace(codepoint, g).first->second;
}

// Adds up advances without kerning, just as draw() steps along the line, so alignment and drawing
// agree. Measuring also renders glyphs that are not in the atlas yet.
float TextRenderer::width(Font& f, std::size_t first, std::size_t end) {
    float total = 0;
    for (std::size_t i = first; i < end; ++i) total += float(glyph(f, text_[i]).advance);
    return total;
}

void TextRenderer::layoutLines(Font& f, float maxWidth, bool wrap) {
    lines_.clear();
    float space = float(glyph(f, U' ').advance);
    std::size_t start = 0;
    // The test is <= so that text ending in a newline still gets its empty last line, which counts
    // towards the block's height.
    while (start <= text_.size()) {
        std::size_t end = text_.find(U'\n', start);
        if (end == std::u32string::npos) end = text_.size();
        if (!wrap) {
            lines_.push_back({start, end, width(f, start, end)});
        } else {
            // Greedy word wrap; a word wider than the box stays whole on its line. A line is
            // its words with the single spaces between them: one stretch of the text.
            Line line{start, start, 0};
            for (std::size_t pos = start; pos <= end;) {
                // The search can run past this paragraph or find nothing, hence the cap at its
                // end.
                std::size_t gap = std::min(text_.find(U' ', pos), end);
                float word = width(f, pos, gap);
                bool empty = line.first == line.end;
                // With words of 50 and 40, a space of 10 and a box of 90, the sum is 100, so the
                // second word starts a new line and the space between belongs to neither. Leading
                // spaces vanish because the line is still empty when the first word arrives.
                if (!empty && line.width + space + word > maxWidth) {
                    lines_.push_back(line);
                    line = {pos, gap, word};
                } else if (empty) {
                    line = {pos, gap, word};
                } else {
                    line.end = gap;
                    line.width += space + word;
                }
                pos = gap + 1;
            }
            lines_.push_back(line);
        }
        start = end + 1;
    }
}

void TextRenderer::draw(Batch2D& batch, const std::string& utf8, const Rect2D& rect, const TextStyle& style) {
    // Written as a negation so that a NaN size is turned away too.
    if (utf8.empty() || !(style.size >= 1)) return;
    int pixelSize = static_cast<int>(std::lround(std::min(style.size, 400.0f)));
    Font& f = font(pixelSize);
    decodeUtf8(utf8, text_);
    layoutLines(f, rect.width, style.wrap);
    float blockHeight = float(lines_.size() * f.lineSkip);
    // y runs upwards, so the first line hangs from the top of the block. A rect at y 100, 60 high,
    // with two lines of 20 puts the line tops at 150 and 130.
    float top = rect.y + rect.height / 2 + blockHeight / 2;
    // The ring's glyphs are larger by its width on every side: centred on the glyph they surround.
    Face* ring = style.outline > 0 && style.outlineColour.a > 0
                     ? &outline(f, pixelSize, std::max(1, static_cast<int>(std::lround(style.outline))))
                     : nullptr;
    auto glyphs = [&](glm::vec2 offset, glm::vec4 colour, Face* around) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            float width = lines_[i].width;
            float x = style.align == TextAlign::Left    ? rect.x
                      : style.align == TextAlign::Right ? rect.x + rect.width - width
                                                        : rect.x + (rect.width - width) / 2;
            // Positions are rounded to whole pixels before the offset is added, which keeps the
            // glyph texels sharp.
            float lineTop = std::round(top - float(i * f.lineSkip)) + offset.y;
            x = std::round(x) + offset.x;
            for (std::size_t at = lines_[i].first; at < lines_[i].end; ++at) {
                char32_t cp = text_[at];
                const Glyph& g = glyph(f, cp);
                const Glyph& drawn = around ? glyph(*around, cp) : g;
                if (drawn.page) {
                    // A 20x40 glyph with a 24x44 ring gives 2 and 2, so the ring reaches two
                    // pixels past each side.
                    float dx = float(drawn.width - g.width) / 2, dy = float(drawn.height - g.height) / 2;
                    batch.quad({x - dx, lineTop + dy - float(drawn.height), float(drawn.width), float(drawn.height)},
                               colour, drawn.page, drawn.uv);
                }
                // The plain glyph's advance is used in every pass; the ring's own would let it
                // drift from the fill.
                x += float(g.advance);
            }
        }
    };
    // Later quads cover earlier ones, so the order must be shadow, ring, fill.
    if (style.shadow != glm::vec2(0) && style.shadowColour.a > 0) glyphs(style.shadow, style.shadowColour, nullptr);
    if (ring) glyphs({0, 0}, style.outlineColour, ring);
    glyphs({0, 0}, style.colour, nullptr);
}

}  // namespace app
