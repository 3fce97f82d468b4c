#include "extras/scores.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "data/text_number.h"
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
        row.gamer = g.scores.HiGamer[i];
    }
    form.nameRow = g.scores.NewRank <= kPlaces ? g.scores.NewRank - 1 : -1;
    form.nameMaxLength = kNameMaxChars;
}

void SwapPlaces(HighScores& scores, int i, int j) {
    std::swap(scores.HiScore[i], scores.HiScore[j]);
    std::swap(scores.HiClear[i], scores.HiClear[j]);
    std::swap(scores.HiGamer[i], scores.HiGamer[j]);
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

void LoadScore(Game& g) {
    const ProfileFile file(g.files.ScoFileName);  // read once for all thirty keys
    for (int i = 1; i <= kPlaces; ++i) {
        g.scores.HiScore[i] = ScoreTextValue(file.GetString("Score", "Score" + Place(i), "0"));
        g.scores.HiClear[i] = ScoreTextValue(file.GetString("Score", "Clear" + Place(i), "0"));
        g.scores.HiGamer[i] = std::string(TrimBlanks(file.GetString("Score", "Gamer" + Place(i), kDefaultGamer)));
    }
    // Equal scores are never exchanged with each other directly.
    for (int i = 1; i < kPlaces; ++i)
        for (int j = i + 1; j <= kPlaces; ++j)
            if (g.scores.HiScore[i] < g.scores.HiScore[j]) SwapPlaces(g.scores, i, j);
}

void SaveScore(Game& g) {
    std::vector<ProfileEntry> entries;
    for (int i = 1; i <= kPlaces; ++i) {
        entries.emplace_back("Score" + Place(i), std::to_string(g.scores.HiScore[i]));
        entries.emplace_back("Clear" + Place(i), std::to_string(g.scores.HiClear[i]));
        entries.emplace_back("Gamer" + Place(i), g.scores.HiGamer[i]);
    }
    // One change of the file: an interrupted save never leaves half a table. A failed
    // write is told to the player, who would otherwise lose the entry at the next start.
    WriteUserProfileStrings(g, "Score", entries, g.files.ScoFileName);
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
    const int16_t rank = ScoreRank(g.scores, scr);
    for (int i = kPlaces - 1; i >= rank; --i) {
        g.scores.HiScore[i + 1] = g.scores.HiScore[i];
        g.scores.HiClear[i + 1] = g.scores.HiClear[i];
        g.scores.HiGamer[i + 1] = g.scores.HiGamer[i];
    }
    if (rank <= kPlaces) {
        g.scores.HiScore[rank] = scr;
        g.scores.HiClear[rank] = clr;
        g.scores.HiGamer[rank].clear();
    }
    g.scores.NewRank = rank;
    FillForm(g);
}

void OpenScoreDialog(Game& g) {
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
    g.scores.HiGamer[g.scores.NewRank] = StoredName(nameText);
    SaveScore(g);
}

void ClearButton_Click(Game& g) {
    for (int i = 1; i <= kPlaces; ++i) {
        g.scores.HiScore[i] = 0;
        g.scores.HiClear[i] = 0;
        g.scores.HiGamer[i] = kDefaultGamer;
    }
    SaveScore(g);
    DispScore(g, 0, 0);
}

}  // namespace ralvo
