// The track-maintenance car seen from above. Its heading must read at a glance at 21 x 21
// pixels, so the body fills the frame and narrows to a bright nose behind a dark windscreen,
// while the rear stays plain but for two small red tail lamps.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "art.h"
#include "art_shapes.h"

namespace ralvo::art {
namespace {

constexpr double kPi = std::numbers::pi;

struct Shape {
    double rear, nose, width, tipWidth, taper, corner;
    explicit Shape(const Params& p)
        : rear(p.Num("vehicle.rear")), nose(p.Num("vehicle.nose")), width(p.Num("vehicle.width")),
          tipWidth(p.Num("vehicle.nose.width")), taper(p.Num("vehicle.taper")), corner(p.Num("vehicle.corner")) {}

    // Half the body's width at u (forward from the centre).
    double Half(double u) const {
        if (u <= taper) return width;
        return width - (width - tipWidth) * (u - taper) / (nose - taper);
    }
    bool Inside(double u, double v) const {
        const double av = std::abs(v);
        if (u < -rear || u > nose || av > Half(u)) return false;
        // Rounded rear corners.
        const double cu = -rear + corner - u, cv = av - (width - corner);
        return !(cu > 0 && cv > 0 && cu * cu + cv * cv > corner * corner);
    }
};

}  // namespace

std::optional<Rgb> VehiclePixel(const Params& p, double u, double v) {
    const Shape s(p);
    if (!s.Inside(u, v)) return std::nullopt;
    const double av = std::abs(v);
    // The bright nose the eye finds first: lamps across the whole tip.
    if (u >= s.nose - p.Num("vehicle.lamp.depth")) return p.Col("vehicle.lamp");
    // A windscreen bent forward like an arrow head, just behind the nose.
    const double screen = p.Num("vehicle.screen") - p.Num("vehicle.screen.bend") * av;
    if (u >= screen && u <= screen + p.Num("vehicle.screen.depth") && av <= s.Half(u) - 1.2)
        return p.Col("vehicle.cab");
    // A red tail lamp at each rear corner; the rest of the rear stays plain, unlike the front.
    if (u <= -s.rear + 2.6 && av >= s.width - 3.0) return p.Col("vehicle.tail");
    return p.Col("vehicle.body");
}

std::function<std::optional<Rgb>(int, int)> VehicleShader(const Params& p, double angleDeg, double cx, double cy,
                                                          double scale) {
    const double a = angleDeg * kPi / 180.0, ca = std::cos(a), sa = std::sin(a);
    return [=, &p](int x, int y) -> std::optional<Rgb> {
        // 4 x 4 samples per pixel: a pixel belongs to the car when most of it is covered, and takes
        // the colour that covers most of it, so every heading gets an even, symmetric outline.
        std::map<Rgb, int> votes;
        int inside = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const double dx = (x - 0.375 + 0.25 * i - cx) / scale, dy = (y - 0.375 + 0.25 * j - cy) / scale;
                if (auto c = VehiclePixel(p, dx * ca + dy * sa, -dx * sa + dy * ca)) {
                    ++votes[*c];
                    ++inside;
                }
            }
        if (inside < 8) return std::nullopt;
        auto best = std::max_element(votes.begin(), votes.end(),
                                     [](const auto& l, const auto& r) { return l.second < r.second; });
        return best->first;
    };
}

void DrawVehicleFrames(const Sources& src, Figure& fig) {
    const Params& p = src.params;
    fig.VehiPic.Reset(336, 21);
    fig.VmskPic.Reset(336, 21, kWhite);
    for (int h = 0; h < 16; ++h) {
        ShadeSprite(fig.VehiPic, fig.VmskPic, 21 * h, 0, 21, 21, VehicleShader(p, 22.5 * h, 10, 10, 1.0));
        // A dark edge all round, so the car stands out from the rails and the yellow grid.
        Outline(fig.VehiPic, fig.VmskPic, 21 * h, 21, 21, p.Col("vehicle.outline"), {});
    }
}

}  // namespace ralvo::art
