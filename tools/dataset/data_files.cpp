// The generated files as bytes: reading, writing, and decoding them into tables as the game does.
#include <cfenv>
#include <cmath>
#include <fstream>

#include "dataset_lib.h"
#include "text.h"

namespace ralvo::dataset {
namespace fs = std::filesystem;

// Presence needs an id within the file range and the record's magic header; records that were
// never decoded keep their zero initial value.
bool Tables::PathPresent(int id) const { return id >= 1 && id <= kFilePaths && path[id].PathHdr == kPathMagic; }
bool Tables::CellPresent(int id) const { return id >= 1 && id <= kFileCells && cell[id].CellHdr == kCellMagic; }

// The file length follows pathRecords, not the table size. Each record id is written at (id - 1) *
// kPathRecLen, and space past kFilePaths stays zero, so setting pathRecords to 17 drops record 18.
std::vector<uint8_t> EncodePaths(const Tables& t) {
    std::vector<uint8_t> out(static_cast<size_t>(t.pathRecords) * kPathRecLen, 0);
    for (int id = 1; id <= t.pathRecords && id <= kFilePaths; ++id)
        EncodePathRec(t.path[id], out.data() + static_cast<size_t>(id - 1) * kPathRecLen);
    return out;
}

std::vector<uint8_t> EncodeCells(const Tables& t) {
    std::vector<uint8_t> out(static_cast<size_t>(t.cellRecords) * kCellRecLen, 0);
    for (int id = 1; id <= t.cellRecords && id <= kFileCells; ++id)
        EncodeCellRec(t.cell[id], out.data() + static_cast<size_t>(id - 1) * kCellRecLen);
    return out;
}

bool WriteFiles(const DataFiles& files, const fs::path& outDir, std::string& error) {
    std::error_code ec;
    // The error code is not checked here; a directory that cannot be created shows up as a write
    // error on the first file.
    fs::create_directories(outDir, ec);
    // Truncates any existing file and reports the full path of the first file it cannot write.
    auto put = [&](const char* name, const char* data, size_t n) {
        std::ofstream o(outDir / name, std::ios::binary | std::ios::trunc);
        o.write(data, static_cast<std::streamsize>(n));
        if (!o) {
            error = "cannot write " + (outDir / name).string();
            return false;
        }
        return true;
    };
    // && stops at the first failed write, so the files after it are left as they were.
    return put("PATH.DAT", reinterpret_cast<const char*>(files.pathDat.data()), files.pathDat.size()) &&
           put("CELL.DAT", reinterpret_cast<const char*>(files.cellDat.data()), files.cellDat.size()) &&
           put("Ralvo.CFG", files.cfg.data(), files.cfg.size());
}

// Stops at the first unreadable file with its path in error. pathDat and cellDat are assigned only
// after all three reads succeed.
bool ReadFiles(const fs::path& dir, DataFiles& out, std::string& error) {
    std::string p, c;
    if (!ReadText(dir / "PATH.DAT", p)) return error = "cannot read " + (dir / "PATH.DAT").string(), false;
    if (!ReadText(dir / "CELL.DAT", c)) return error = "cannot read " + (dir / "CELL.DAT").string(), false;
    if (!ReadText(dir / "Ralvo.CFG", out.cfg)) return error = "cannot read " + (dir / "Ralvo.CFG").string(), false;
    out.pathDat.assign(p.begin(), p.end());
    out.cellDat.assign(c.begin(), c.end());
    return true;
}

namespace {
// Records counted as the game counts them: length / record length, rounded half to even.
int RecordCount(size_t bytes, int len) {
    // Sets round-to-nearest before nearbyint. A file of 2.5 records counts as 2 and one of 3.5 as
    // 4, while a part record over half counts as a whole one.
    std::fesetround(FE_TONEAREST);
    return static_cast<int>(std::nearbyint(static_cast<double>(bytes) / len));
}
}  // namespace

Tables DecodeTables(const DataFiles& files) {
    Tables t;
    t.pathRecords = RecordCount(files.pathDat.size(), kPathRecLen);
    t.cellRecords = RecordCount(files.cellDat.size(), kCellRecLen);
    std::vector<uint8_t> buf;
    // Each record is copied into a zero-filled buffer, so a short last record decodes with zero
    // bytes at its end. Counted records beyond kFilePaths or kFileCells are ignored.
    for (int id = 1; id <= kFilePaths && id <= t.pathRecords; ++id) {
        buf.assign(kPathRecLen, 0);
        size_t off = static_cast<size_t>(id - 1) * kPathRecLen;
        for (size_t k = 0; k < static_cast<size_t>(kPathRecLen) && off + k < files.pathDat.size(); ++k) buf[k] = files.pathDat[off + k];
        t.path[id] = DecodePathRec(buf.data());
    }
    for (int id = 1; id <= kFileCells && id <= t.cellRecords; ++id) {
        buf.assign(kCellRecLen, 0);
        size_t off = static_cast<size_t>(id - 1) * kCellRecLen;
        for (size_t k = 0; k < static_cast<size_t>(kCellRecLen) && off + k < files.cellDat.size(); ++k) buf[k] = files.cellDat[off + k];
        t.cell[id] = DecodeCellRec(buf.data());
    }
    return t;
}

}  // namespace ralvo::dataset
