#include "extras/scores.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "data/text_number.h"
#include "extras/replays.h"
#include "extras/user_files.h"
#include "model/state.h"
#include "platform/profile.h"

namespace ralvo {

namespace {

constexpr int kPlaces = 10;
constexpr int kNoRank = 11;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// "01".."10".
std::string Place(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// The first n characters of a UTF-8 text.
std::string FirstChars(const std::string& s, int n) {
    size_t pos = 0;
    for (int count = 0; pos < s.size(); ++pos) {
        if ((static_cast<unsigned char>(s[pos]) & 0xc0) == 0x80) continue;  // inside a character
        if (count++ == n) break;
    }
    return s.substr(0, pos);
}

// The row texts of every place; the name of the place being named is under the name box.
void FillForm(Game& g) {
    const std::string separator = g.plat.ThousandsSeparator();
    ScoreDialogView& form = g.scores.ScoreForm;
    for (int i = 1; i <= kPlaces; ++i) {
        ScoreRowView& row = form.rows[static_cast<size_t>(i - 1)];
        row.order = std::to_string(i);
        row.score = FormatScore(g.scores.HiScore[i], separator);
        row.clear = std::to_string(g.scores.HiClear[i]);
        // The default name is the game's own, so it is shown in the player's language.
        row.gamer = g.scores.HiGamer[i] == kDefaultGamer ? g.plat.Tr("Window", kDefaultGamer) : g.scores.HiGamer[i];
    }
    form.nameRow = g.scores.NewRank <= kPlaces ? g.scores.NewRank - 1 : -1;
    form.nameMaxLength = kNameMaxChars;
}

void SwapPlaces(HighScores& scores, int i, int j) {
    std::swap(scores.HiScore[i], scores.HiScore[j]);
    std::swap(scores.HiClear[i], scores.HiClear[j]);
    std::swap(scores.HiGamer[i], scores.HiGamer[j]);
}

// The table a score file holds: defaults for whatever is missing, sorted. Equal scores
// are never exchanged with each other directly.
void ReadTable(const ProfileFile& file, HighScores& scores) {
    for (int i = 1; i <= kPlaces; ++i) {
        scores.HiScore[i] = ScoreTextValue(file.GetString("Score", "Score" + Place(i), "0"));
        scores.HiClear[i] = ScoreTextValue(file.GetString("Score", "Clear" + Place(i), "0"));
        scores.HiGamer[i] = std::string(TrimBlanks(file.GetString("Score", "Gamer" + Place(i), kDefaultGamer)));
    }
    for (int i = 1; i < kPlaces; ++i)
        for (int j = i + 1; j <= kPlaces; ++j)
            if (scores.HiScore[i] < scores.HiScore[j]) SwapPlaces(scores, i, j);
}

// Puts an entry in below every equal or better score; its place, 11 when it does not enter.
int16_t Insert(HighScores& scores, int32_t scr, int32_t clr, const std::string& gamer) {
    const int16_t rank = ScoreRank(scores, scr);
    for (int i = kPlaces - 1; i >= rank; --i) {
        scores.HiScore[i + 1] = scores.HiScore[i];
        scores.HiClear[i + 1] = scores.HiClear[i];
        scores.HiGamer[i + 1] = scores.HiGamer[i];
    }
    if (rank <= kPlaces) {
        scores.HiScore[rank] = scr;
        scores.HiClear[rank] = clr;
        scores.HiGamer[rank] = gamer;
    }
    return rank;
}

// The table of the file's content with this run's unsaved entries put in again. With a
// single running game this is the table it already holds.
void Merge(const ProfileFile& file, HighScores& scores) {
    if (scores.ClearUnsaved)
        ReadTable(ProfileFile::FromBytes(""), scores);
    else
        ReadTable(file, scores);
    for (const UnsavedScore& e : scores.Unsaved) Insert(scores, e.score, e.clear, e.gamer);
}

}  // namespace

int32_t ScoreTextValue(const std::string& text) { return LeadingInt32(text); }

std::string FormatScore(int32_t value, const std::string& separator) {
    const int64_t v = value;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

void LoadScore(Game& g) { ReadTable(ProfileFile(g.files.ScoFileName), g.scores); }

void ReloadScore(Game& g) { Merge(ProfileFile(g.files.ScoFileName), g.scores); }

void ReadCurrentTable(Game& g, HighScores& out) {
    out = g.scores;
    Merge(ProfileFile(g.files.ScoFileName), out);
}

void SaveScore(Game& g) {
    HighScores merged = g.scores;
    // One change of the file: an interrupted save never leaves half a table. A failed
    // write is told to the player, who would otherwise lose the entry at the next start.
    const bool saved = RewriteUserFile(g, g.files.ScoFileName, [&](const std::string& old) {
        Merge(ProfileFile::FromBytes(old), merged);
        std::vector<ProfileEntry> entries;
        for (int i = 1; i <= kPlaces; ++i) {
            entries.emplace_back("Score" + Place(i), std::to_string(merged.HiScore[i]));
            entries.emplace_back("Clear" + Place(i), std::to_string(merged.HiClear[i]));
            entries.emplace_back("Gamer" + Place(i), merged.HiGamer[i]);
        }
        return EditProfileText(old, "Score", entries);
    });
    // A failed write keeps the entries unsaved: the next save tries them again.
    if (!saved) return;
    g.scores.HiScore = merged.HiScore;
    g.scores.HiClear = merged.HiClear;
    g.scores.HiGamer = merged.HiGamer;
    g.scores.Unsaved.clear();
    g.scores.ClearUnsaved = false;
}

int16_t ScoreRank(const HighScores& scores, int32_t scr) {
    int16_t rank = kNoRank;
    for (int16_t i = kPlaces; i >= 1; --i) {
        if (scores.HiScore[i] >= scr) return static_cast<int16_t>(i + 1);
        rank = i;
    }
    return rank;
}

void DispScore(Game& g, int32_t scr, int32_t clr) {
    const int16_t rank = Insert(g.scores, scr, clr, "");
    if (rank <= kPlaces) g.scores.Unsaved.push_back({scr, clr, ""});
    g.scores.NewRank = rank;
    FillForm(g);
}

void OpenScoreDialog(Game& g) {
    // The rank shown is the one in the file as it is now.
    ReloadScore(g);
    DispScore(g, g.scores.NewScore, g.scores.NewClear);
    ScoreDialogActions actions;
    actions.ok = [&g](const std::string& nameText) { OkButton_Click(g, nameText); };
    actions.clear = [&g] {
        ClearButton_Click(g);
        return g.scores.ScoreForm;
    };
    g.plat.ScoreDialog(g.scores.ScoreForm, actions);
}

namespace {

// A typed name as the score file will give it back: control characters as blanks, at most
// kNameMaxChars characters counted on what the file holds (a byte that is no character is
// one '?' there), blanks trimmed, and the default name when nothing is left.
std::string StoredName(const std::string& typed) {
    std::string name = Cp932ToUtf8(Utf8ToCp932(typed));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    name = std::string(TrimBlanks(FirstChars(name, kNameMaxChars)));
    return name.empty() ? kDefaultGamer : name;
}

}  // namespace

void OkButton_Click(Game& g, const std::string& nameText) {
    if (g.scores.NewRank > kPlaces) return;
    const std::string name = StoredName(nameText);
    g.scores.HiGamer[g.scores.NewRank] = name;
    if (!g.scores.Unsaved.empty()) g.scores.Unsaved.back().gamer = name;  // the entry this dialog made
    SaveScore(g);
}

void SaveUnnamedEntry(Game& g) {
    // OK always stores a name (the default one for an empty box), so an empty one is unnamed.
    if (g.scores.NewRank > kPlaces || g.scores.Unsaved.empty() || !g.scores.Unsaved.back().gamer.empty()) return;
    OkButton_Click(g, "");
}

void ClearButton_Click(Game& g) {
    for (int i = 1; i <= kPlaces; ++i) {
        g.scores.HiScore[i] = 0;
        g.scores.HiClear[i] = 0;
        g.scores.HiGamer[i] = kDefaultGamer;
    }
    // Whatever the file holds meanwhile is emptied too.
    g.scores.Unsaved.clear();
    g.scores.ClearUnsaved = true;
    SaveScore(g);
    RemoveAllReplays(g);
    DispScore(g, 0, 0);
}

}  // namespace ralvo
