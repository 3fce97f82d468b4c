/*
 * Emulates the Windows pen-and-brush calls on a Dc that only records state: creating and selecting
 * objects stores colour and width in GdiObject values, and only Rectangle, PatBlt and LineTo
 * change the Image. Each object call first asks the platform whether it fails and then returns
 * false without changing anything.
 */
#include "render/gdi.h"

#include <algorithm>

#include "platform/platform.h"

namespace ralvo {
bool CreateSolidBrush(Platform& plat, Rgb color, GdiObject& brush) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::CreateSolidBrush))) return false;
    brush = GdiObject{GdiObject::Kind::Brush, color & 0xffffff, 0};
    return true;
}

bool CreatePen(Platform& plat, int width, Rgb color, GdiObject& pen) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::CreatePen))) return false;
    // Only the colour's low 24 bits are kept, and a width below 1 becomes 1.
    pen = GdiObject{GdiObject::Kind::Pen, color & 0xffffff, std::max(1, width)};
    return true;
}

bool SelectObject(Platform& plat, Dc& dc, const GdiObject& obj, GdiObject& previous) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::SelectObject))) return false;
    switch (obj.kind) {
        case GdiObject::Kind::Pen:
            previous = dc.pen;
            dc.pen = obj;
            return true;
        case GdiObject::Kind::Brush:
            previous = dc.brush;
            dc.brush = obj;
            return true;
        // A deleted or default object falls through to failure, leaving dc and previous unchanged.
        case GdiObject::Kind::None:
            break;
    }
    return false;
}

bool DeleteObject(Platform& plat, GdiObject& obj) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::DeleteObject))) return false;
    if (obj.kind == GdiObject::Kind::None) return false;
    obj.kind = GdiObject::Kind::None;
    return true;
}

bool SetROP2(Platform& plat, Dc& dc, int mode, int& previous) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::SetROP2))) return false;
    // Any other mode fails and leaves dc as it was.
    if (mode != R2_COPYPEN && mode != R2_XORPEN) return false;
    previous = dc.rop2;
    dc.rop2 = mode;
    return true;
}

bool Rectangle(Platform& plat, Dc& dc, int left, int top, int right, int bottom) {
    if (plat.DrawingCallFails(static_cast<int>(GdiCall::Rectangle))) return false;
    if (dc.rop2 == R2_XORPEN) {
        XorRectOutline(*dc.img, left, top, right, bottom, dc.pen.width, dc.pen.color);
        return true;
    }
    // Copy mode: the same band as the XOR outline, painted in the pen's colour.
    const int lo = (dc.pen.width - 1) / 2, hi = dc.pen.width / 2;
    const int w = right - left - 1 + lo + hi + 1, h = bottom - top - 1 + lo + hi + 1;
    if (w <= 0 || h <= 0) return true;
    const int band = lo + hi + 1;
    FillRect(*dc.img, left - lo, top - lo, w, std::min(band, h), dc.pen.color);
    FillRect(*dc.img, left - lo, top - lo + h - std::min(band, h), w, std::min(band, h), dc.pen.color);
    FillRect(*dc.img, left - lo, top - lo, std::min(band, w), h, dc.pen.color);
    FillRect(*dc.img, left - lo + w - std::min(band, w), top - lo, std::min(band, w), h, dc.pen.color);
    return true;
}

// Fills with the selected brush's colour without checking the call or the brush's kind.
void PatBlt(Dc& dc, int x, int y, int w, int h) { FillRect(*dc.img, x, y, w, h, dc.brush.color); }

void MoveTo(Dc& dc, int x, int y) {
    dc.curX = x;
    dc.curY = y;
}

void LineTo(Dc& dc, int x, int y) {
    // The current position moves to the end, so successive LineTo calls chain into a polyline.
    DrawLine(*dc.img, dc.curX, dc.curY, x, y, dc.pen.color);
    dc.curX = x;
    dc.curY = y;
}

}  // namespace ralvo
