// The pixel font: glyphs from font.txt, lines of text drawn with it, and the board label's glyph strip.
#include <algorithm>

#include "art.h"

namespace ralvo::art {

const Glyph& Font::Get(char32_t c) const {
    auto it = glyphs.find(c);
    if (it == glyphs.end()) throw ArtError("font has no glyph U+" + std::to_string(static_cast<unsigned>(c)));
    return it->second;
}

Font LoadFont(const std::string& path) {
    Font font;
    Glyph* cur = nullptr;
    for (const auto& line : ReadLines(path)) {
        if (line.rfind("glyph ", 0) == 0) {
            std::u32string ch = Utf8To32(line.substr(6));
            int below = 0;
            // "glyph g below 2": the character, then how many rows hang below the baseline.
            if (ch.size() == 9 && Utf8To32(" below ") == ch.substr(1, 7) && ch[8] >= U'1' && ch[8] <= U'9') {
                below = static_cast<int>(ch[8] - U'0');
                ch.resize(1);
            }
            if (ch.size() != 1) throw ArtError("bad glyph line: " + line);
            cur = &font.glyphs[ch[0]];
            cur->below = below;
            continue;
        }
        // Glyph rows start with '#' too; comments are told apart by the blank after it.
        if (line.empty() || line.rfind("# ", 0) == 0) {
            cur = nullptr;
            continue;
        }
        if (!cur) throw ArtError("font row outside a glyph: " + line);
        if (cur->w != 0 && static_cast<int>(line.size()) != cur->w) throw ArtError("ragged glyph row: " + line);
        cur->w = static_cast<int>(line.size());
        cur->rows.push_back(line);
        cur->h = static_cast<int>(cur->rows.size());
    }
    return font;
}

int TextWidth(const Font& font, const std::u32string& text, int scale, int spacing) {
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += font.Get(text[i]).w * scale;
        if (i + 1 < text.size()) w += spacing;
    }
    return w;
}

void DrawText(Image& img, const Font& font, const std::u32string& text, int x, int y, int scale, int spacing,
              Rgb color) {
    DrawFancyText(img, font, text, x, y, scale, spacing, [color](int, int) { return color; }, std::nullopt,
                  std::nullopt);
}

void DrawFancyText(Image& img, const Font& font, const std::u32string& text, int x, int y, int scale, int spacing,
                   const std::function<Rgb(int fontRow, int pixelRow)>& fill, std::optional<Rgb> outline,
                   std::optional<Rgb> shadow) {
    // Ink map of the whole line first, so outline and shadow can look at neighbours.
    const int w = TextWidth(font, text, scale, spacing);
    int ascent = 0, descent = 0;
    for (char32_t c : text) {
        ascent = std::max(ascent, font.Get(c).h - font.Get(c).below);
        descent = std::max(descent, font.Get(c).below);
    }
    const int h = (ascent + descent) * scale;
    std::vector<int> ink(static_cast<size_t>(w) * h, -1);  // font row, -1 = paper
    int cx = 0;
    for (char32_t c : text) {
        const Glyph& g = font.Get(c);
        const int top = (ascent - (g.h - g.below)) * scale;  // glyphs stand on a common baseline
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
                if (g.Ink(gx, gy))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            ink[static_cast<size_t>(top + gy * scale + sy) * w + cx + gx * scale + sx] = gy;
        cx += g.w * scale + spacing;
    }
    auto inkAt = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < w && py < h && ink[static_cast<size_t>(py) * w + px] >= 0;
    };
    auto put = [&](int px, int py, Rgb c) {
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height()) img.Set(px, py, c);
    };
    if (shadow)
        for (int py = 0; py < h + 2; ++py)
            for (int px = 0; px < w + 2; ++px)
                if (inkAt(px - 2, py - 2) && !inkAt(px, py)) put(x + px, y + py, *shadow);
    if (outline)
        for (int py = -1; py <= h; ++py)
            for (int px = -1; px <= w; ++px) {
                if (inkAt(px, py)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = inkAt(px + dx, py + dy);
                if (near) put(x + px, y + py, *outline);
            }
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int row = ink[static_cast<size_t>(py) * w + px];
            if (row >= 0) put(x + px, y + py, fill(row, py));
        }
}

Image DrawLabelFont(const Sources& src) {
    // Characters 32..126 side by side, kLabelPitch apart; rows 0..8 the glyph standing on the
    // baseline under row 6, row 9 a grey mark under each column the glyph is wide. A character the
    // font lacks has no marks.
    constexpr int kLabelPitch = 6, kAscent = 7, kDescent = 2;
    const Palette& pal = src.palette;
    Image img(95 * kLabelPitch, kAscent + kDescent + 1, pal["black"]);
    for (char32_t c = 32; c <= 126; ++c) {
        auto it = src.font.glyphs.find(c);
        if (it == src.font.glyphs.end()) continue;
        const Glyph& g = it->second;
        if (g.w > kLabelPitch - 1 || g.h - g.below > kAscent || g.below > kDescent)
            throw ArtError("glyph " + std::to_string(static_cast<unsigned>(c)) + " does not fit the label font");
        const int x0 = static_cast<int>(c - 32) * kLabelPitch, top = kAscent - (g.h - g.below);
        for (int gx = 0; gx < g.w; ++gx) {
            img.Set(x0 + gx, kAscent + kDescent, pal["grey"]);
            for (int gy = 0; gy < g.h; ++gy)
                if (g.Ink(gx, gy)) img.Set(x0 + gx, top + gy, pal["white"]);
        }
    }
    return img;
}

}  // namespace ralvo::art
