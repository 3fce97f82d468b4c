/*
 * Parses the script language into ScriptStep values, writes steps back as lines, and runs the
 * steps every back end handles alike. ParseScript reads one step per line that is not blank or a
 * comment, checks each argument, and stops at the first bad line with a message passed through
 * Visible so hidden characters show. Describe writes a step in the form ParseScript reads, which
 * replay files rely on for their step lines. RunCommonStep passes mouse, key, focus and slow steps
 * to an EventSink, queues answer and name texts for later dialogs, and returns false for the rest,
 * which the caller runs; StepForMainWindow marks the kinds a modal dialog blocks.
 */
#include "platform/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/menus.h"
#include "platform/platform.h"

namespace ralvo {

namespace {

// Only space and tab count as blanks, for words, trimming and indentation alike.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the next blank-separated word of rest.
std::string NextWord(std::string& rest) {
    // With rest "  MenuSkill 1" this returns "MenuSkill" and leaves " 1": the blank after the word
    // stays in rest, which TextArgument relies on. An empty or all-blank rest gives "" and is
    // emptied.
    size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    size_t j = i;
    while (j < rest.size() && !IsBlank(rest[j])) ++j;
    std::string word = rest.substr(i, j - i);
    rest.erase(0, j);
    return word;
}

// The rest of the line after the single blank that ends the command word.
std::string TextArgument(const std::string& rest) {
    // Drops exactly one blank: after "answer  two" rest is "  two" and the argument " two", so the
    // second blank belongs to the answer.
    return !rest.empty() && IsBlank(rest[0]) ? rest.substr(1) : rest;
}

// Reads the whole string as an int: "12" passes, "12a", "+1", "" and values beyond int fail; a
// leading '-' is accepted, so callers check ranges.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod sets errno only on error, so it is cleared first; "0.5" and "1e3" pass, while "1x",
    // "inf", "nan" and an out-of-range "1e999" fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The length of the UTF-8 sequence at s[i] and its code point; 0 for a byte that starts none.
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; a continuation byte or 0xF8 and up starts none.
    const size_t n = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six bits:
    // "\xC3\xA9" gives (0x03 << 6) | 0x29 = 0xE9.
    cp = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // The least code point each length may carry: "\xC0\x80" decodes to 0, below 0x80, so this
    // overlong form is refused, as are surrogates and anything past U+10FFFF.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp < kLeast[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) ? 0 : n;
}

// Characters that show as nothing, or as something else, in a terminal.
bool Invisible(char32_t cp) {
    // C0 controls, DEL, C1 controls and the no-break space, the soft hyphen, zero-width and
    // direction marks, line and paragraph separators and bidi embeddings, the word joiner and
    // invisible operators, and the byte order mark.
    return cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp <= 0xa0) || cp == 0xad || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xfeff;
}

// text with every invisible character and every byte that is no UTF-8 written as an escape,
// so a message shows what is really in the script.
std::string Visible(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t n = DecodeUtf8(text, i, cp);
        if (n != 0 && !Invisible(cp)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        char escape[16];
        if (n <= 1)
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
        else
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
        out += escape;
        i += n == 0 ? 1 : n;
    }
    return out;
}

// The shortest text that reads back as the same number, so a recorded click replays exactly.
std::string FormatNumber(double v) {
    char out[32];
    // to_chars with no format gives the shortest text that parses back to the same double, e.g.
    // 0.1 as "0.1" and 12.0 as "12".
    const auto [end, ec] = std::to_chars(out, out + sizeof out, v);
    return ec == std::errc() ? std::string(out, end) : std::string("0");
}

}  // namespace

std::string ScriptStep::Describe() const {
    switch (kind) {
        case StepKind::Wait: return "wait " + std::to_string(ms);
        case StepKind::Menu: return "menu " + MenuScriptName(menuId);
        case StepKind::Open: return "open " + MenuScriptName(menuId);
        case StepKind::Mouse:
            return std::string("mouse ") + (onBoard ? "board " : "next ") + std::to_string(button) + " " +
                   FormatNumber(x) + " " + FormatNumber(y);
        case StepKind::Key: return "key " + std::to_string(key);
        case StepKind::Answer: return "answer " + text;
        case StepKind::Name: return "name " + text;
        case StepKind::Dialog: return "dialog " + text;
        case StepKind::Dump: return "dump " + text;
        // Any pic other than kBasePic is written as NextPic.
        case StepKind::Snap: return std::string("snap ") + (pic == kBasePic ? "BasePic " : "NextPic ") + text;
        case StepKind::Close: return "close";
        case StepKind::Focus: return active ? "focus in" : "focus out";
        case StepKind::Slow: return "slow";
    }
    return "?";
}

// On the first bad line the steps are cleared and error set, so a result holds either every step
// or none.
ScriptParseResult ParseScript(const std::string& text, const std::string& source) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A byte order mark is dropped only at the very start of the text.
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // CR LF line ends, and CR CR LF from a file converted twice: a text argument never
        // ends in a CR, so a step reads the same once written out again.
        while (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') continue;

        // lineNo counts every line, skipped ones too, so it matches an editor's numbering.
        auto fail = [&](const std::string& message) {
            result.steps.clear();
            result.error = Visible(source + ":" + std::to_string(lineNo) + ": " + message);
            return result;
        };
        // Text arguments keep their inner and trailing blanks; only the leading indentation goes.
        std::string rest = raw.substr(raw.find_first_not_of(" \t"));
        const std::string cmd = NextWord(rest);
        ScriptStep step;
        step.line = lineNo;
        // Each command takes what it needs from rest; whatever is left must be blank, checked
        // after the branches.
        auto noMore = [&] { return Trim(rest).empty(); };

        if (cmd == "wait") {
            step.kind = StepKind::Wait;
            const std::string n = NextWord(rest);
            if (!ParseInt(n, step.ms) || step.ms < 0) return fail("wait needs a number of milliseconds >= 0, got \"" + n + "\"");
        } else if (cmd == "menu" || cmd == "open") {
            step.kind = cmd == "menu" ? StepKind::Menu : StepKind::Open;
            const std::string name = NextWord(rest);
            if (name.empty()) return fail(cmd + " needs a menu name");
            // -1 means no index was given; an index that is given must be 0 or more.
            int index = -1;
            const std::string indexText = NextWord(rest);
            if (!indexText.empty() && (!ParseInt(indexText, index) || index < 0))
                return fail("bad menu index \"" + indexText + "\"");
            step.menuId = MenuIdFromName(name, index);
            // A negative id means the name, with the index if one was given, names no menu.
            if (step.menuId < 0)
                return fail("unknown menu \"" + name + (index >= 0 ? " " + indexText : std::string()) + "\"");
            // A menu opens: a top-level one or a submenu, which has items of its own.
            const auto& tree = MenuTree();
            // An id is a menu if some MenuTree entry names it as parent; menu accepts any command,
            // open only such a menu.
            const bool isMenu = std::any_of(tree.begin(), tree.end(), [&](const MenuItemDef& def) {
                return def.parent == step.menuId;
            });
            if (step.kind == StepKind::Open && !isMenu) return fail("\"" + name + "\" is not a menu");
        } else if (cmd == "mouse") {
            step.kind = StepKind::Mouse;
            const std::string where = NextWord(rest);
            if (where != "board" && where != "next") return fail("mouse needs board or next, got \"" + where + "\"");
            step.onBoard = where == "board";
            const std::string b = NextWord(rest), xs = NextWord(rest), ys = NextWord(rest);
            if (!ParseInt(b, step.button) || (step.button != 1 && step.button != 2 && step.button != 4))
                return fail("mouse button must be 1, 2 or 4, got \"" + b + "\"");
            if (!ParseNumber(xs, step.x) || !ParseNumber(ys, step.y))
                return fail("mouse needs x and y, got \"" + xs + "\" \"" + ys + "\"");
        } else if (cmd == "key") {
            step.kind = StepKind::Key;
            const std::string k = NextWord(rest);
            // Codes 1 to 255; 0 and anything above are refused.
            if (!ParseInt(k, step.key) || step.key < 1 || step.key > 255)
                return fail("key needs a virtual-key code 1..255, got \"" + k + "\"");
        } else if (cmd == "answer" || cmd == "name" || cmd == "dump") {
            step.kind = cmd == "answer" ? StepKind::Answer : cmd == "name" ? StepKind::Name : StepKind::Dump;
            // The text may be empty, as for "answer" alone, and keeps its inner and trailing
            // blanks; rest is cleared so the trailing-text check passes.
            step.text = TextArgument(rest);
            rest.clear();
        } else if (cmd == "dialog") {
            step.kind = StepKind::Dialog;
            step.text = NextWord(rest);
            if (step.text != "ok" && step.text != "clear" && step.text != "help" && step.text != "close")
                return fail("dialog needs ok, clear, help or close, got \"" + step.text + "\"");
        } else if (cmd == "snap") {
            step.kind = StepKind::Snap;
            const std::string pic = NextWord(rest);
            if (pic != "BasePic" && pic != "NextPic") return fail("snap needs BasePic or NextPic, got \"" + pic + "\"");
            step.pic = pic == "BasePic" ? kBasePic : kNextPic;
            // Unlike answer text, the file name is trimmed at both ends, and it must not be empty.
            step.text = Trim(rest);
            rest.clear();
            if (step.text.empty()) return fail("snap needs a file name");
        } else if (cmd == "close") {
            step.kind = StepKind::Close;
        } else if (cmd == "slow") {
            step.kind = StepKind::Slow;
        } else if (cmd == "focus") {
            step.kind = StepKind::Focus;
            const std::string way = NextWord(rest);
            if (way != "in" && way != "out") return fail("focus needs in or out, got \"" + way + "\"");
            step.active = way == "in";
        } else {
            return fail("unknown step \"" + cmd + "\"");
        }
        // e.g. "close now" or "wait 10 20" fail here.
        if (!noMore()) return fail("unexpected text after " + cmd + ": \"" + Trim(rest) + "\"");
        result.steps.push_back(std::move(step));
    }
    return result;
}

ScriptParseResult LoadScriptFile(const std::string& path) {
    // Binary mode, so CR bytes reach ParseScript, which strips them the same way on every system.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult r;
        r.error = Visible(path + ": cannot open the script");
        return r;
    }
    std::ostringstream text;
    // Copies the whole file into memory before parsing.
    text << in.rdbuf();
    return ParseScript(text.str(), path);
}

bool StepForMainWindow(StepKind kind) {
    return kind == StepKind::Menu || kind == StepKind::Open || kind == StepKind::Mouse || kind == StepKind::Key ||
           kind == StepKind::Close;
}

bool RunCommonStep(const ScriptStep& step, EventSink* sink, ScriptAnswers& queued,
                   const std::function<void(const std::string&)>& onDump) {
    // Each kind handled here returns true even with a null sink, when the input goes nowhere;
    // answer and name are queued whatever the sink.
    switch (step.kind) {
        case StepKind::Mouse:
            if (sink && step.onBoard) sink->OnBoardMouseDown(step.button, step.x, step.y);
            if (sink && !step.onBoard) sink->OnNextMouseDown(step.button, step.x, step.y);
            return true;
        case StepKind::Key:
            if (sink) sink->OnKeyDown(step.key);
            return true;
        case StepKind::Focus:
            if (sink) sink->OnFocusChange(step.active);
            return true;
        case StepKind::Slow:
            if (sink) sink->OnSlowDisplay();
            return true;
        case StepKind::Answer: queued.answers.push_back(step.text); return true;
        case StepKind::Name: queued.names.push_back(step.text); return true;
        case StepKind::Dump:
            // Without a handler the dump is left to the back end.
            if (!onDump) return false;
            onDump(step.text);
            return true;
        // Wait, menu, open, dialog, snap and close are the back end's own.
        default: return false;
    }
}

}  // namespace ralvo
