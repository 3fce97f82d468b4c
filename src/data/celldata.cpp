#include "data/celldata.h"

#include <vector>

#include "data/rounding.h"
#include "model/shell_hooks.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "track/track.h"

namespace ralvo {
namespace {

// What differs between the two data files; the loading itself is shared.
struct DataFileKind {
    const char* fileName;
    int recordLength;
    int firstCount;  // records read from the file
    const char* openError;
    const char* readError;
    const char* closeError;
};

constexpr DataFileKind kPathFile{"PATH.DAT", kPathRecLen, kFilePaths, RALVO_TEXT("Error", "パスファイル オープンエラー"),
                                 RALVO_TEXT("Error", "パスファイル 読み込みエラー"),
                                 RALVO_TEXT("Error", "パスファイル クローズエラー")};
constexpr DataFileKind kCellFile{"CELL.DAT", kCellRecLen, kFileCells, RALVO_TEXT("Error", "セルファイル オープンエラー"),
                                 RALVO_TEXT("Error", "セルファイル 読み込みエラー"),
                                 RALVO_TEXT("Error", "セルファイル クローズエラー")};

// Calls store(n, bytes) for every record 1..firstCount that lies within the file (per the
// rounded record count) and sets the count. Records beyond it are left to the caller.
// Returns the data-file error, if any.
template <typename Store>
DataFileResult ReadRecords(const std::string& appDir, const DataFileKind& kind, int32_t& recCount, Store store) {
    RecordFile file;
    if (!file.Open(appDir + "/" + kind.fileName, kind.recordLength)) return kind.openError;
    recCount = static_cast<int32_t>(RoundEven(static_cast<double>(file.Length()) / kind.recordLength));
    std::vector<uint8_t> bytes;
    for (int n = 1; n <= kind.firstCount; ++n) {
        if (n > recCount) {
            store(n, nullptr);
            continue;
        }
        if (!file.Read(n, bytes)) return kind.readError;
        store(n, bytes.data());
    }
    if (!file.Close()) return kind.closeError;
    return std::nullopt;
}

void BlankPath(PathRec& p) {
    p.PathHdr = kBlankMagic;
    p.PathId = 0;
}

void BlankCell(CellRec& c) {
    c.CellHdr = kBlankMagic;
    c.CellId = 0;
}

}  // namespace

DataFileResult LoadPaths(Tables& tables, const GameFiles& files) {
    tables.NumPathDim = 0;
    const DataFileResult error = ReadRecords(files.AppDir, kPathFile, tables.PathRecCount, [&](int n, const uint8_t* bytes) {
        PathRec& entry = tables.PathDim[n];
        entry = bytes ? DecodePathRec(bytes) : PathRec{};
        tables.PathReadFailed = Bool16(!bytes || entry.PathHdr != kPathMagic);
        if (tables.PathReadFailed)
            BlankPath(entry);
        else
            tables.NumPathDim = static_cast<int16_t>(n);
    });
    if (error) return error;
    for (int i = kFilePaths + 1; i <= kMaxPaths; ++i) BlankPath(tables.PathDim[i]);
    // Without a single path no stage can place the vehicle; that is the file's fault, and
    // is told now rather than as an internal error when the first stage starts.
    if (tables.NumPathDim == 0) return kPathFile.readError;
    return std::nullopt;
}

DataFileResult LoadCells(Tables& tables, const GameFiles& files) {
    tables.NumCellDim = 0;
    const DataFileResult error = ReadRecords(files.AppDir, kCellFile, tables.CellRecCount, [&](int n, const uint8_t* bytes) {
        CellRec& entry = tables.CellDim[n];
        entry = bytes ? DecodeCellRec(bytes) : CellRec{};
        tables.CellReadFailed = Bool16(!bytes || entry.CellHdr != kCellMagic);
        if (tables.CellReadFailed)
            BlankCell(entry);
        else
            tables.NumCellDim = static_cast<int16_t>(n);
    });
    if (error) return error;
    for (int i = kFileCells + 1; i <= kMaxCells; ++i) BlankCell(tables.CellDim[i]);
    return std::nullopt;
}

bool IsValidCell(const Tables& tables, int cid) {
    return cid > 0 && cid <= tables.NumCellDim && cid <= kMaxCells && tables.CellDim[cid].CellHdr == kCellMagic;
}

bool IsValidPath(const Tables& tables, int pid) {
    return pid > 0 && pid <= tables.NumPathDim && pid <= kMaxPaths && tables.PathDim[pid].PathHdr == kPathMagic;
}

DotRec RotateDot(const DotRec& dot, int r) {
    DotRec out = dot;
    const int x = dot.Xx, y = dot.Yy;
    switch (r & 3) {
        case 0: out.Xx = static_cast<uint8_t>(x); out.Yy = static_cast<uint8_t>(y); break;
        case 1: out.Xx = static_cast<uint8_t>(80 - y); out.Yy = static_cast<uint8_t>(x); break;
        case 2: out.Xx = static_cast<uint8_t>(80 - x); out.Yy = static_cast<uint8_t>(80 - y); break;
        case 3: out.Xx = static_cast<uint8_t>(y); out.Yy = static_cast<uint8_t>(80 - x); break;
    }
    out.Angle = static_cast<uint8_t>((dot.Angle + 4 * r) % 16);
    return out;
}

int16_t BuildDeadEndPaths(std::array<PathRec, kMaxPaths + 1>& paths) {
    int16_t last = kFilePaths;
    for (int i = 1; i <= kFilePaths; ++i) {
        if (paths[i].PathDir == -1) continue;
        PathRec twin = paths[i];
        twin.PathDir = -1;
        const int crashDot = twin.PathLen < 5 ? 0 : twin.PathLen - 5;
        // A corrupt length must not index past the dots.
        if (crashDot >= 0 && crashDot < kMaxDots) twin.Dot[crashDot].Flag = kDotCrash;
        paths[i + kFilePaths] = twin;
        last = static_cast<int16_t>(i + kFilePaths);
    }
    return last;
}

int16_t MarkBoxAttr(Game& g, int x, int y, int32_t mask) {
    BoxRec& box = g.board.WorkGame.Box[x][y];
    const int16_t cid = box.Cell;
    if (!IsValidCell(g.tables, cid)) ErrorStop(g, 2, cid);
    int16_t copy = cid;
    if (cid <= kFileCells) {
        if (g.tables.NextNumCellDim <= kMaxCells) {
            copy = g.tables.NextNumCellDim;
            g.tables.NumCellDim = copy;
            g.tables.NextNumCellDim = static_cast<int16_t>(copy + 1);
        } else {
            // The table is full: take back a copy that no box uses any more (its box
            // was built over). Only a board with 200 damaged boxes at once finds none.
            std::vector<bool> used(kMaxCells + 1, false);
            for (int bx = 0; bx < g.board.MaxBoxX; ++bx)
                for (int by = 0; by < g.board.MaxBoxY; ++by) {
                    const int c = g.board.WorkGame.Box[bx][by].Cell;
                    if (c > kFileCells && c <= kMaxCells) used[c] = true;
                }
            copy = 0;
            for (int c = kFileCells + 1; c <= kMaxCells && copy == 0; ++c)
                if (!used[c]) copy = static_cast<int16_t>(c);
            if (copy == 0) {
                const int16_t checkPoint = 140;
                ErrorStop(g, 9, checkPoint);
            }
        }
        g.tables.CellDim[copy] = g.tables.CellDim[cid];
    }
    box.Cell = copy;
    box.BoxAttr |= mask;
    return copy;
}

}  // namespace ralvo
