#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>

namespace ralvo {

namespace {

// n picture pixels at zoom, grown to whole logical pixels of `logical` device pixels each.
int DeviceSpan(int n, int zoom, int logical) { return (n * zoom + logical - 1) / logical * logical; }

bool Within(int start, int length, int areaStart, int areaLength) {
    return start >= areaStart && length <= areaLength && start - areaStart <= areaLength - length;
}

}  // namespace

int WindowZoom(PixelSize available, PixelSize frame, double scale, PixelSize client) {
    // NaN, zero and negative factors count as 1; an absurd one cannot make the loop long,
    // since the client outgrows any screen after a few steps.
    const int whole = scale >= 1.5 ? static_cast<int>(std::min(std::round(scale), 64.0)) : 1;
    for (int zoom = whole; zoom > 1; --zoom)
        if (DeviceSpan(client.w, zoom, whole) + frame.w <= available.w &&
            DeviceSpan(client.h, zoom, whole) + frame.h <= available.h)
            return zoom;
    return 1;
}

int FillZoom(PixelSize area, PixelSize client) {
    if (client.w <= 0 || client.h <= 0) return 1;
    return std::max(1, std::min(area.w / client.w, area.h / client.h));
}

bool FitsOneScreen(PixelRect window, const std::vector<PixelRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&window](const PixelRect& s) {
        return Within(window.x, window.w, s.x, s.w) && Within(window.y, window.h, s.y, s.h);
    });
}

}  // namespace ralvo
