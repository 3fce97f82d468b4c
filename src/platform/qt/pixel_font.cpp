/*
 * Reads the glyph strip into one bitmask row per line of each character, and draws a line of text
 * from those masks. Load must succeed before Covers can return true. Render reads each character's
 * glyph through Find without checking it, so it relies on Covers(text) holding. It first builds an
 * ink map at the scale, then paints fill on ink, black on pixels next to ink, and grey where ink
 * lies two pixels up and left.
 */
#include "platform/qt/pixel_font.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ralvo {

namespace {
constexpr int kFirst = 32, kLast = 126;
constexpr QRgb kOutline = 0xff000000u;
constexpr QRgb kShadow = 0xff3c3c3cu;  // the palette's dark grey
}  // namespace

bool PixelFont::Load(const Image& strip) {
    loaded_ = false;
    glyphs_ = {};
    // The strip must be 95 characters × 6 = 570 pixels wide and 10 high: 9 glyph rows plus the
    // width row.
    if (strip.width() != (kLast - kFirst + 1) * kPitch || strip.height() != kRows + 1) return false;
    for (int c = kFirst; c <= kLast; ++c) {
        Glyph& g = glyphs_[static_cast<size_t>(c - kFirst)];
        const int x0 = (c - kFirst) * kPitch;
        for (int x = 0; x < kPitch; ++x)
            if (strip.At(x0 + x, kRows) != kBlack) g.width = x + 1;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < g.width; ++x)
                if (strip.At(x0 + x, y) == kWhite) g.rows[static_cast<size_t>(y)] |= static_cast<uint8_t>(1u << x);
    }
    loaded_ = true;
    return true;
}

const PixelFont::Glyph* PixelFont::Find(QChar c) const {
    const int u = c.unicode();
    if (u < kFirst || u > kLast) return nullptr;
    const Glyph& g = glyphs_[static_cast<size_t>(u - kFirst)];
    return g.width > 0 ? &g : nullptr;
}

bool PixelFont::Covers(const QString& text) const {
    if (!loaded_ || text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), [this](QChar c) { return Find(c) != nullptr; });
}

QImage PixelFont::Render(const QString& text, int scale, QRgb fill) const {
    scale = std::max(1, scale);
    // Ink map of the line in screen pixels, one font pixel of space between glyphs.
    int w = 0;
    for (QChar c : text) w += (Find(c)->width + 1) * scale;
    // This drops the gap after the last glyph. For example, widths 5 and 4 at scale 2 give (6+5)·2
    // − 2 = 20. Empty text gives 0.
    w = std::max(0, w - scale);
    const int h = kRows * scale;
    std::vector<bool> ink(static_cast<size_t>(w) * h, false);
    int cx = 0;
    for (QChar c : text) {
        const Glyph& g = *Find(c);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < g.width * scale; ++x)
                if (g.rows[static_cast<size_t>(y / scale)] & (1u << (x / scale)))
                    ink[static_cast<size_t>(y) * w + cx + x] = true;
        cx += (g.width + 1) * scale;
    }
    auto inkAt = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && ink[static_cast<size_t>(y) * w + x]; };

    // One pixel of outline on every side, two more to the right and below for the shadow.
    QImage out(w + 3, h + 3, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // The image has a one-pixel border, so image (x, y) lies over text (x−1, y−1).
            const int tx = x - 1, ty = y - 1;  // text pixel under this image pixel
            if (inkAt(tx, ty)) {
                out.setPixel(x, y, fill);
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = inkAt(tx + dx, ty + dy);
            // The outline wins over the shadow where both apply.
            if (near)
                out.setPixel(x, y, kOutline);
            else if (inkAt(tx - 2, ty - 2))
                out.setPixel(x, y, kShadow);
        }
    return out;
}

int PixelFontScale(int pointSize, double dpi) {
    const double em = pointSize * dpi / 72.0;
    // For example, 12 pt at 96 dpi gives an em of 16; 0.7·16/7 = 1.6, which rounds to a scale of
    // 2.
    return std::max(1, static_cast<int>(std::lround(0.7 * em / 7.0)));
}

}  // namespace ralvo
