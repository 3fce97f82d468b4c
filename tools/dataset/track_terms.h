// Words and geometry of track shared by the data-set sources, checker and dump:
// side names, headings, dot turning, event names. The rules and codes themselves are
// the game's own, from track/track.h.
#pragma once
#include <string>
#include <utility>

#include "model/records.h"
#include "track/track.h"

namespace ralvo::dataset {

extern const char* const kSideName[4];

// Heading of a unit step, 0..15 in 22.5-degree steps (y grows downwards).
int StepHeading(int dx, int dy);
// Difference of two headings in steps, 0..8.
int HeadingDiff(int a, int b);
// A dot turned r quarter turns clockwise about the box centre.
DotRec Turn(const DotRec& d, int r);
// Edge midpoint of a side in the box.
std::pair<int, int> SideMid(int side);

// Dot event codes by their source names; -1 / "unknown" for anything else.
int EventCode(const std::string& name);
const char* EventLabel(int code);
bool IsKnownEvent(int code);

// Base path of an id in a cell: twins fold back to their original.
inline int BasePath(int id) { return id > kFilePaths ? id - kFilePaths : id; }

}  // namespace ralvo::dataset
