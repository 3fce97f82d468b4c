/*
 * A 24-bit picture stored row by row, the raster routines the game draws with, and PNG reading and
 * writing through QImage. Each routine clips its rectangle to the pictures it touches, then walks
 * raw row pointers at row * width + column. Pixels keep a zero top byte: Reset, Set and the PNG
 * readers mask it off, and AND or XOR of such pixels cannot set it.
 */
#include "platform/image.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "platform/files.h"

namespace ralvo {

Image::Image(int width, int height, Rgb fill) { Reset(width, height, fill); }

// Negative sizes become 0, giving an empty picture; the pixel count is taken in size_t so width *
// height cannot overflow int.
void Image::Reset(int width, int height, Rgb fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill & 0xffffff);
}

// Clipping moves both origins together: sx = -3 adds 3 to dx and takes 3 from w, so src (0, sy)
// still lands where it would have. Then w and h are cut to what both pictures hold past the
// origins.
void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop) {
    // Clip against the source, then against the destination, keeping both in step.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, src.width() - sx, dst.width() - dx});
    h = std::min({h, src.height() - sy, dst.height() - dy});
    if (w <= 0 || h <= 0) return;
    // Overlapping copies within one picture must read before they write.
    const bool same = &dst == &src;
    std::vector<Rgb> tmp;
    const Rgb* sbase = src.data();
    int sstride = src.width();
    // For a single picture, the clipped block is copied to tmp first, with stride w and origin (0,
    // 0), so any direction of overlap reads old pixels.
    if (same) {
        tmp.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::copy_n(src.data() + static_cast<size_t>(sy + y) * src.width() + sx, w, tmp.data() + static_cast<size_t>(y) * w);
        sbase = tmp.data();
        sstride = w;
        sx = sy = 0;
    }
    for (int y = 0; y < h; ++y) {
        const Rgb* s = sbase + static_cast<size_t>(sy + y) * sstride + sx;
        Rgb* d = dst.data() + static_cast<size_t>(dy + y) * dst.width() + dx;
        switch (rop) {
            case Rop::Copy: std::copy_n(s, w, d); break;
            case Rop::And: for (int x = 0; x < w; ++x) d[x] &= s[x]; break;
            case Rop::Invert: for (int x = 0; x < w; ++x) d[x] ^= s[x]; break;
        }
    }
}

// x0..x1 and y0..y1 are block coordinates that land in dst and, at the high end, within mask, pic
// and save. For example, dx = -5 gives x0 = 5, which skips block columns 0..4. Only dst clips at
// the low end.
void DrawSprite(Image& dst, int dx, int dy, int w, int h, const Image& mask, int mx, int my, const Image& pic, int px,
                int py, Image* save) {
    // Where the block lies outside dst, nothing is drawn and nothing saved (as the
    // clipped copy to save would leave those pixels of save alone).
    int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
    int x1 = std::min(w, dst.width() - dx), y1 = std::min(h, dst.height() - dy);
    x1 = std::min({x1, mask.width() - mx, pic.width() - px});
    y1 = std::min({y1, mask.height() - my, pic.height() - py});
    if (save) {
        x1 = std::min(x1, save->width());
        y1 = std::min(y1, save->height());
    }
    // A negative mask or pic origin draws nothing rather than clipping.
    if (mx < 0 || my < 0 || px < 0 || py < 0 || x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        Rgb* d = dst.data() + static_cast<size_t>(dy + y) * dst.width() + dx + x0;
        const Rgb* m = mask.data() + static_cast<size_t>(my + y) * mask.width() + mx + x0;
        const Rgb* p = pic.data() + static_cast<size_t>(py + y) * pic.width() + px + x0;
        // save is indexed in block coordinates, so save (x, y) receives dst (dx + x, dy + y)
        // before the sprite is combined in.
        if (save) std::copy_n(d, n, save->data() + static_cast<size_t>(y) * save->width() + x0);
        // A mask pixel of 0xffffff keeps the background and 0 clears it; pic is then XORed in.
        for (int x = 0; x < n; ++x) d[x] = (d[x] & m[x]) ^ p[x];
    }
}

// A negative w or h leaves x1 <= x0 or y1 <= y0, so nothing is drawn.
void FillRect(Image& dst, int x, int y, int w, int h, Rgb color) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst.width(), x + w), y1 = std::min(dst.height(), y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) dst.Set(xx, yy, color);
}

// Bresenham with one error term, with dy kept negative. For (0,0) to (3,1), err starts at 2, the
// pixels plotted are (0,0), (1,0) and (2,1), and the loop stops on reaching (3,1). Pixels off the
// picture are stepped through but not set.
void DrawLine(Image& dst, int x0, int y0, int x1, int y1, Rgb color) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stepx = x0 < x1 ? 1 : -1, stepy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (x0 >= 0 && y0 >= 0 && x0 < dst.width() && y0 < dst.height()) dst.Set(x0, y0, color);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += stepx; }
        if (e2 <= dx) { err += dx; y0 += stepy; }
    }
}

// penWidth 3 with left 10 and right 20 gives outer x 9..20 and hole 12..17, so three columns are
// inverted on each side. With no hole (ix0 > ix1), the whole outer box is inverted.
void XorRectOutline(Image& dst, int left, int top, int right, int bottom, int penWidth, Rgb color) {
    // The pen straddles the outline (left..right-1, top..bottom-1) as a centred pen does.
    const int lo = (penWidth - 1) / 2, hi = penWidth / 2;
    const int ox0 = left - lo, oy0 = top - lo, ox1 = right - 1 + hi, oy1 = bottom - 1 + hi;  // outer, inclusive
    const int ix0 = left + hi + 1, iy0 = top + hi + 1, ix1 = right - 2 - hi, iy1 = bottom - 2 - hi;  // hole, inclusive
    for (int y = std::max(0, oy0); y <= std::min(dst.height() - 1, oy1); ++y)
        for (int x = std::max(0, ox0); x <= std::min(dst.width() - 1, ox1); ++x) {
            const bool inside = ix0 <= ix1 && iy0 <= iy1 && x >= ix0 && x <= ix1 && y >= iy0 && y <= iy1;
            if (!inside) dst.Set(x, y, dst.At(x, y) ^ color);
        }
}

namespace {

// The result is built in out and moved into img only once complete, so a failed load leaves img as
// it was. The RGB32 rows are 32-bit QRgb values whose alpha the mask drops.
bool FromQImage(const QImage& loaded, Image& img) {
    if (loaded.isNull()) return false;
    QImage q = loaded.convertToFormat(QImage::Format_RGB32);
    Image out(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < q.width(); ++x) out.Set(x, y, line[x] & 0xffffff);
    }
    img = std::move(out);
    return true;
}

}  // namespace

bool LoadPng(const std::string& path, Image& img) {
    return FromQImage(QImage(QString::fromStdString(path), "PNG"), img);
}

bool LoadPngData(const unsigned char* data, size_t size, Image& img) {
    return FromQImage(QImage::fromData(data, static_cast<int>(size), "PNG"), img);
}

bool SavePng(const std::string& path, const Image& img) {
    // Alpha 0xff makes every pixel opaque. Encoding into memory first means a failed encode
    // returns before the file is touched.
    QImage q(img.width(), img.height(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < img.width(); ++x) line[x] = 0xff000000u | img.At(x, y);
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !q.save(&buffer, "PNG")) return false;
    // Through a temporary file and a rename: a full disk leaves no half picture, and the
    // path's bytes reach the file system as they are.
    const std::string bytes(png.constData(), static_cast<size_t>(png.size()));
    return RewriteFile(path, [&bytes](const std::string&) { return bytes; });
}

}  // namespace ralvo
