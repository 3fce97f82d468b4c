/*
 * Works on profile text as CP932 bytes and steps through it with CharLen, so a trail byte that
 * equals '[', ']', '=' or an ASCII letter is never read as one. SplitLines keeps each line's end
 * so an edit can write lines back unchanged; ParseLine sorts one line into section header, key
 * line or other; Locate runs ParseLine over the lines to find a section's range and a key inside
 * it. SameName and NameHash fold only single-byte ASCII letters, so names SameName calls equal
 * also hash equal.
 */
#include "platform/profile_text.h"

namespace ralvo::profile_text {

namespace {

// Only A to Z are lowered; bytes from 0x80 up, including lead bytes, pass unchanged.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Position of the first single-byte c in s, skipping double-byte characters.
size_t FindSingle(std::string_view s, char c) {
    // Stepping by CharLen skips trail bytes: in the pair 0x81 0x3D the 0x3D is not taken for '='.
    for (size_t i = 0; i < s.size(); i += CharLen(s, i))
        if (s[i] == c) return i;
    return std::string_view::npos;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);  // a trail byte is never a blank
    return s;
}

// Equal byte lengths are checked first, so CharLen on a sets the steps for both names; double-byte
// characters must match exactly, single bytes match with case folded ("Key" equals "KEY").
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        const size_t n = CharLen(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    ForEachLine(bytes, [&](std::string_view text, std::string_view eol) {
        lines.push_back(Line{std::string(text), std::string(eol)});
        return true;
    });
    return lines;
}

Parsed ParseLine(std::string_view text) {
    Parsed p;
    const std::string_view t = TrimBlanks(text);
    // Blank lines and lines starting with ';' stay Other.
    if (t.empty() || t.front() == ';') return p;
    if (t.front() == '[') {
        std::string_view inner = t.substr(1);
        // A header with no ']' takes the rest of the line as its name, so "[Main" names Main.
        const size_t close = FindSingle(inner, ']');
        if (close != std::string_view::npos) inner = inner.substr(0, close);
        p.kind = LineKind::Section;
        p.name = TrimBlanks(inner);
        return p;
    }
    // Searched in the untrimmed text so that valueStart is an offset into the line as it stands.
    const size_t eq = FindSingle(text, '=');
    if (eq == std::string_view::npos) return p;
    p.kind = LineKind::Key;
    p.name = TrimBlanks(text.substr(0, eq));
    // For "  k = 5": eq is 4, v skips the blank to 6, so valueStart is 6 and value is "5".
    size_t v = eq + 1;
    while (v < text.size() && IsBlank(text[v])) ++v;
    p.valueStart = v;
    p.value = TrimBlanks(text.substr(v));
    return p;
}

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location loc;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        const Parsed p = ParseLine(lines[i].text);
        if (p.kind == LineKind::Section && SameName(p.name, section)) {
            loc.section = i;
            break;
        }
    }
    // Without the section, key and lastKey stay -1 and sectionEnd stays 0.
    if (loc.section < 0) return loc;
    // The last section runs to the end of the lines.
    loc.sectionEnd = n;
    for (int i = loc.section + 1; i < n; ++i) {
        const Parsed p = ParseLine(lines[i].text);
        if (p.kind == LineKind::Section) {
            loc.sectionEnd = i;
            break;
        }
        if (p.kind == LineKind::Key) {
            loc.lastKey = i;
            // Only the first matching key is kept; a later duplicate is ignored while lastKey
            // keeps moving.
            if (loc.key < 0 && SameName(p.name, key)) loc.key = i;
        }
    }
    return loc;
}

uint64_t NameHash(std::string_view name) {
    // FNV-1a over the folded bytes.
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < name.size();) {
        const size_t n = CharLen(name, i);
        for (size_t k = 0; k < n; ++k) {
            // Bytes of a double-byte character are hashed unfolded, matching SameName's exact
            // comparison.
            const char c = n == 1 ? FoldAscii(name[i]) : name[i + k];
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        i += n;
    }
    return h;
}

}  // namespace ralvo::profile_text
