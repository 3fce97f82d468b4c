// Sprites, overlays, markers and frame pieces.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "art_shapes.h"

namespace ralvo::art {
namespace {

constexpr double kPi = std::numbers::pi;

// ------------------------------------------------------------------ rock

// A rock of the given radius about (0, 0). The board around it is black and many cells are
// dark, so the stone is light and ringed by a light outline; a dark rim inside that ring
// keeps it apart from light cells (platforms, rails). Without `outline` the ring is left
// out, for pieces whose ring must not cover a neighbouring piece.
std::optional<Rgb> RockAt(const Params& p, double dx, double dy, double spin, double radius, int seed,
                          bool outline = true) {
    const double r = std::hypot(dx, dy);
    const double phi = std::atan2(dy, dx);
    // Ragged edge: for radius r the edge wanders within r ± 1.1 as the angle turns, and the seed
    // shifts the bumps so that pieces differ. Beyond edge + 1 is empty, the pixel band just
    // outside the edge is the optional outline, and the band just inside it is the rim.
    const double edge = radius + 0.7 * std::sin(3 * phi + seed) + 0.4 * std::cos(5 * phi + 2 * seed);
    if (r > edge + 1.0) return std::nullopt;
    if (r > edge) return outline ? std::optional<Rgb>(p.Col("rock.outline")) : std::nullopt;
    if (r > edge - 1.0) return p.Col("rock.rim");
    // Surface pattern turns with the rock; light comes from the top left.
    const double ca = std::cos(spin), sa = std::sin(spin);
    // Pattern coordinates are turned by spin, so frames 0 and 1 (spin 0 and π/4) show the same
    // rock rotated.
    const double tx = dx * ca + dy * sa, ty = -dx * sa + dy * ca;
    // Light grows toward the top left: with radius 6, (−3, −3) gives 0.71 and is lit, while (3, 3)
    // gives −0.71 and is shaded.
    const double light = -(dx + dy) / (radius * 1.41);
    // Specks are hashed on cells 1.25 pixels wide in the turned coordinates; the +50 keeps the
    // cell indices non-negative for points up to 62 pixels out.
    const double speck = Hash01(static_cast<int>(std::floor(tx * 0.8 + 50)), static_cast<int>(std::floor(ty * 0.8 + 50)), seed);
    // Specks and flecks are chosen before the lighting, so they show on the lit and the shaded
    // side alike.
    if (speck > 0.86) return p.Col("rock.speck");
    if (speck < 0.10) return p.Col("rock.shade");
    if (light > 0.2) return p.Col("rock.light");
    if (light < -0.5) return p.Col("rock.shade");
    return p.Col("rock.body");
}

// ------------------------------------------------------------------ aeroplane

std::optional<Rgb> PlaneAt(const Palette& pal, double u, double v) {
    // u runs forward toward the propeller and v sideways; using |v| mirrors every test, so both
    // wings and both tail halves come from one half.
    const double av = std::abs(v);
    // Spinning propeller.
    if (u >= 13.0 && u <= 14.2 && av <= 6.5) return pal["grey"];
    // Fuselage with a rounded nose and a slim tail.
    double half = u > 8 ? 3.0 * std::sqrt(std::max(0.0, 1 - std::pow((u - 8) / 5.0, 2))) : u < -2 ? 3.0 - (-2 - u) * 0.1 : 3.0;
    // The fuselage is tested before the wing, so it lies over the wing root.
    if (u >= -16 && u <= 13 && av <= half) {
        if (u > 10.5) return pal["red"];
        if (u >= 3 && u <= 7 && av <= 1.6) return pal["cyan"];
        if (u < -6 && u > -8) return pal["red"];
        return pal["lgrey"];
    }
    // Main wing with rounded tips and roundels.
    const double lead = 4.0 - av * 0.08, trail = -3.5 + av * 0.08;
    // The span is 17, cut back one unit for every unit that u lies more than 2 from the chord's
    // middle, which rounds off the tips' corners.
    const double tip = 17.0 - std::max(0.0, std::abs(u - (lead + trail) / 2) - 2.0);
    if (av <= tip && u <= lead && u >= trail) {
        // The roundel is centred 11 out on the chord's middle: red within about 2.55 pixels, with
        // a white centre within about 1.41.
        const double ru = u - (lead + trail) / 2, rv = av - 11.0;
        if (ru * ru + rv * rv <= 6.5) return ru * ru + rv * rv <= 2.0 ? pal["white"] : pal["red"];
        return pal["white"];
    }
    // Tail plane.
    if (av <= 7.0 && u <= -12.0 + av * 0.15 && u >= -16) return pal["white"];
    return std::nullopt;
}

// ------------------------------------------------------------------ explosion, crash

std::optional<Rgb> BlastAt(const Palette& pal, int frame, double dx, double dy) {
    const double r = std::hypot(dx, dy), phi = std::atan2(dy, dx);
    switch (frame) {
        case 0: {
            // Frame 0, the flash: a white core, yellow out to 6, and orange out to spikes that
            // reach 10 in eight directions (where |cos 4φ| is 1) and 7.5 between them.
            const double spikes = 7.5 + 2.5 * std::pow(std::abs(std::cos(4 * phi)), 6);
            if (r <= 3.5) return pal["white"];
            if (r <= 6.0) return pal["yellow"];
            if (r <= spikes) return pal["orange"];
            return std::nullopt;
        }
        case 1: {
            // Frame 1, the fireball: a ragged radius R within 12 ± 3.4, banded white, yellow,
            // orange and red at 30, 55, 82 and 100 % of R, with a dark grey fringe out to R + 1.5.
            const double R = 12.0 + 2.2 * std::sin(7 * phi) + 1.2 * std::sin(11 * phi + 1);
            if (r > R + 1.5) {
                // Flying sparks.
                if (r < 15 && Hash01(static_cast<int>(dx + 40), static_cast<int>(dy + 40), 17) > 0.93) return pal["yellow"];
                return std::nullopt;
            }
            if (r <= 0.30 * R) return pal["white"];
            if (r <= 0.55 * R) return pal["yellow"];
            if (r <= 0.82 * R) return pal["orange"];
            if (r <= R) return pal["red"];
            return pal["dgrey"];
        }
        // Frame 2 and any later frame draw the crater.
        default: {
            // What stays on the board: a scorched crater with a few embers.
            const double R = 10.5 + 1.5 * std::sin(5 * phi + 0.5) + ValueNoise(dx, dy, 3.0, 23) * 2.0;
            if (r > R) {
                if (r < 14.5 && Hash01(static_cast<int>(dx + 40), static_cast<int>(dy + 40), 29) > 0.90) return pal["dbrown"];
                return std::nullopt;
            }
            const double n = Hash01(static_cast<int>(dx + 40), static_cast<int>(dy + 40), 31);
            // Crater rings: a black centre with orange embers, a dark grey middle with red specks,
            // and a brown and dark brown outer rim.
            if (r <= 4.5) return n > 0.85 ? pal["orange"] : pal["black"];
            if (r <= 7.0) return n > 0.92 ? pal["red"] : pal["dgrey"];
            return n > 0.6 ? pal["brown"] : pal["dbrown"];
        }
    }
}

std::optional<Rgb> CrashAt(const Params& p, int frame, double dx, double dy) {
    const Palette& pal = *p.palette;
    const double r = std::hypot(dx, dy), phi = std::atan2(dy, dx);
    // Hash cells shared by all the frames; floor makes them whole pixels and +40 keeps them
    // non-negative.
    const int hx = static_cast<int>(std::floor(dx + 40)), hy = static_cast<int>(std::floor(dy + 40));
    switch (frame) {
        case 0: {
            // Frame 0: a small flash with eight rays, 4 long between the peaks and up to 12 where
            // |cos(4φ + 0.3)| is 1; the inner 60 % of each ray is yellow.
            const double ray = 4.0 + 8.0 * std::pow(std::abs(std::cos(4 * phi + 0.3)), 8);
            if (r <= 2.5) return pal["white"];
            if (r <= ray) return r <= ray * 0.6 ? pal["yellow"] : pal["orange"];
            return std::nullopt;
        }
        case 1: {
            // Frame 1: a fireball of radius 10 plus noise and a six-lobed wobble, with
            // two-coloured sparks outside it.
            const double R = 10.0 + 2.5 * ValueNoise(dx, dy, 2.5, 41) + 1.5 * std::sin(6 * phi);
            if (r > R) {
                if (r < 15 && Hash01(hx, hy, 43) > 0.92) return Hash01(hx, hy, 44) > 0.5 ? pal["yellow"] : pal["orange"];
                return std::nullopt;
            }
            if (r <= 0.35 * R) return pal["white"];
            if (r <= 0.65 * R) return pal["yellow"];
            return r <= 0.88 * R ? pal["orange"] : pal["red"];
        }
        case 2: {
            // Flames below, smoke rising above.
            const double smokeY = dy + 5.0;
            // Smoke is an ellipse centred 5 pixels above the middle and flame one centred 4 below,
            // since image y grows downward.
            const double smoke = std::hypot(dx * 0.9, smokeY * 1.1) - 9.0 - 3.0 * ValueNoise(dx, dy, 3.0, 47);
            const double flame = std::hypot(dx * 1.2, (dy - 4.0) * 0.8) - 7.5 - 3.0 * ValueNoise(dx, dy, 2.0, 53);
            // Flame is tested first, so it covers the smoke where the two overlap. It is yellow
            // more than 4 inside, orange to 1.5 inside and red at the edge.
            if (flame <= 0) return flame < -4 ? pal["yellow"] : flame < -1.5 ? pal["orange"] : pal["red"];
            if (smoke <= 0) return smoke < -3 && Hash01(hx, hy, 59) > 0.5 ? pal["grey"] : pal["dgrey"];
            if (r < 14.5 && Hash01(hx, hy, 61) > 0.94) return pal["yellow"];
            return std::nullopt;
        }
        default: {
            // The wreck: the car thrown askew, blackened, with a last plume of smoke.
            const double a = 35 * kPi / 180, ca = std::cos(a), sa = std::sin(a);
            // The wreck is the vehicle turned 35° about offset (−1, 3) from the frame's middle,
            // sampled through VehiclePixel in its own forward/right coordinates.
            const double ux = dx + 1, uy = dy - 3;
            if (auto c = VehiclePixel(p, ux * ca + uy * sa, -ux * sa + uy * ca)) {
                // Body pixels become scorched brown or orange by hash, cab and lamp pixels become
                // dark grey, and any other vehicle colour is kept.
                if (*c == p.Col("vehicle.body")) return Hash01(hx, hy, 67) > 0.55 ? pal["dbrown"] : pal["orange"];
                if (*c == p.Col("vehicle.cab") || *c == p.Col("vehicle.lamp")) return pal["dgrey"];
                return c;
            }
            // A smoke puff up and right of the wreck at (3, −9), then a small fire of radius 3.2
            // at (−6, 8).
            const double smoke = std::hypot(dx - 3, (dy + 9) * 1.2) - 5.5 - 2.5 * ValueNoise(dx, dy, 2.5, 71);
            if (smoke <= 0) return smoke < -2.5 ? pal["grey"] : pal["dgrey"];
            if (std::hypot(dx + 6, dy - 8) < 3.2) return Hash01(hx, hy, 73) > 0.4 ? pal["red"] : pal["orange"];
            if (r < 14.5 && Hash01(hx, hy, 79) > 0.95) return pal["dgrey"];
            return std::nullopt;
        }
    }
}

// ------------------------------------------------------------------ turntable disc

std::optional<Rgb> DiscAt(const Palette& pal, int frame, double dx, double dy) {
    const double r = std::hypot(dx, dy);
    // The disc ends at 10.3 in every frame; the band outside 9.3 is its grey rim.
    if (r > 10.3) return std::nullopt;
    if (r > 9.3) return pal["grey"];
    // Bridge directions in degrees, clockwise from east.
    std::vector<double> bridges;
    // Frame 0 is a crossing, 1 east-west only, 2 north-south only and 3 has no bridge; frame 4
    // onward is a crossing turned 22.5° per frame, so frame 5 lies at 22.5° and 112.5°.
    switch (frame) {
        case 0: bridges = {0, 90}; break;
        case 1: bridges = {0}; break;
        case 2: bridges = {90}; break;
        case 3: break;
        default: bridges = {22.5 * (frame - 4), 22.5 * (frame - 4) + 90}; break;
    }
    std::optional<Rgb> out;
    for (double deg : bridges) {
        const double a = deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
        // v is the distance from the bridge's axis: light within 2.6, and a brown edge out to 4.3
        // only where no earlier bridge has coloured the point.
        const double v = std::abs(-dx * sa + dy * ca);
        if (v <= 2.6) out = pal["lgrey"];
        else if (v <= 4.3 && !out) out = pal["brown"];
    }
    // This second pass runs after all bridges are laid: a light pixel lying 1.2–2.6 from any axis
    // turns brown, even one inside another bridge's light band.
    for (double deg : bridges) {
        const double a = deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
        const double v = std::abs(-dx * sa + dy * ca);
        if (v > 1.2 && v <= 2.6 && out == pal["lgrey"]) out = pal["brown"];
    }
    // The yellow hub lies over everything within 1.8; off the bridges the deck is dark brown
    // outside 7.5 and dark grey within.
    if (r <= 1.8) return pal["yellow"];
    if (out) return out;
    return r > 7.5 ? pal["dbrown"] : pal["dgrey"];
}

// ------------------------------------------------------------------ marsh collapse water

Rgb PortalDark(const Sources& src) { return src.params.Col("portal.core"); }

struct Offset {
    int x, y;
};
// Top-left box pixel of each fall frame. Frames 0–2 sit at (22, 22) over the middle of the box,
// and 3–6 each lean toward the box corner whose arc FallAt draws: (80, 80), (0, 80), (0, 0) and
// (80, 0).
constexpr Offset kCollapseOffset[7] = {{22, 22}, {22, 22}, {22, 22}, {35, 35}, {6, 35}, {6, 6}, {35, 6}};

std::optional<Rgb> FallAt(const Params& p, int v, int fx, int fy) {
    const Palette& pal = *p.palette;
    // bx and by are box pixels: the frame pixel (fx, fy) plus that frame's offset.
    const double bx = kCollapseOffset[v].x + fx, by = kCollapseOffset[v].y + fy;
    // How far inside the sunk stretch the point lies (positive = water).
    double inside;
    // A noise wobble of 2.2 × (noise − 0.5), seeded per frame, roughens the water's border.
    const double wobble = 2.2 * (ValueNoise(bx, by, 4.0, 100 + v) - 0.5);
    // Distance to the nearest side of the 40-pixel frame; only the corner arcs use it, to taper
    // the band.
    const double edge = std::min({fx + 0.5, fy + 0.5, 39.5 - fx, 39.5 - fy});  // fade out at the frame edge
    if (v == 0) {
        // Frame 0: a round pool of radius 16 about the box middle.
        inside = 16.0 - std::hypot(bx - 40, by - 40);
    } else if (v == 1 || v == 2) {
        // Frames 1 and 2: a straight stretch, east-west or north-south, 12 either side of the
        // middle line, tapering over the last 5 pixels at both frame ends. For example, frame 1 at
        // fx = 2 has half-width 12 × 2.5/5 = 6, so a point 4 off the line is 2 inside.
        const double across = v == 1 ? std::abs(by - 40) : std::abs(bx - 40);
        const double along = v == 1 ? std::min(fx + 0.5, 39.5 - fx) : std::min(fy + 0.5, 39.5 - fy);
        inside = 12.0 * std::min(1.0, along / 5.0) - across;
    } else {
        // Frames 3–6: a band 11.5 either side of a quarter circle of radius 40 about one box
        // corner, tapered near the frame's sides.
        static constexpr int kCorner[4][2] = {{80, 80}, {0, 80}, {0, 0}, {80, 0}};
        const int c = v - 3;
        const double d = std::hypot(bx - kCorner[c][0], by - kCorner[c][1]);
        inside = 11.5 * std::min(1.0, edge / 5.0) - std::abs(d - 40.0);
    }
    inside += wobble;
    // Outside is dry ground; the first 1.3 pixels inside are an olive bank.
    if (inside < 0) return std::nullopt;
    if (inside < 1.3) return pal["olive"];
    // Broken sleepers afloat, ripples on the water.
    const int hx = static_cast<int>(bx) / 3, hy = static_cast<int>(by) / 2;
    if (inside > 3 && Hash01(hx, hy, 211 + v) > 0.90) return pal["brown"];
    const double ripple = std::sin((bx * 0.7 + by * 0.35) + 3 * ValueNoise(bx, by, 5.0, 300 + v));
    if (ripple > 0.93 && inside > 2) return pal["cyan"];
    return pal["blue"];
}

// ------------------------------------------------------------------ markers

bool DoubleArrowAt(double u, double v) {
    // A two-headed arrow along u: a shaft 2 wide for |u| < 3.5, and heads for |u| 3.5–9 that
    // narrow from 5.5 either side to a point at 9.
    const double au = std::abs(u), av = std::abs(v);
    if (au >= 3.5 && au <= 9 && av <= 9 - au) return true;
    return au < 3.5 && av <= 1.0;
}

// Eleven 23-pixel frames in one strip. Marker pixel (x, y) stands over box pixel (30 + x, 30 + y),
// so frames 0–6 take the portal colour that lies under them.
Image MarkerFrames(const Sources& src) {
    const Palette& pal = src.palette;
    Image img(253, 23);
    for (int f = 0; f < 11; ++f)
        Shade(img, 23 * f, 0, 23, 23, [&](int x, int y) -> std::optional<Rgb> {
            const double bx = 30 + x, by = 30 + y;  // box pixel under this marker pixel
            const double dx = bx - 40, dy = by - 40;
            // Frames 7–10 are bridge decks; frames 3–6 get no ink and show the bare portal.
            if (f >= 7) return BridgeDeck(src, f, x, y);
            bool ink = false;
            if (f == 0) {
                // Undirected warp: a four-pointed sparkle.
                const double au = std::abs(dx), av = std::abs(dy);
                // Sparkle: thin arms 7 long along both axes, thicker short points out to 3.5, and
                // a diamond within 2.5 at the middle.
                ink = (au <= 0.6 && av <= 7) || (av <= 0.6 && au <= 7) || (au <= 1.6 && av <= 3.5 - au) ||
                      (av <= 1.6 && au <= 3.5 - av) || (au + av <= 2.5);
            } else if (f <= 2) {
                // Frame 1 points east-west; frame 2 swaps the axes to point north-south.
                ink = f == 1 ? DoubleArrowAt(dx, dy) : DoubleArrowAt(dy, dx);
            }
            if (ink) return pal["white"];
            return Portal(src, bx, by);
        });
    return img;
}

// ------------------------------------------------------------------ board frame

Rgb GirderAt(const Palette& pal, int along, int across, int width) {
    // A riveted steel girder; 'along' runs the length, 'across' 0..width-1.
    if (across == 0 || across == width - 1) return pal["black"];
    if (across == 1 || across == width - 2) return pal["grey"];
    const int inner = across - 2, span = width - 4;
    // Diagonal lattice bars of both slopes repeat every 27 along the girder; the extra +27 and %
    // keep the remainder non-negative when along − inner is negative.
    if ((along + inner) % 27 == 0 || ((along - inner) % 27 + 27) % 27 == 0) return pal["grey"];
    // Rivets sit midway between bars, one pixel inside each grey edge: for width 20 they fall at
    // across 3 and 16.
    if (along % 27 == 13 && (inner == 1 || inner == span - 2)) return pal["lgrey"];
    return pal["dgrey"];
}

}  // namespace

std::optional<Rgb> PortalAt(const Sources& src, double bx, double by) {
    // The round portal of a warp cell, centred on the box. The markers take their background from it,
    // so they sit seamlessly on the cell picture.
    const Params& p = src.params;
    const double dx = bx - 40, dy = by - 40, r = std::hypot(dx, dy), phi = std::atan2(dy, dx);
    const double R = p.Num("portal.radius"), ring = p.Num("portal.ring");
    // Beyond R + 5 is outside the portal; from R + 2 to R + 5 is the stone ring.
    if (r > R + 5.0) return std::nullopt;
    if (r > R + 2.0) {
        // A ring of stones around the portal.
        const int stone = static_cast<int>(std::floor((phi + kPi) / (2 * kPi) * 16));
        const double mid = (std::floor((phi + kPi) / (2 * kPi) * 16) + 0.5) / 16 * 2 * kPi - kPi;
        if (std::abs(phi - mid) * r > 3.0) return PortalDark(src);
        return stone % 2 ? src.palette["lgrey"] : src.palette["grey"];
    }
    // A dark gap between the stones and the portal, then a 1-pixel glow, then the coloured ring of
    // width ring.
    if (r > R) return PortalDark(src);
    if (r > R - 1.0) return p.Col("portal.glow");
    if (r > R - ring) return p.Col("portal.color");
    // Inside the ring, three spiral arms where sin(3φ + 0.6 r) > 0.75, kept out of the very
    // middle; arm parts within 3 of the ring glow.
    const double s = std::sin(3 * phi + r * 0.6);
    if (s > 0.75 && r > 2.5) return r > R - ring - 3 ? p.Col("portal.glow") : p.Col("portal.color");
    return p.Col("portal.core");
}

Rgb BridgeDeck(const Sources& src, int frame, int x, int y) {
    // A deck laid across the covered track, turned with the cell: planks across the deck and
    // parapets along both edges.
    const Palette& pal = src.palette;
    // Frames 7 and 9 run the deck north-south, along the image's y; frames 8 and 10 run it
    // east-west.
    const bool across = (frame - 7) % 2 == 0;  // deck runs north-south at rotation 0
    const int along = across ? y : x, side = across ? x : y;
    // Across the 23 pixels: black at 0 and 22, light grey at 1 and 21, grey at 2 and 20.
    if (side <= 1 || side >= 21) return side == 0 || side == 22 ? pal["black"] : pal["lgrey"];
    if (side == 2 || side == 20) return pal["grey"];
    // Plank seams every 4 pixels; alternate planks are plain brown or brown with hashed dark
    // knots.
    if (along % 4 == 0) return pal["dbrown"];
    return (along / 4) % 2 ? pal["brown"] : Hash01(along, side, 7) < 0.15 ? pal["dbrown"] : pal["brown"];
}

// For the markers, which need a colour at every pixel, even outside the portal.
Rgb Portal(const Sources& src, double bx, double by) {
    auto c = PortalAt(src, bx, by);
    return c ? *c : PortalDark(src);
}


void DrawSprites(const Sources& src, Figure& fig) {
    const Params& p = src.params;
    const Palette& pal = src.palette;

    DrawVehicleFrames(src, fig);

    // Five 21-pixel rock frames, each with its mask. Frames 0 and 1 are the whole rock turned by
    // 45°; 2–4 break into 3, 5 and 7 pieces that fly out to 3, 5.5 and 7.5 and shrink from 4.6 to
    // 1.6.
    fig.RockPic.Reset(105, 21);
    fig.RmskPic.Reset(105, 21, kWhite);
    for (int f = 0; f < 5; ++f)
        ShadeSprite(fig.RockPic, fig.RmskPic, 21 * f, 0, 21, 21, [&, f](int x, int y) -> std::optional<Rgb> {
            const double dx = x - 10, dy = y - 10;
            if (f < 2) return RockAt(p, dx, dy, f * kPi / 4, p.Num("rock.radius"), 1);
            // Breaking up: the pieces fly apart and shrink.
            const int pieces = f == 2 ? 3 : f == 3 ? 5 : 7;
            const double dist = f == 2 ? 3.0 : f == 3 ? 5.5 : 7.5;
            const double size = f == 2 ? 4.6 : f == 3 ? 2.8 : 1.6;
            // Every piece's stone before any outline, so no ring covers another piece.
            for (const bool outline : {false, true})
                for (int i = 0; i < pieces; ++i) {
                    // Pieces are spread evenly round the circle, the pattern turns 0.4 per frame,
                    // and each piece gets its own spin and seed.
                    const double a = 2 * kPi * i / pieces + 0.4 * f;
                    const double cx = dist * std::cos(a), cy = dist * std::sin(a);
                    if (auto c = RockAt(p, dx - cx, dy - cy, a, size, 2 + i, outline)) return c;
                }
            // The last frame adds scattered light dust within 9 of the middle.
            if (f == 4 && std::hypot(dx, dy) < 9 && Hash01(x, y, 90) > 0.9) return p.Col("rock.light");
            return std::nullopt;
        });

    fig.PlanePic.Reset(82, 41);
    fig.PmaskPic.Reset(82, 41, kWhite);
    for (int f = 0; f < 2; ++f) {
        // Two plane frames, headed 45° and 135°; each pixel is turned into the plane's
        // forward/sideways coordinates before PlaneAt sees it.
        const double a = (f == 0 ? 45.0 : 135.0) * kPi / 180, ca = std::cos(a), sa = std::sin(a);
        ShadeSprite(fig.PlanePic, fig.PmaskPic, 41 * f, 0, 41, 41, [&](int x, int y) {
            const double dx = x - 20, dy = y - 20;
            return PlaneAt(pal, dx * ca + dy * sa, -dx * sa + dy * ca);
        });
        Outline(fig.PlanePic, fig.PmaskPic, 41 * f, 41, 41, pal["dgrey"], {pal["grey"]});
    }

    // Three 31-pixel blast frames, each centred on pixel 15.
    fig.BombPic.Reset(93, 31);
    fig.BmskPic.Reset(93, 31, kWhite);
    for (int f = 0; f < 3; ++f)
        ShadeSprite(fig.BombPic, fig.BmskPic, 31 * f, 0, 31, 31,
                    [&, f](int x, int y) { return BlastAt(pal, f, x - 15, y - 15); });

    // Four 31-pixel crash frames, centred the same way.
    fig.CrashPic.Reset(124, 31);
    fig.CmaskPic.Reset(124, 31, kWhite);
    for (int f = 0; f < 4; ++f)
        ShadeSprite(fig.CrashPic, fig.CmaskPic, 31 * f, 0, 31, 31,
                    [&, f](int x, int y) { return CrashAt(p, f, x - 15, y - 15); });

    fig.MarshPic.Reset(168, 21);
    fig.MmaskPic.Reset(21, 21, kWhite);
    // Disc masks go to a scratch image; DiscAt is empty exactly beyond 10.3 in every frame, so the
    // first frame's mask fits all eight.
    Image discMasks(168, 21, kWhite);
    for (int f = 0; f < 8; ++f)
        ShadeSprite(fig.MarshPic, discMasks, 21 * f, 0, 21, 21, [&, f](int x, int y) { return DiscAt(pal, f, x - 10, y - 10); });
    // Only frame 0's mask is kept as MmaskPic; the loops below then set black, in each of the
    // eight frames, every pixel that this mask leaves white.
    BitBlt(fig.MmaskPic, 0, 0, 21, 21, discMasks, 0, 0, Rop::Copy);
    // One mask serves every disc frame: the disc outline is the same in all of them.
    for (int f = 0; f < 8; ++f)
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                if (fig.MmaskPic.At(x, y) == kWhite) fig.MarshPic.Set(21 * f + x, y, kBlack);

    fig.FallPic.Reset(280, 40);
    fig.FmskPic.Reset(280, 40, kWhite);
    // Seven 40-pixel fall frames, in the order FallAt numbers them.
    for (int v = 0; v < 7; ++v)
        ShadeSprite(fig.FallPic, fig.FmskPic, 40 * v, 0, 40, 40, [&, v](int x, int y) { return FallAt(p, v, x, y); });

    fig.WarpPic = MarkerFrames(src);

    // Girders: the side piece runs down 243 pixels (along = y), and the top piece runs across 81
    // (along = x).
    fig.SidePic.Reset(20, 243);
    Shade(fig.SidePic, 0, 0, 20, 243, [&](int x, int y) { return std::optional<Rgb>(GirderAt(pal, y, x, 20)); });
    fig.TopbPic.Reset(81, 10);
    Shade(fig.TopbPic, 0, 0, 81, 10, [&](int x, int y) { return std::optional<Rgb>(GirderAt(pal, x, y, 10)); });
    fig.NookPic.Reset(80, 10);
    // Four 20 × 10 corner plates: frame 0 top left, 1 top right, 2 bottom left, 3 bottom right. ox
    // and oy measure from the plate's outer corner.
    for (int f = 0; f < 4; ++f)
        Shade(fig.NookPic, 20 * f, 0, 20, 10, [&](int x, int y) -> std::optional<Rgb> {
            // Corner plates: black on the outer edges, bolted in the middle.
            const bool right = f == 1 || f == 3, bottom = f >= 2;
            const int ox = right ? 19 - x : x, oy = bottom ? 9 - y : y;
            if (ox == 0 || oy == 0) return pal["black"];
            // The inward-facing edges are grey too; the bolt in the middle is light grey within
            // 1.6 and grey out to 2.6.
            if (ox == 1 || oy == 1 || x == (right ? 0 : 19) || y == (bottom ? 0 : 9)) return pal["grey"];
            const double r = std::hypot(x - 9.5, y - 4.5);
            if (r <= 1.6) return pal["lgrey"];
            if (r <= 2.6) return pal["grey"];
            return pal["dgrey"];
        });

    DrawTexts(src, fig);
}

}  // namespace ralvo::art
