// Side-panel labels, counter digits, message pictures, the title and the program icon.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace ralvo::art {
namespace {

// Draws the side-panel pictures into a Figure: four word labels, a strip of counter digits, four
// framed messages and a title, plus the program icon and its downscaled desktop copies. Each
// picture starts as a black Image. Shade then paints a border or plate through a callback that
// returns a colour, or nullopt to leave the pixel as it is. DrawFancyText then centres a word on
// it, coloured row by row through Bands. Title copies VmskPic and VehiPic from the Figure, so
// those must be drawn before DrawTexts runs.
std::function<Rgb(int, int)> Bands(const Palette& pal, std::vector<std::string> names) {
    return [&pal, names](int row, int) { return pal[names[std::min<size_t>(row, names.size() - 1)]]; };
}

Image Label(const Sources& src, const std::string& text) {
    const Palette& pal = src.palette;
    Image img(81, 27, pal["black"]);
    // Rounded plate.
    Shade(img, 0, 0, 81, 27, [&](int x, int y) -> std::optional<Rgb> {
        // ex and ey are the distances to the nearest side and the nearest top or bottom. Pixels
        // with ex + ey below 3 cut the corners and stay black: (0,2) gives 2 and stays black,
        // while (1,2) gives 3 and becomes the grey rim.
        const int ex = std::min(x, 80 - x), ey = std::min(y, 26 - y);
        if (ex + ey < 3) return std::nullopt;
        if (ex == 0 || ey == 0 || ex + ey == 3) return pal["grey"];
        return pal["dgrey"];
    });
    const auto t = Utf8To32(text);
    const int w = TextWidth(src.font, t, 2, 2);
    // (81 - w) / 2 centres the word: a 41-pixel-wide word starts at x 20.
    DrawFancyText(img, src.font, t, (81 - w) / 2, 7, 2, 2, Bands(pal, {"yellow", "yellow", "yellow", "yellow", "orange", "orange", "orange"}),
                  std::nullopt, pal["black"]);
    return img;
}

Image Digits(const Sources& src) {
    const Palette& pal = src.palette;
    Image img(216, 27, pal["black"]);
    const std::u32string glyphs = U"0123456789- ";
    // Each glyph gets an 18-pixel cell starting at 18g + 1, so '-' (g 10) starts at 181. The
    // twelfth 18-pixel cell, ending at 216, is left as background.
    for (int g = 0; g < 11; ++g) {
        const std::u32string t(1, glyphs[g]);
        DrawFancyText(img, src.font, t, 18 * g + 1, 3, 3, 0, Bands(pal, {"white", "white", "white", "lgrey", "lgrey", "lgrey", "lgrey"}),
                      std::nullopt, pal["dgrey"]);
    }
    return img;
}

Image Message(const Sources& src, int w, const std::string& text, std::vector<std::string> bands) {
    const Palette& pal = src.palette;
    Image img(w, 81, pal["black"]);
    Shade(img, 0, 0, w, 81, [&](int x, int y) -> std::optional<Rgb> {
        // e is the distance to the nearest edge, which gives rings from the outside in: grey,
        // light grey, grey, two black, yellow, then a dark grey fill.
        const int e = std::min({x, y, w - 1 - x, 80 - y});
        if (e == 0) return pal["grey"];
        if (e == 1) return pal["lgrey"];
        if (e == 2) return pal["grey"];
        if (e <= 4) return pal["black"];
        if (e == 5) return pal["yellow"];
        return pal["dgrey"];
    });
    const auto t = Utf8To32(text);
    const int tw = TextWidth(src.font, t, 5, 5);
    // A top of (81 - 35) / 2 = 23 centres a 35-row block in the 81-row plate.
    DrawFancyText(img, src.font, t, (w - tw) / 2, (81 - 35) / 2, 5, 5, Bands(pal, bands), pal["black"], pal["black"]);
    return img;
}

Image Title(const Sources& src, const Figure& fig) {
    const Palette& pal = src.palette;
    Image img(240, 120, pal["black"]);
    Shade(img, 0, 0, 240, 120, [&](int x, int y) -> std::optional<Rgb> {
        const int e = std::min({x, y, 239 - x, 119 - y});
        if (e == 0) return pal["grey"];
        if (e == 1) return pal["yellow"];
        if (e == 2) return pal["grey"];
        // A few stars in the night sky.
        if (y < 80 && Hash01(x, y, 5) > 0.992) return pal["lgrey"];
        return std::nullopt;
    });
    const auto kana = Utf8To32("ラルボ");
    const int kw = TextWidth(src.font, kana, 4, 10);
    DrawFancyText(img, src.font, kana, (240 - kw) / 2, 10, 4, 10,
                  Bands(pal, {"yellow", "yellow", "yellow", "yellow", "yellow", "orange", "orange", "orange", "orange", "red", "red", "red"}),
                  pal["dbrown"], pal["red"]);
    const auto latin = Utf8To32("RALVO");
    const int lw = TextWidth(src.font, latin, 2, 8);
    DrawFancyText(img, src.font, latin, (240 - lw) / 2, 66, 2, 8, Bands(pal, {"cyan"}), std::nullopt, pal["blue"]);
    // A stretch of track with the car on it.
    Shade(img, 3, 88, 234, 29, [&](int x, int y) -> std::optional<Rgb> {
        // d counts rows from the strip's middle row 14 (image row 102). Rows 5 and 6 away are
        // rails, up to 9 away are sleepers in columns three on and three off, and up to 11 away is
        // gravel.
        const int d = std::abs(y - 14);
        if (d == 5 || d == 6) return pal["lgrey"];
        if (d <= 9 && (x % 6) < 3) return pal["brown"];
        if (d <= 11) return Hash01(x, y, 9) < 0.22 ? pal["grey"] : pal["dgrey"];
        return std::nullopt;
    });
    // ANDing the mask first clears the car's shape out of the track. The sprite is then applied
    // over that hole.
    BitBlt(img, 150, 92, 21, 21, fig.VmskPic, 0, 0, Rop::And);
    BitBlt(img, 150, 92, 21, 21, fig.VehiPic, 0, 0, Rop::Invert);
    return img;
}

}  // namespace

void DrawTexts(const Sources& src, Figure& fig) {
    fig.TxtScore = Label(src, "SCORE");
    fig.TxtTotal = Label(src, "TOTAL");
    fig.TxtTime = Label(src, "TIME");
    fig.TxtNext = Label(src, "NEXT");
    fig.TxtDigit = Digits(src);
    fig.MsgText[0] = Message(src, 162, "GOAL", {"white", "yellow", "yellow", "yellow", "orange", "orange", "orange"});
    fig.MsgText[1] = Message(src, 324, "GAME OVER", {"yellow", "orange", "orange", "orange", "red", "red", "red"});
    fig.MsgText[2] = Message(src, 243, "TIME UP", {"white", "cyan", "cyan", "cyan", "cyan", "lgrey", "lgrey"});
    fig.MsgText[3] = Message(src, 162, "STOP", {"white", "lgrey", "lgrey", "lgrey", "red", "red", "red"});
    // The title comes last because it depends only on the vehicle pictures, not on the other
    // texts.
    fig.TitlePic = Title(src, fig);
}

bool IconCorner(int x, int y) {
    const int ex = std::min(x, 63 - x), ey = std::min(y, 63 - y);
    // A pixel is cut when it lies within 8 pixels of two edges and its centre is more than 8 away
    // from the corner circle's centre. For (0,0), hypot(7.5, 7.5) is about 10.6, so it is cut.
    return ex < 8 && ey < 8 && std::hypot(8 - ex - 0.5, 8 - ey - 0.5) > 8;
}

Image DesktopIcon(const Image& icon, int size, std::vector<bool>& transparent) {
    Image out(size, size);
    transparent.assign(static_cast<size_t>(size * size), false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The icon pixel under the centre of the output pixel.
            const int sx = (2 * x + 1) * icon.width() / (2 * size);
            const int sy = (2 * y + 1) * icon.height() / (2 * size);
            out.Set(x, y, icon.At(sx, sy));
            // Transparency is tested at the sampled source pixel, so the rounded corners shrink
            // with the icon. At size 32, output x 0 samples sx 1.
            transparent[static_cast<size_t>(y * size + x)] = IconCorner(sx, sy);
        }
    return out;
}

Image DrawIcon(const Sources& src, const Figure&) {
    const Params& p = src.params;
    const Palette& pal = src.palette;
    Image img(64, 64, pal["black"]);
    const auto car = VehicleShader(p, -45.0, 32, 32, 2.2);
    Shade(img, 0, 0, 64, 64, [&](int x, int y) -> std::optional<Rgb> {
        // Rounded square of grass, a diagonal track and the car on it, edged as on the board.
        if (IconCorner(x, y)) return std::nullopt;
        const int ex = std::min(x, 63 - x), ey = std::min(y, 63 - y);
        // The car is drawn first. A neighbouring car pixel in any of the four directions then
        // gives a one-pixel outline around it.
        if (auto c = car(x, y)) return c;
        if (car(x - 1, y) || car(x + 1, y) || car(x, y - 1) || car(x, y + 1)) return p.Col("vehicle.outline");
        // d is zero on the diagonal x + y = 63, from bottom-left to top-right. Rails lie 8.5 to 11
        // across it, sleepers out to 14, and gravel out to 17.
        const double d = (x - (63 - y)) / 1.41421356;  // across the track
        const double t = (x + (63 - y)) / 1.41421356;  // along it
        const double ad = std::abs(d);
        if (ad >= 8.5 && ad <= 11) return pal["lgrey"];
        // Adding 100 keeps t positive, so fmod repeats the same 4-on, 5-off sleeper pattern along
        // the whole diagonal.
        if (ad <= 14 && std::fmod(t + 100, 9.0) < 4) return pal["brown"];
        if (ad <= 17) return Hash01(x, y, 3) < 0.2 ? pal["grey"] : pal["dgrey"];
        // Grass pixels within two of the edge form a yellow border.
        if (std::min(ex, ey) <= 1) return pal["yellow"];
        return Hash01(x, y, 4) < 0.06 ? pal["green"] : pal["dgreen"];
    });
    return img;
}

}  // namespace ralvo::art
