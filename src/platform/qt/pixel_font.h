// The game's own pixel lettering for the board label, read from the glyph strip built into the
// program, so that the stage caption looks like the GOAL, GAME OVER and STOP pictures.
#pragma once
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/image.h"

namespace ralvo {

class PixelFont {
public:
    // The strip holds characters 32..126, kPitch pixels apart: rows 0..8 the glyph in white on
    // black (baseline under row 6), row 9 a mark under every column the glyph is wide. False,
    // and nothing loaded, when the strip has another size.
    bool Load(const Image& strip);
    bool loaded() const { return loaded_; }
    // Every character of text has a glyph.
    bool Covers(const QString& text) const;
    // text with each font pixel a scale x scale block in fill, a one-pixel black outline and a
    // dark shadow two pixels down and right; transparent around it. Covers(text) must hold.
    QImage Render(const QString& text, int scale, QRgb fill) const;

    static constexpr int kPitch = 6, kRows = 9;

private:
    struct Glyph {
        int width = 0;                    // 0: no glyph
        std::array<uint8_t, kRows> rows{};  // bit x set = ink in column x
    };
    const Glyph* Find(QChar c) const;

    std::array<Glyph, 95> glyphs_{};
    bool loaded_ = false;
};

// Font pixel size for a point size: the capitals, 7 font pixels high, get the cap height of an
// ordinary font of that size (0.7 of its em).
int PixelFontScale(int pointSize, double dpi);

}  // namespace ralvo
