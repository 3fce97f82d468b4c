// The text of profile files, worked on as CP932 bytes: lines, section and key lines,
// and names compared with ASCII letters folded (the trail byte of a double-byte
// character is never folded). Shared by the profile reader and writer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ralvo::profile_text {

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view s);
// Length of the CP932 character at pos: 2 for a lead byte with a byte after it.
inline size_t CharLen(std::string_view s, size_t pos) {
    const auto b = static_cast<unsigned char>(s[pos]);
    return ((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) && pos + 1 < s.size() ? 2 : 1;
}
bool SameName(std::string_view a, std::string_view b);
// Equal for any two names SameName calls equal.
uint64_t NameHash(std::string_view name);

struct Line {
    std::string text;  // without its line end
    std::string eol;   // "\r\n", "\n" or "" on a last line without one
};
std::vector<Line> SplitLines(const std::string& bytes);

// Calls f(text, eol) for every line of bytes: its text and its line end ("\r\n", "\n",
// or "" on a last line without one), both views into bytes. Stops when f returns false.
template <typename F>
void ForEachLine(std::string_view bytes, F f) {
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t nl = bytes.find('\n', start);
        const size_t next = nl == std::string_view::npos ? bytes.size() : nl + 1;
        size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        if (end > start && end < next && bytes[end - 1] == '\r') --end;
        if (!f(bytes.substr(start, end - start), bytes.substr(end, next - end))) return;
        start = next;
    }
}

enum class LineKind { Other, Section, Key };

struct Parsed {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
    size_t valueStart = 0;   // offset in the line where the value text begins (after '=' and blanks)
};

// The views point into text.
Parsed ParseLine(std::string_view text);

struct Location {
    int section = -1;     // line of the section header
    int sectionEnd = 0;   // first line after the section
    int key = -1;         // line of the key
    int lastKey = -1;     // last key line of the section
};

// The first section of that name, and the first key of that name in it.
Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key);

}  // namespace ralvo::profile_text
