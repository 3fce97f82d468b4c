/*
 * Shared helpers for the art tool. It reads text and binary files, loads the 16-entry palette and
 * the key/value parameters that name palette colours, and decodes the cell and path records of
 * CELL.DAT and PATH.DAT. It also provides deterministic hash noise, pixel-shading and sprite/mask
 * helpers, quarter-turn rotation of path dots, and PNG encoding through Qt. The palette has to be
 * loaded before the parameters, because Params keeps a pointer to it and resolves every colour
 * parameter through that pointer.
 */
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "art.h"

namespace ralvo::art {
namespace {

// Strips only spaces and tabs from both ends; a line that is all blanks becomes the empty string,
// which the loaders then skip.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Returns an empty vector when the file cannot be opened, and an empty file looks the same;
// LoadTrackData treats either as absent data instead of throwing.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Encodes into an in-memory QBuffer rather than a file, so callers get the PNG bytes directly; a
// failed encode throws instead of returning an empty vector.
std::vector<uint8_t> SaveQImage(const QImage& q) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!q.save(&buf, "PNG")) throw ArtError("PNG encoding failed");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// Unlike ReadFile this throws when the file is missing; a trailing '\r' is dropped so CRLF and LF
// files parse the same.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// An unknown colour name throws rather than falling back to a default, so a typo in params.txt or
// in drawing code stops the run.
Rgb Palette::operator[](const std::string& name) const {
    auto it = index.find(name);
    if (it == index.end()) throw ArtError("unknown colour " + name);
    return colors[it->second];
}

bool Palette::Contains(Rgb c) const {
    for (Rgb p : colors)
        if (p == c) return true;
    return false;
}

// Each non-comment line reads "index name RRGGBB" with an index from 0 to 15; colours are stored
// as 0xRRGGBB. Every index must appear at least once or loading fails. A repeated index overwrites
// the colour, while the earlier name still maps to that slot.
Palette LoadPalette(const std::string& path) {
    Palette pal;
    pal.colors.assign(16, kBlack);
    std::vector<bool> seen(16, false);
    for (const auto& raw : ReadLines(path)) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream is(line);
        int idx = -1;
        std::string name, hex;
        is >> idx >> name >> hex;
        // idx stays -1 when the first field is not a number, so an unparsable line is rejected
        // here too.
        if (idx < 0 || idx >= 16 || hex.size() != 6) throw ArtError("bad palette line: " + line);
        pal.colors[idx] = static_cast<Rgb>(std::stoul(hex, nullptr, 16));
        pal.index[name] = idx;
        seen[idx] = true;
    }
    for (bool s : seen)
        if (!s) throw ArtError("palette needs 16 colours");
    return pal;
}

// Values are kept as strings and converted on every call; a non-numeric value makes std::stod
// throw.
double Params::Num(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) throw ArtError("missing parameter " + key);
    return std::stod(it->second);
}

// The value is a palette name, looked up through the palette pointer set by LoadParams, so that
// palette must still be alive here.
Rgb Params::Col(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) throw ArtError("missing parameter " + key);
    return (*palette)[it->second];
}

// Lines are "key value"; only the first word after the key is kept, and a later line with the same
// key replaces the earlier value.
Params LoadParams(const std::string& path, const Palette& pal) {
    Params p;
    p.palette = &pal;
    for (const auto& raw : ReadLines(path)) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream is(line);
        std::string key, value;
        is >> key >> value;
        if (value.empty()) throw ArtError("bad parameter line: " + line);
        p.values[key] = value;
    }
    return p;
}

// The sequence length comes from the lead byte: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
// otherwise four. Example: "é" is C3 A9, so n = 2 and cp starts as 0x03, then becomes (0x03 << 6)
// | 0x29 = 0xE9.
std::u32string Utf8To32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

Sources LoadSources(const std::string& dir) {
    Sources s;
    s.dir = dir;
    s.palette = LoadPalette(dir + "/palette.txt");
    // Must follow the palette load, since the params keep a pointer to s.palette for colour
    // lookups.
    s.params = LoadParams(dir + "/params.txt", s.palette);
    s.font = LoadFont(dir + "/font.txt");
    return s;
}

// f receives coordinates relative to (x0, y0); pixels that fall outside the image are skipped, and
// nullopt leaves a pixel as it was, so shapes can be layered.
void Shade(Image& img, int x0, int y0, int w, int h, const std::function<std::optional<Rgb>(int, int)>& f) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) continue;
            if (auto c = f(x, y)) img.Set(px, py, *c);
        }
}

// Writes every pixel of the box into both strips: the picture gets the colour or black, and the
// mask gets black where something is drawn and white elsewhere. That pair is what the
// And-then-Invert blit in the docs' Sprite helper expects. Out-of-strip frames throw rather than
// clip.
void ShadeSprite(Image& pic, Image& mask, int x0, int y0, int w, int h,
                 const std::function<std::optional<Rgb>(int, int)>& f) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x0 + x >= pic.width() || y0 + y >= pic.height() || x0 + x >= mask.width() || y0 + y >= mask.height())
                throw ArtError("sprite frame outside its strip");
            auto c = f(x, y);
            pic.Set(x0 + x, y0 + y, c ? *c : kBlack);
            mask.Set(x0 + x, y0 + y, c ? kBlack : kWhite);
        }
}

// A pixel is on the edge when the mask marks it as sprite and at least one 4-neighbour is not;
// neighbours outside the w x h box count as outside, so sprite pixels on the box border are always
// edge. Pixels whose current colour is in keep are left alone.
void Outline(Image& pic, const Image& mask, int x0, int w, int h, Rgb color, const std::vector<Rgb>& keep) {
    auto under = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask.At(x0 + x, y) == kBlack; };
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (under(x, y) && (!under(x - 1, y) || !under(x + 1, y) || !under(x, y - 1) || !under(x, y + 1)) &&
                std::find(keep.begin(), keep.end(), pic.At(x0 + x, y)) == keep.end())
                edge.push_back({x, y});
    for (auto [x, y] : edge) pic.Set(x0 + x, y, color);
}

// Deterministic integer hash mapped to [0, 1) from its low 24 bits; unsigned arithmetic wraps by
// definition. The same (x, y, seed) always gives the same value, so pictures come out identical on
// every run.
double Hash01(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777216.0;
}

// Hashes the four lattice corners around (x/scale, y/scale) and blends them with smoothstep
// weights. Example: x = 10 and scale = 4 give fx = 2.5, ix = 2, tx = 0.5, and s(0.5) = 0.5, so a
// and b weigh equally.
double ValueNoise(double x, double y, double scale, int seed) {
    const double fx = x / scale, fy = y / scale;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    const double u = s(tx), v = s(ty);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

// Records are numbered from 1, so index 0 is never valid; a slot only counts when its header
// equals the magic value.
bool TrackData::CellValid(int id) const {
    return id >= 1 && id <= kFileCells && cells[id].CellHdr == kCellMagic;
}

bool TrackData::PathValid(int id) const {
    return id >= 1 && id <= kFilePaths && paths[id].PathHdr == kPathMagic;
}

// Record i sits at byte offset (i - 1) * record length. A file shorter than the full table stops
// decoding there, leaving the later slots as default-constructed records.
std::optional<TrackData> LoadTrackData(const std::string& dir) {
    const auto cellBytes = ReadFile(dir + "/CELL.DAT");
    const auto pathBytes = ReadFile(dir + "/PATH.DAT");
    if (cellBytes.empty() || pathBytes.empty()) return std::nullopt;
    TrackData d;
    for (int i = 1; i <= kFileCells; ++i) {
        const size_t off = static_cast<size_t>(i - 1) * kCellRecLen;
        if (off + kCellRecLen > cellBytes.size()) break;
        d.cells[i] = DecodeCellRec(cellBytes.data() + off);
    }
    for (int i = 1; i <= kFilePaths; ++i) {
        const size_t off = static_cast<size_t>(i - 1) * kPathRecLen;
        if (off + kPathRecLen > pathBytes.size()) break;
        d.paths[i] = DecodePathRec(pathBytes.data() + off);
    }
    return d;
}

// Each quarter turn maps (x, y) to (80 - y, x) inside the 81-pixel box, e.g. (10, 0) becomes (80,
// 10). The heading moves 4 steps of 16 per turn, e.g. angle 2 with r = 1 becomes 6.
DotRec Rotate(const DotRec& d, int r) {
    DotRec t = d;
    for (int i = 0; i < Mod4(r); ++i) {
        const uint8_t x = t.Xx, y = t.Yy;
        t.Xx = static_cast<uint8_t>(80 - y);
        t.Yy = x;
    }
    t.Angle = static_cast<uint8_t>((d.Angle + 4 * r) % 16);
    return t;
}

// Every pixel must equal a palette colour exactly or encoding throws with the pixel's position; if
// two palette entries share a colour, the later index is used.
std::vector<uint8_t> EncodeIndexedPng(const Image& img, const Palette& pal) {
    QImage q(img.width(), img.height(), QImage::Format_Indexed8);
    QList<QRgb> table;
    for (Rgb c : pal.colors) table.push_back(0xff000000u | c);
    q.setColorTable(table);
    for (int y = 0; y < img.height(); ++y) {
        uchar* line = q.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.At(x, y);
            int idx = -1;
            for (size_t i = 0; i < pal.colors.size(); ++i)
                if (pal.colors[i] == c) idx = static_cast<int>(i);
            if (idx < 0)
                throw ArtError("colour outside the palette at " + std::to_string(x) + "," + std::to_string(y));
            line[x] = static_cast<uchar>(idx);
        }
    }
    return SaveQImage(q);
}

std::vector<uint8_t> EncodeRgbPng(const Image& img) {
    QImage q(img.width(), img.height(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < img.width(); ++x) line[x] = 0xff000000u | img.At(x, y);
    }
    return SaveQImage(q);
}

// transparent is read row-major at y * width + x, so it needs width * height entries; those pixels
// get alpha 0, and all others are opaque.
std::vector<uint8_t> EncodeRgbaPng(const Image& img, const std::vector<bool>& transparent) {
    QImage q(img.width(), img.height(), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = transparent[static_cast<size_t>(y * img.width() + x)] ? 0u : 0xff000000u | img.At(x, y);
    }
    return SaveQImage(q);
}

}  // namespace ralvo::art
