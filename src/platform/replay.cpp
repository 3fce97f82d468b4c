/*
 * Writes and reads replay files, and records the steps a replay is made of. FormatReplay lays out
 * seven header lines, a result line and a steps line whose check is an Fnv64 hash over those seven
 * lines and every step line. ParseReplay checks the same lines word by word, recomputes the hash
 * from the raw text, and only then passes the whole text to ParseScript, which skips the header
 * lines because they start with '#'. ReplayRecorder builds a piece's steps as inputs arrive: Begin
 * starts it, Wait, Input, Settled and Answer add to it in game order, and Cut or Peek turn it into
 * script steps with waits between.
 */
#include "platform/replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/files.h"

namespace ralvo {

namespace {

// Magic, game, data, seed, settings, table, date, result and steps: the lines that come before the
// first step.
constexpr int kHeaderLines = 9;
// Ends in a blank, so the rest of the first line is the format number, as in "# ralvo-replay 1".
constexpr const char* kMagic = "# ralvo-replay ";

// Succeeds only if every character belongs to the number: "12" gives 12, while "", " 12", "12x"
// and a value out of T's range fail, as does "-1" for an unsigned T; for "12x" out is still
// written with 12.
template <typename T>
bool ParseWhole(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits on LF only and strips any run of trailing CRs, so a CR LF file gives the same lines, and
// so the same check, as an LF one; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Matches the rule ParseScript uses to skip a line: a step is any line with a character other than
// space or tab that is not '#'.
bool IsStepLine(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] != '#';
}

// "key=value" with the key expected; false otherwise.
bool KeyValue(const std::string& word, const char* key, std::string& value) {
    const std::string prefix = std::string(key) + "=";
    // Searching backwards from position 0 can only match there, so this is a prefix test:
    // "skill=2" matches key "skill", "xskill=2" does not; the value may come out empty, as for
    // "lang=".
    if (word.rfind(prefix, 0) != 0) return false;
    value = word.substr(prefix.size());
    return true;
}

template <typename T>
bool KeyNumber(const std::string& word, const char* key, T& out) {
    std::string value;
    return KeyValue(word, key, value) && ParseWhole(value, out);
}

// Gives nine blank-separated words, "#", "settings" and seven key=value pairs, which is the count
// ParseSettings insists on.
std::string SettingsLine(const ReplaySettings& s) {
    return "# settings skill=" + std::to_string(s.skill) + " screen=" + std::to_string(s.screen) +
           " usekey=" + std::to_string(s.useKey) + " rhtclick=" + std::to_string(s.rhtClick) +
           " debug=" + std::to_string(s.debug) + " lang=" + s.lang + " display=" + std::to_string(s.displayW) + "x" +
           std::to_string(s.displayH);
}

// Words 0 and 1 are checked by the caller. The display word is split at its first 'x', so
// "display=1920x1080" gives 1920 and 1080, while "display=1920" fails.
bool ParseSettings(const std::vector<std::string>& w, ReplaySettings& s) {
    std::string display;
    if (w.size() != 9 || !KeyNumber(w[2], "skill", s.skill) || !KeyNumber(w[3], "screen", s.screen) ||
        !KeyNumber(w[4], "usekey", s.useKey) || !KeyNumber(w[5], "rhtclick", s.rhtClick) ||
        !KeyNumber(w[6], "debug", s.debug) || !KeyValue(w[7], "lang", s.lang) || s.lang.empty() ||
        !KeyValue(w[8], "display", display))
        return false;
    const size_t x = display.find('x');
    return x != std::string::npos && ParseWhole(display.substr(0, x), s.displayW) &&
           ParseWhole(display.substr(x + 1), s.displayH);
}

// Nine words in the order Describe writes them; end and board must not be empty.
bool ParseResult(const std::vector<std::string>& w, ReplayResult& r) {
    return w.size() == 9 && KeyNumber(w[2], "score", r.score) && KeyNumber(w[3], "clears", r.clears) &&
           KeyNumber(w[4], "stage", r.stage) && KeyNumber(w[5], "skill", r.skill) &&
           KeyNumber(w[6], "screen", r.screen) && KeyValue(w[7], "end", r.end) && !r.end.empty() &&
           KeyValue(w[8], "board", r.board) && !r.board.empty();
}

// The lines the check covers: the header but result and the check line, then the steps.
std::string CheckOf(const std::vector<std::string>& header, const std::vector<std::string>& stepLines) {
    // Each line is hashed with an LF after it, so the lines "ab","c" and "a","bc" give different
    // checks.
    Fnv64 h;
    for (const std::string& line : header) h.Add(line + "\n");
    for (const std::string& line : stepLines) h.Add(line + "\n");
    return h.Hex();
}

// Seven lines, exactly the ones the check covers; the table line is "# table" and ten scores,
// twelve words in all.
std::vector<std::string> CheckedHeader(const Replay& r) {
    const ReplayHeader& h = r.header;
    std::string table = "# table";
    for (int32_t score : h.table) table += " " + std::to_string(score);
    return {kMagic + std::to_string(h.format),
            "# game " + h.game,
            "# data " + h.data,
            "# seed " + std::to_string(h.seed) + " draws " + std::to_string(h.draws),
            SettingsLine(h.settings),
            table,
            "# date " + h.date};
}

}  // namespace

// FNV-1a: each byte is XORed in before the multiply by the 64-bit FNV prime, which wraps modulo
// 2^64.
void Fnv64::Add(const std::string& bytes) {
    for (unsigned char c : bytes) {
        h_ ^= c;
        h_ *= 0x100000001b3ull;
    }
}

std::string Fnv64::Hex() const {
    char out[17];
    // Pads to sixteen hex digits, so a hash of 0xab gives "00000000000000ab"; the seventeenth char
    // is for the NUL.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
    return out;
}

std::string ReplayResult::Describe() const {
    return "score=" + std::to_string(score) + " clears=" + std::to_string(clears) + " stage=" + std::to_string(stage) +
           " skill=" + std::to_string(skill) + " screen=" + std::to_string(screen) + " end=" + end + " board=" + board;
}

std::string FormatReplay(const Replay& replay) {
    // ParseReplay hashes the file's own lines, so the check holds only while each line written
    // here reads back as exactly the same text.
    const std::vector<std::string> header = CheckedHeader(replay);
    std::vector<std::string> stepLines;
    for (const ScriptStep& step : replay.steps) stepLines.push_back(step.Describe());
    std::string text;
    for (const std::string& line : header) text += line + "\n";
    text += "# result " + replay.header.result.Describe() + "\n";
    // The ninth line, e.g. "# steps 42 check 0123456789abcdef": the step count, then the check
    // over the seven header lines and the step lines.
    text += "# steps " + std::to_string(stepLines.size()) + " check " + CheckOf(header, stepLines) + "\n";
    for (const std::string& line : stepLines) text += line + "\n";
    return text;
}

ReplayParseResult ParseReplay(const std::string& text, const std::string& source) {
    ReplayParseResult out;
    auto fail = [&](int line, const std::string& message) {
        out.error = source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
        return out;
    };
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines[0].rfind(kMagic, 0) != 0) return fail(0, "not a Ralvo replay");
    ReplayHeader& h = out.replay.header;
    if (!ParseWhole(lines[0].substr(std::string(kMagic).size()), h.format))
        return fail(1, "not a Ralvo replay");
    if (h.format != kReplayFormat)
        return fail(1, "a replay of format " + std::to_string(h.format) + "; this game reads format " +
                           std::to_string(kReplayFormat));
    // Checked after the format, so a file of another format is named as such even if its header is
    // shorter.
    if (lines.size() < kHeaderLines) return fail(0, "the replay is cut short in its header");
    std::vector<std::vector<std::string>> w;
    // expect checks the word count, the "#" and the keyword at once; the seed line, for one, must
    // be exactly the five words "# seed S draws D".
    for (int i = 0; i < kHeaderLines; ++i) w.push_back(Words(lines[static_cast<size_t>(i)]));
    auto expect = [&](int i, const char* word, size_t count) {
        const auto& words = w[static_cast<size_t>(i)];
        return words.size() == count && words[0] == "#" && words[1] == word;
    };
    if (!expect(1, "game", 3)) return fail(2, "the game line is damaged");
    h.game = w[1][2];
    if (!expect(2, "data", 3)) return fail(3, "the data line is damaged");
    h.data = w[2][2];
    if (!expect(3, "seed", 5) || w[3][3] != "draws" || !ParseWhole(w[3][2], h.seed) || !ParseWhole(w[3][4], h.draws))
        return fail(4, "the seed line is damaged");
    if (!expect(4, "settings", 9) || !ParseSettings(w[4], h.settings)) return fail(5, "the settings line is damaged");
    if (!expect(5, "table", 12)) return fail(6, "the table line is damaged");
    // Scores are words 2 to 11 of the table line, read by index into the ten slots of h.table.
    for (size_t i = 0; i < h.table.size(); ++i)
        if (!ParseWhole(w[5][i + 2], h.table[i])) return fail(6, "the table line is damaged");
    if (w[6].size() < 3 || w[6][0] != "#" || w[6][1] != "date") return fail(7, "the date line is damaged");
    // The date may hold blanks, so only its first two words are checked and the value is the raw
    // line after "# date ", inner blanks kept.
    h.date = lines[6].substr(std::string("# date ").size());
    if (!expect(7, "result", 9) || !ParseResult(w[7], h.result)) return fail(8, "the result line is damaged");
    size_t stepCount = 0;
    if (!expect(8, "steps", 5) || w[8][3] != "check" || !ParseWhole(w[8][2], stepCount))
        return fail(9, "the steps line is damaged");

    std::vector<std::string> stepLines;
    // Blank lines and '#' lines among the steps are skipped, as ParseScript skips them, so they do
    // not count toward the step count.
    for (size_t i = kHeaderLines; i < lines.size(); ++i)
        if (IsStepLine(lines[i])) stepLines.push_back(lines[i]);
    // Fewer step lines than the count means the file ends early; more lines, or a different check,
    // means it was edited.
    if (stepLines.size() < stepCount) return fail(0, "the replay is cut short: " + std::to_string(stepLines.size()) +
                                                         " of its " + std::to_string(stepCount) + " steps are there");
    // The first seven lines as they stand in the text, not rebuilt from the parsed fields, so even
    // a changed blank in them changes the check.
    const std::vector<std::string> checked(lines.begin(), lines.begin() + 7);
    if (stepLines.size() != stepCount || CheckOf(checked, stepLines) != w[8][4])
        return fail(0, "the replay has been changed or damaged (its check does not match)");
    // The whole text goes to ParseScript: every header line starts with '#' and is skipped, and
    // step line numbers stay those of the file.
    ScriptParseResult parsed = ParseScript(text, source);
    if (!parsed.ok()) return fail(0, parsed.error);
    out.replay.steps = std::move(parsed.steps);
    return out;
}

ReplayParseResult LoadReplayFile(const std::string& path) {
    std::string text;
    // Every outcome other than ReadResult::Ok gives the same message with the path.
    if (ReadWholeFile(path, text) != ReadResult::Ok) {
        ReplayParseResult r;
        r.error = path + ": cannot read the replay";
        return r;
    }
    return ParseReplay(text, path);
}

// --- Recording

bool ReplayRecorder::IsInput(StepKind kind) { return kind != StepKind::Snap && kind != StepKind::Dump; }

// A piece starts with no steps, no wait due and no input being handled; enabled_ keeps its value.
void ReplayRecorder::Begin(uint32_t ms) {
    steps_.clear();
    base_ = ms;
    due_.reset();
    handling_.clear();
}

namespace {
// A negative length, from a due time already past, becomes wait 0.
ScriptStep WaitFor(int64_t ms) {
    ScriptStep s;
    s.kind = StepKind::Wait;
    s.ms = static_cast<int>(std::max<int64_t>(0, ms));
    return s;
}
// Milliseconds from a to b on the wrapping 32-bit counter.
int64_t Since(uint32_t a, uint32_t b) { return static_cast<int32_t>(b - a); }
}  // namespace

// Emits the pending wait from base_ to the due time: base_ 1000 and due_ 1250 give wait 250. Since
// reads the unsigned difference as int32, so across the counter's wrap base_ 0xFFFFFFF0 and due_
// 0x10 still give 32.
void ReplayRecorder::FlushWait() {
    if (!due_) return;
    steps_.push_back(WaitFor(Since(base_, *due_)));
    due_.reset();
}

void ReplayRecorder::Wait(uint32_t ms, uint32_t dueMs) {
    // A wait straight after another: both stay, each handed the main loop back.
    FlushWait();
    // The wait's length becomes dueMs - ms, counted from the moment the script's wait ran.
    base_ = ms;
    due_ = dueMs;
}

void ReplayRecorder::Input(const ScriptStep& step) {
    FlushWait();
    // Index of this input in steps_, pushed before the input so it points at it; Answer inserts in
    // front of it until Settled pops it, and inputs of a dialog this one opened stack above it.
    handling_.push_back(steps_.size());
    steps_.push_back(step);
}

void ReplayRecorder::Input(const ScriptStep& step, uint32_t ms) {
    // A due time already set by a script's Wait stays; otherwise an input later than base_ is due
    // at its own ms, and one at base_ itself gets no wait and so runs in the same pass as the step
    // before.
    if (!due_ && Since(base_, ms) > 0) due_ = ms;
    Input(step);
}

void ReplayRecorder::Settled(uint32_t ms) {
    // Later waits count from ms, when handling returned; popping ends the innermost input, so an
    // Answer then goes before the one below it, or to the end.
    base_ = ms;
    if (!handling_.empty()) handling_.pop_back();
}

void ReplayRecorder::Answer(const ScriptStep& step) {
    if (!enabled_) return;
    // With no input handled the answer goes to the end, after any pending wait. Otherwise it goes
    // just before the innermost handled input: steps [wait 100, key 13] with handling_ {1} become
    // [wait 100, answer, key 13] and handling_ {2}, so a second answer lands after the first,
    // still before the key.
    if (handling_.empty()) {
        FlushWait();
        steps_.push_back(step);
        return;
    }
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(handling_.back()), step);
    ++handling_.back();
}

std::vector<ScriptStep> ReplayRecorder::Peek(uint32_t ms) const {
    // Works on a copy, leaving the recorder unchanged. With due_ pending, the added wait runs to
    // ms, not to due_: base_ 1000, due_ 1300 and ms 1200 give wait 200.
    std::vector<ScriptStep> steps = steps_;
    // A piece cut while an input is handled ends with it; otherwise the game went on by
    // itself, and the last wait lasts up to the cut.
    if (due_ || handling_.empty()) steps.push_back(WaitFor(Since(base_, ms)));
    return steps;
}

std::vector<ScriptStep> ReplayRecorder::Cut(uint32_t ms) {
    std::vector<ScriptStep> steps = Peek(ms);
    // A wait still running goes on into the next piece; one over already lets its steps run
    // in the piece's first pass.
    if (due_ && Since(ms, *due_) <= 0) due_.reset();
    // The indices in handling_ pointed into the steps just cleared; reset to 0, they make an
    // Answer for an input still handled go at the head of the next piece.
    steps_.clear();
    // An input still being handled stays in the piece it came in.
    for (size_t& at : handling_) at = 0;
    // With base_ 1000, due_ 1300 and a cut at 1200, this piece ends with wait 200, due_ stays, and
    // the next piece opens with wait 100, so the two add up to the 300 recorded.
    base_ = ms;
    return steps;
}

}  // namespace ralvo
