// The help file, the contact sheet, the sample board and the sheet of vehicle headings.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "art.h"

namespace ralvo::art {
namespace {

// Size of one frame within a strip; vertical means the frames are stacked downwards instead of
// side by side.
struct FrameInfo {
    int w, h;
    bool vertical;
};

// Any name starting with CellPic uses 81 x 81 frames, whatever its number; names not listed are
// treated as one frame the size of the whole image.
FrameInfo FrameOf(const std::string& name, const Image& img) {
    if (name.rfind("CellPic", 0) == 0) return {81, 81, false};
    static const std::map<std::string, FrameInfo> kFrames = {
        {"VehiPic", {21, 21, false}},  {"VmskPic", {21, 21, false}}, {"RockPic", {21, 21, false}},
        {"RmskPic", {21, 21, false}},  {"PlanePic", {41, 41, false}}, {"PmaskPic", {41, 41, false}},
        {"BombPic", {31, 31, false}},  {"BmskPic", {31, 31, false}}, {"CrashPic", {31, 31, false}},
        {"CmaskPic", {31, 31, false}}, {"MarshPic", {21, 21, false}}, {"MmaskPic", {21, 21, false}},
        {"FallPic", {40, 40, false}},  {"FmskPic", {40, 40, false}}, {"WarpPic", {23, 23, false}},
        {"SidePic", {20, 81, true}},   {"NookPic", {20, 10, false}}, {"TxtDigit", {18, 27, false}},
    };
    auto it = kFrames.find(name);
    if (it != kFrames.end()) return it->second;
    return {img.width(), img.height(), false};
}

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Linear search over the named pictures; nullptr when the name is unknown, which every caller
// checks before use.
const Image* Find(const Figure& fig, const std::string& name) {
    for (auto& [n, img] : NamedPictures(fig))
        if (n == name) return img;
    return nullptr;
}

// Every three bytes become four characters; one or two leftover bytes are padded with "==" or "=".
// Example: the bytes 4D 61 encode as "TWE=".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int k = 3; k >= 0; --k) out.push_back(kChars[(v >> (6 * k)) & 63]);
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = bytes[i] << 16;
        out += {kChars[(v >> 18) & 63], kChars[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += {kChars[(v >> 18) & 63], kChars[(v >> 12) & 63], kChars[(v >> 6) & 63], '='};
    }
    return out;
}

Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    BitBlt(out, 0, 0, w, h, src, x, y, Rop::Copy);
    return out;
}

// Nearest-neighbour enlargement: with s = 2, output pixel (3, 1) copies source pixel (1, 0).
Image Scale(const Image& src, int s) {
    Image out(src.width() * s, src.height() * s);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.Set(x, y, src.At(x / s, y / s));
    return out;
}

// Reads the whole file unchanged as one string, throwing if it cannot be opened.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A negative figure takes a true minus sign, as the text around it does.
std::string FigureText(int32_t value) {
    // Negating in 64 bits keeps the most negative int32 from overflowing; -5 becomes U+2212
    // followed by "5".
    return value < 0 ? "\u2212" + std::to_string(-static_cast<int64_t>(value)) : std::to_string(value);
}

// The picture goes in as a base64 PNG data URI; scale only sets the width and height attributes,
// so the browser enlarges the image while the PNG keeps its own size.
std::string ImgTag(const Image& img, int scale, const std::string& alt) {
    return "<img class=\"pic\" src=\"data:image/png;base64," + Base64(EncodeRgbPng(img)) + "\" width=\"" +
           std::to_string(img.width() * scale) + "\" height=\"" + std::to_string(img.height() * scale) +
           "\" alt=\"" + alt + "\">";
}

int BoxX(int bx) { return BoxToPixelX(bx); }
int BoxY(int by) { return BoxToPixelY(by); }

// The mask is ANDed in first to clear the sprite's area, then the picture is combined with
// Rop::Invert. sx and mx are separate source offsets because a mask strip may hold a single frame
// for a whole picture strip.
void Sprite(Image& dst, int x, int y, int w, int h, const Image& pic, const Image& mask, int sx, int mx) {
    BitBlt(dst, x, y, w, h, mask, mx, 0, Rop::And);
    BitBlt(dst, x, y, w, h, pic, sx, 0, Rop::Invert);
}

// A key of the keyboard with its name in the pixel font, as tall as a line of the help's text.
Image KeyCap(const Sources& src, const std::string& name) {
    const Palette& pal = src.palette;
    const auto text = Utf8To32(name);
    // The text sits 6 pixels in from the left edge, so 12 pixels of margin are added to its width;
    // the height stays fixed at 22.
    const int w = TextWidth(src.font, text, 2, 2) + 12, h = 22;
    Image img(w, h, pal["black"]);
    Shade(img, 0, 0, w, h, [&](int x, int y) -> std::optional<Rgb> {
        const bool edgeX = x == 0 || x == w - 1, edgeY = y == 0 || y == h - 1;
        if (edgeX && edgeY) return std::nullopt;  // rounded corners
        if (edgeX || edgeY) return pal["grey"];
        if (y >= h - 3) return pal["black"];  // the key's lower edge
        return pal["dgrey"];
    });
    DrawText(img, src.font, text, 6, 3, 2, 2, pal["white"]);
    return img;
}

}  // namespace

// Copies the pairs into a vector so callers holding a const Figure can iterate over them.
std::vector<std::pair<std::string, const Image*>> NamedPictures(const Figure& fig) {
    std::vector<std::pair<std::string, const Image*>> out;
    // FigurePictures only hands out addresses; nothing is written through them here.
    for (const auto& [name, img] : FigurePictures(const_cast<Figure&>(fig))) out.emplace_back(name, img);
    return out;
}

// Copies the text between placeholders verbatim and replaces each {{...}} in order. The first "}}"
// after a "{{" closes it, so placeholders cannot nest, and a "{{" with no closing pair throws.
// Text after the last placeholder is appended at the end.
std::string AssembleHelp(const Sources& src, const Figure& fig, const Image& icon, const HelpFigures& figures,
                         const std::string& page) {
    const std::string text = ReadText(src.dir + "/help/" + page);
    // Placeholders: {{pic NAME FRAME SCALE}} a frame as stored; {{sprite NAME MASK FRAME SCALE}} a sprite
    // frame laid over a piece of meadow; {{scene NAME FRAME SPRITE MASK SFRAME X Y SCALE}} a frame with
    // a sprite frame laid on it at (X, Y); {{key TEXT}} a keyboard key; {{icon}} the program icon;
    // {{style}} the style sheet every page shares (help/help.css);
    // {{figure NAME [ONE MANY]}} a number of the game (HelpFigures), with the word for one or for
    // several after it when they are given.
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t a = text.find("{{", pos);
        if (a == std::string::npos) break;
        const size_t b = text.find("}}", a);
        if (b == std::string::npos) throw ArtError("unclosed placeholder in help");
        out += text.substr(pos, a - pos);
        std::istringstream is(text.substr(a + 2, b - a - 2));
        std::string kind, name, maskName;
        int frame = 0, scale = 1;
        is >> kind;
        if (kind == "style") {
            out += "<style>\n" + ReadText(src.dir + "/help/help.css") + "</style>";
        } else if (kind == "figure") {
            std::string one, many;
            is >> name >> one >> many;
            const auto it = figures.find(name);
            if (it == figures.end()) throw ArtError(page + " names unknown figure " + name);
            out += FigureText(it->second);
            // Example: with the value 1, {{figure NAME one many}} gives "1 one", and with 3 it
            // gives "3 many". When only one word is given, it follows the number every time.
            if (!one.empty()) out += " " + (it->second == 1 || many.empty() ? one : many);
        } else if (kind == "icon") {
            out += ImgTag(icon, 1, "icon");
        } else if (kind == "key") {
            std::string name;
            // Takes the rest of the placeholder after leading blanks, so a key's name may contain
            // spaces.
            std::getline(is >> std::ws, name);
            if (name.empty()) throw ArtError("help names a key without a name");
            out += ImgTag(KeyCap(src, name), 1, name);
        } else if (kind == "scene") {
            std::string sprite, mask;
            int sframe = 0, x = 0, y = 0;
            is >> name >> frame >> sprite >> mask >> sframe >> x >> y >> scale;
            const Image* img = Find(fig, name);
            const Image* spr = Find(fig, sprite);
            const Image* msk = Find(fig, mask);
            if (!img || !spr || !msk || img->empty() || spr->empty()) throw ArtError("help names unknown pictures in a scene");
            const FrameInfo fi = FrameOf(name, *img), si = FrameOf(sprite, *spr);
            // Scene frames are always cut side by side, and the sprite frame is placed at (x, y)
            // of that cut.
            Image cut = Crop(*img, fi.w * frame, 0, fi.w, fi.h);
            // The mask offset is 0 when the mask strip is one frame wide; otherwise it uses the
            // same frame as the sprite.
            Sprite(cut, x, y, si.w, si.h, *spr, *msk, si.w * sframe, msk->width() == si.w ? 0 : si.w * sframe);
            out += ImgTag(cut, scale, name);
        } else if (kind == "pic" || kind == "sprite") {
            is >> name;
            if (kind == "sprite") is >> maskName;
            is >> frame >> scale;
            const Image* img = Find(fig, name);
            if (!img || img->empty()) throw ArtError("help names unknown picture " + name);
            const FrameInfo fi = FrameOf(name, *img);
            // Vertical strips such as SidePic step down by whole frame heights; all others step
            // across.
            Image cut = Crop(*img, fi.vertical ? 0 : fi.w * frame, fi.vertical ? fi.h * frame : 0, fi.w, fi.h);
            if (kind == "sprite") {
                const Image* mask = Find(fig, maskName);
                if (!mask) throw ArtError("help names unknown mask " + maskName);
                // For a sprite the crop above is discarded: the frame is laid over a plain dgreen
                // square the size of one frame.
                Image ground(fi.w, fi.h, src.palette["dgreen"]);
                Sprite(ground, 0, 0, fi.w, fi.h, *img, *mask, fi.w * frame, mask->width() == fi.w ? 0 : fi.w * frame);
                cut = ground;
            }
            out += ImgTag(cut, scale, name);
        } else {
            throw ArtError("unknown help placeholder " + kind);
        }
        pos = b + 2;
    }
    out += text.substr(pos);
    return out;
}

Image DrawContactSheet(const Sources& src, const Figure& fig, const Image& icon) {
    const int kWidth = 1400;
    const Rgb bg = 0x202830, frameLine = 0x607080, textCol = 0xE0E0E0;
    struct Item {
        std::string name;
        const Image* img;
    };
    std::vector<Item> items;
    for (auto& [n, img] : NamedPictures(fig)) items.push_back({n, img});
    items.push_back({"Icon", &icon});
    // First pass places the items, the second draws them.
    auto layout = [&](Image* sheet) {
        int x = 10, y = 10, rowH = 0;
        for (const Item& it : items) {
            if (it.img->empty()) continue;
            const FrameInfo fi = FrameOf(it.name, *it.img);
            const int frames = fi.vertical ? it.img->height() / fi.h : it.img->width() / fi.w;
            // Frames of at most 41 x 41 pixels are doubled; larger ones, such as the 81-pixel
            // cells, stay at their own size.
            const int scale = fi.w <= 41 && fi.h <= 41 ? 2 : 1;
            const int fw = fi.w * scale, fh = fi.h * scale;
            const int across = fi.vertical ? frames : frames;  // frames shown side by side
            // An item is as wide as its row of frames, each with 4 pixels of gap, or as its label,
            // whichever is wider.
            const int w = std::max(across * (fw + 4), TextWidth(src.font, Utf8To32(Upper(it.name)), 1, 1) + 4);
            const int h = fh + 22;
            // When the item does not fit in the current row, a new row starts below the tallest
            // item so far.
            if (x + w > kWidth - 10) {
                x = 10;
                y += rowH + 10;
                rowH = 0;
            }
            if (sheet) {
                DrawText(*sheet, src.font, Utf8To32(Upper(it.name)), x, y, 1, 1, textCol);
                for (int f = 0; f < frames; ++f) {
                    const Image cut = Crop(*it.img, fi.vertical ? 0 : fi.w * f, fi.vertical ? fi.h * f : 0, fi.w, fi.h);
                    const int fx = x + f * (fw + 4) + 1, fy = y + 10 + 1;
                    FillRect(*sheet, fx - 1, fy - 1, fw + 2, fh + 2, frameLine);
                    BitBlt(*sheet, fx, fy, fw, fh, Scale(cut, scale), 0, 0, Rop::Copy);
                    if (frames > 1) DrawText(*sheet, src.font, Utf8To32(std::to_string(f)), fx, fy + fh + 3, 1, 1, 0x90A0B0);
                }
            }
            x += w + 12;
            rowH = std::max(rowH, h);
        }
        // The total height includes the 10-pixel margin under the last row.
        return y + rowH + 10;
    };
    const int height = layout(nullptr);
    Image sheet(kWidth, height, bg);
    layout(&sheet);
    return sheet;
}

Image DrawSampleBoard(const Sources& src, const TrackData& data, const Figure& fig) {
    const Palette& pal = src.palette;
    struct Entry {
        int picture, rot;
    };
    std::vector<Entry> entries;
    // One board box for each frame of each picture that has a cell, filled 16 to a row.
    for (int n = 1; n <= 50; ++n)
        if (CellForPicture(data, n))
            for (int k = 0; k < CellFrameCount(n); ++k) entries.push_back({n, k});
    // Rounds up, e.g. 70 entries make 5 rows.
    const int cols = 16, rows = static_cast<int>((entries.size() + cols - 1) / cols);
    const int bw = BoxX(cols) + 20, bh = BoxY(rows) + 10;
    Image board(bw, bh, pal["black"]);
    // Frame and grid as the game draws them.
    for (int i = 0; i < cols; ++i) DrawLine(board, BoxX(i), BoxY(0), BoxX(i), BoxY(rows), pal["yellow"]);
    for (int j = 0; j < rows; ++j) DrawLine(board, BoxX(0), BoxY(j), BoxX(cols), BoxY(j), pal["yellow"]);
    for (int j = 0; j < rows; ++j) {
        // SidePic holds three 81-pixel-high frames stacked downwards; the right side starts one
        // frame further on so the two edges do not match row for row.
        BitBlt(board, 0, BoxY(j), 20, 81, fig.SidePic, 0, 81 * (j % 3), Rop::Copy);
        BitBlt(board, BoxX(cols), BoxY(j), 20, 81, fig.SidePic, 0, 81 * ((j + 1) % 3), Rop::Copy);
    }
    for (int i = 0; i < cols; ++i) {
        BitBlt(board, BoxX(i), 0, 81, 10, fig.TopbPic, 0, 0, Rop::Copy);
        BitBlt(board, BoxX(i), BoxY(rows), 81, 10, fig.TopbPic, 0, 0, Rop::Copy);
    }
    // NookPic's four corners sit at x offsets 0, 20, 40 and 60: top left, top right, bottom left
    // and bottom right, as the four blits here show.
    BitBlt(board, 0, 0, 20, 10, fig.NookPic, 0, 0, Rop::Copy);
    BitBlt(board, 0, BoxY(rows), 20, 10, fig.NookPic, 40, 0, Rop::Copy);
    BitBlt(board, BoxX(cols), 0, 20, 10, fig.NookPic, 20, 0, Rop::Copy);
    BitBlt(board, BoxX(cols), BoxY(rows), 20, 10, fig.NookPic, 60, 0, Rop::Copy);

    int vehicles = 0, collapses = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int bx = static_cast<int>(i % cols), by = static_cast<int>(i / cols);
        const int px = BoxX(bx), py = BoxY(by);
        const Entry& e = entries[i];
        const Image& pic = fig.CellPic[e.picture];
        const int n = pic.width() / 81;
        // The modulo keeps the source offset inside the strip the picture actually has.
        BitBlt(board, px, py, 81, 81, pic, 81 * (e.rot % n), 0, Rop::Copy);
        const CellRec* cell = CellForPicture(data, e.picture);
        const int attr = cell ? cell->Cellattr : 0;
        if (attr & kAttrTurntable) {
            // Every third entry shows frame 0; the others show 1 or 2 by the parity of their
            // rotation.
            const int state = i % 3 == 0 ? 0 : (e.rot % 2 == 0 ? 1 : 2);
            Sprite(board, px + 30, py + 30, 21, 21, fig.MarshPic, fig.MmaskPic, 21 * state, 0);
        }
        // Only warp or marker cells, never start cells. The frame comes from the attribute bits
        // masked with 12 and the rotation's parity, and marker cells override it with 7 + rot.
        if ((attr & (kAttrWarpA | kAttrWarpB | kAttrStart | kAttrMarker)) && !(attr & kAttrStart)) {
            const int h = e.rot % 2;
            int f = 0;
            if ((attr & 12) == 4) f = h == 0 ? 1 : 2;
            if ((attr & 12) == 8) f = h == 0 ? 2 : 1;
            if (attr & kAttrMarker) f = 7 + e.rot;
            BitBlt(board, px + 30, py + 30, 23, 23, fig.WarpPic, 23 * f, 0, Rop::Copy);
        }
        if ((attr & (kAttrMarshEW | kAttrMarshNS)) && collapses < 2 && e.rot == 0) {
            // Show the water after the track has sunk on a couple of marsh cells.
            const int v = (attr & 0x60) == 0x60 ? 0 : (attr & 0x20) ? 1 : 2;
            Sprite(board, px + 22, py + 22, 40, 40, fig.FallPic, fig.FmskPic, 40 * v, 40 * v);
            ++collapses;
        }
        // A vehicle on the middle dot of the first path of some cells.
        if (cell && (i % 7 == 3) && vehicles < 12) {
            for (int s = 0; s < 4; ++s) {
                const int id = cell->PathType[s][0];
                if (!data.PathValid(id)) continue;
                const PathRec& p = data.paths[id];
                const DotRec d = Rotate(p.Dot[std::clamp<int>(p.PathMid, 0, kMaxDots - 1)], BoardSide(s, e.rot));
                Sprite(board, px + d.Xx - 10, py + d.Yy - 10, 21, 21, fig.VehiPic, fig.VmskPic, 21 * d.Angle, 21 * d.Angle);
                ++vehicles;
                break;
            }
        }
    }
    // Hazards at work.
    if (rows > 3) {
        Sprite(board, BoxX(2) + 30, BoxY(1) - 10, 21, 21, fig.RockPic, fig.RmskPic, 0, 0);
        Sprite(board, BoxX(6) + 30, BoxY(2) + 30, 21, 21, fig.RockPic, fig.RmskPic, 42, 42);
        Sprite(board, BoxX(9) + 10, BoxY(1) + 10, 41, 41, fig.PlanePic, fig.PmaskPic, 0, 0);
        Sprite(board, BoxX(12) + 25, BoxY(3) + 25, 31, 31, fig.BombPic, fig.BmskPic, 62, 62);
        Sprite(board, BoxX(13) + 10, BoxY(2) - 5, 31, 31, fig.BombPic, fig.BmskPic, 31, 31);
        Sprite(board, BoxX(4) + 20, BoxY(3) + 20, 31, 31, fig.CrashPic, fig.CmaskPic, 31, 31);
    }

    // The side panel with its counters and an offered cell, then the board beside it.
    Image screen(84 + bw, bh, pal["black"]);
    BitBlt(screen, 2, BoxY(0), 81, 27, fig.TxtScore, 0, 0, Rop::Copy);
    BitBlt(screen, 2, BoxY(1), 81, 27, fig.TxtTotal, 0, 0, Rop::Copy);
    BitBlt(screen, 2, BoxY(2), 81, 27, fig.TxtTime, 0, 0, Rop::Copy);
    BitBlt(screen, 2, BoxY(4) - 27 - 4, 81, 27, fig.TxtNext, 0, 0, Rop::Copy);
    // Each number is an index of an 18-pixel-wide glyph in TxtDigit.
    const int lines[3][4] = {{11, 10, 3, 5}, {1, 2, 8, 0}, {11, 11, 8, 7}};  // glyphs, left to right
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 4; ++k)
            BitBlt(screen, k * 18 + 10, BoxY(l) + 27 + 4, 18, 27, fig.TxtDigit, 18 * lines[l][k], 0, Rop::Copy);
    // The offered cell is always frame 0 of CellPic[1].
    BitBlt(screen, 2, BoxY(4), 81, 81, fig.CellPic[1], 0, 0, Rop::Copy);
    BitBlt(screen, 84, 0, bw, bh, board, 0, 0, Rop::Copy);
    return screen;
}

// The scan runs over picture, frame, side, path slot and dot in that order, and the first dot
// found for a heading keeps its spot. A heading with no dot within 18 pixels of the centre gets an
// empty black box.
Image DrawVehicleSheet(const Sources& src, const TrackData& data, const Figure& fig) {
    // Each heading where the game really shows it: on the first path dot of the data set with that
    // angle, over its cell, once at the size of play and once doubled.
    struct Spot {
        int picture = 0, frame = 0, x = 0, y = 0;
    };
    std::array<std::optional<Spot>, 16> spots;
    for (int n = 1; n <= 50; ++n) {
        const CellRec* cell = CellForPicture(data, n);
        if (!cell) continue;
        for (int k = 0; k < CellFrameCount(n); ++k)
            for (int s = 0; s < 4; ++s)
                for (int j = 0; j < 4; ++j) {
                    const int id = cell->PathType[s][j];
                    if (!data.PathValid(id)) continue;
                    const PathRec& p = data.paths[id];
                    for (int i = 0; i < p.PathLen; ++i) {
                        const DotRec d = Rotate(p.Dot[i], BoardSide(s, k));
                        // Away from the box edge, so the whole car lies on its own cell.
                        if (d.Angle > 15 || spots[d.Angle] || std::abs(d.Xx - 40) > 18 || std::abs(d.Yy - 40) > 18) continue;
                        spots[d.Angle] = Spot{n, k, d.Xx, d.Yy};
                    }
                }
    }
    const Rgb bg = 0x202830, textCol = 0xE0E0E0;
    // The small row places 16 boxes 87 pixels apart; the doubled boxes go in two rows of 8, 170
    // pixels apart.
    const int small = 81 + 6, big = 162 + 8;
    Image sheet(16 * small + 14, 24 + small + 2 * (big + 18) + 28, bg);
    DrawText(sheet, src.font, Utf8To32("VEHIPIC 100 %"), 8, 6, 1, 1, textCol);
    DrawText(sheet, src.font, Utf8To32("200 %"), 8, 30 + small, 1, 1, textCol);
    for (int h = 0; h < 16; ++h) {
        Image box(81, 81, src.palette["black"]);
        if (spots[h]) {
            const Spot& sp = *spots[h];
            BitBlt(box, 0, 0, 81, 81, fig.CellPic[sp.picture], 81 * sp.frame, 0, Rop::Copy);
            // Offset by 10 so the 21-pixel sprite is centred on the dot, using the sprite frame
            // for heading h.
            Sprite(box, sp.x - 10, sp.y - 10, 21, 21, fig.VehiPic, fig.VmskPic, 21 * h, 21 * h);
        }
        const int x = 8 + h * small, y = 18;
        BitBlt(sheet, x, y, 81, 81, box, 0, 0, Rop::Copy);
        DrawText(sheet, src.font, Utf8To32(std::to_string(h)), x, y + 84, 1, 1, 0x90A0B0);
        const int bx = 8 + (h % 8) * big, by = 44 + small + (h / 8) * (big + 18);
        BitBlt(sheet, bx, by, 162, 162, Scale(box, 2), 0, 0, Rop::Copy);
        DrawText(sheet, src.font, Utf8To32(std::to_string(h)), bx, by + 165, 1, 1, 0x90A0B0);
    }
    return sheet;
}

}  // namespace ralvo::art
