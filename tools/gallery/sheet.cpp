// Lays screenshots out as one captioned contact sheet:
//   snackbox_sheet OUT.png COLUMNS SHOT.png CAPTION [SHOT.png CAPTION ...]
// Each shot is shrunk to a quarter of its size; a missing or unreadable shot
// becomes a red tile, so a broken moment shows on the sheet instead of
// silently dropping out.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr int kShrink = 4;
// A 720x1280 shot becomes a 180x320 tile.
constexpr int kTileWidth = 720 / kShrink, kTileHeight = 1280 / kShrink;
constexpr int kCaptionHeight = 44, kGap = 12;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixels are stored row by row, three bytes each, with no padding between rows; rgb must hold
// width * height * 3 bytes before put is called.
struct Sheet {
    int width, height;
    std::vector<std::uint8_t> rgb;
    void put(int x, int y, const std::uint8_t* c) {
        // Drawing outside the sheet is dropped here, so callers need no clipping against its
        // edges.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::copy(c, c + 3, &rgb[(std::size_t(y) * width + x) * 3]);
    }
};

// Averages each kShrink-square block of the shot into one pixel of the tile.
void drawShot(Sheet& sheet, int left, int top, const std::string& file) {
    int w = 0, h = 0, n = 0;
    // The last argument forces three channels whatever the file holds, hence the fixed step of 3
    // below; n receives the file's own count and is not used.
    std::uint8_t* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!pixels) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        const std::uint8_t red[3] = {200, 40, 40};
        for (int y = 0; y < kTileHeight; ++y)
            for (int x = 0; x < kTileWidth; ++x) sheet.put(left + x, top + y, red);
        return;
    }
    // Only whole blocks count, so a 722 pixel wide shot still gives 180 columns. A larger shot is
    // cropped at the right and bottom, a smaller one leaves background showing.
    int tw = std::min(kTileWidth, w / kShrink), th = std::min(kTileHeight, h / kShrink);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx)
                    for (int c = 0; c < 3; ++c) sum[c] += pixels[((y * kShrink + dy) * w + x * kShrink + dx) * 3 + c];
            std::uint8_t avg[3];
            for (int c = 0; c < 3; ++c) avg[c] = std::uint8_t(sum[c] / (kShrink * kShrink));
            sheet.put(left + x, top + y, avg);
        }
    stbi_image_free(pixels);
}

// Wraps the text at the tile width and centres the block as a whole. Text that can't be rendered
// leaves the caption blank.
void drawCaption(Sheet& sheet, TTF_Font* font, int left, int top, const std::string& text) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{235, 235, 235, 255}, kTileWidth);
    if (!rendered) return;
    // On a little-endian machine this format lies in memory as R, G, B, A, so p can go straight to
    // put and p[3] is the alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    int x0 = left + std::max(0, (kTileWidth - rgba->w) / 2);
    // Lines beyond the caption height are cut off, which keeps a long caption out of the tile
    // below.
    for (int y = 0; y < std::min(rgba->h, kCaptionHeight); ++y)
        for (int x = 0; x < std::min(rgba->w, kTileWidth); ++x) {
            auto* p = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // No blending: a pixel at least half opaque is drawn in full, the rest are skipped.
            if (p[3] < 128) continue;
            sheet.put(x0 + x, top + y, p);
        }
    SDL_FreeSurface(rgba);
}

}  // namespace

int main(int argc, char** argv) {
    // Shots and captions come in pairs after three leading arguments, so argc is odd: 5 is one
    // shot, 6 lacks a caption.
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUT.png COLUMNS SHOT.png CAPTION [SHOT.png CAPTION ...]\n", argv[0]);
        return 2;
    }
    // Text that isn't a number reads as 0 and becomes one column, which also keeps the divisions
    // below from dividing by zero.
    int columns = std::max(1, std::atoi(argv[2]));
    int count = (argc - 3) / 2;
    // Rounds up: 5 shots in 3 columns give 7 / 3 = 2 rows.
    int rows = (count + columns - 1) / columns;
    // The extra gap is the left and top margin; 3 columns and 2 rows make 12 + 3 * 192 = 588 by 12
    // + 2 * 376 = 764.
    Sheet sheet{kGap + columns * (kTileWidth + kGap), kGap + rows * (kTileHeight + kCaptionHeight + kGap), {}};
    sheet.rgb.assign(std::size_t(sheet.width) * sheet.height * 3, 28);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 15);
    if (!font) {
        std::fprintf(stderr, "font: %s\n", TTF_GetError());
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 3 columns, shot 4 is in column 1 of row 1, at left 204 and top
        // 388.
        int left = kGap + (i % columns) * (kTileWidth + kGap);
        int top = kGap + (i / columns) * (kTileHeight + kCaptionHeight + kGap);
        drawShot(sheet, left, top, argv[3 + 2 * i]);
        drawCaption(sheet, font, left, top + kTileHeight + 4, argv[4 + 2 * i]);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    if (!stbi_write_png(argv[1], sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
