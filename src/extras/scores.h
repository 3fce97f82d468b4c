// The high-score table: the score file, the ranking of a finished game and the
// score dialog's logic (the window itself belongs to the platform).
#pragma once
#include <cstdint>
#include <string>

namespace ralvo {
struct Game;
struct HighScores;

// Name given to a place that has no name.
inline constexpr const char* kDefaultGamer = "ラルボ";
// Characters the name box takes. A character takes at most two bytes in the score
// file, so a whole name always fits the 199 bytes a value is read back with.
inline constexpr int kNameMaxChars = 99;

// Reads the table from the score file (defaults for whatever is missing) and sorts it.
void LoadScore(Game& g);
// The table as the score file holds it now (another running game may have written it),
// with this run's unsaved entries put in again by rank.
void ReloadScore(Game& g);
// The table as the score file holds it now with this run's unsaved entries, into out
// (g's own table stays as it is). Takes no lock: the caller holds it.
void ReadCurrentTable(Game& g, HighScores& out);
// Writes the whole table: the one the score file holds at that moment with this run's
// unsaved entries put in by rank, under the file's lock; the table is then that one.
void SaveScore(Game& g);
// Inserts scr/clr when it qualifies (NewRank = its place, 11 when it does not; an entry
// is unsaved until SaveScore) and fills the dialog's rows (g.scores.ScoreForm).
void DispScore(Game& g, int32_t scr, int32_t clr);
// The place a new score scr would take: below every equal or better one; 11 = none.
int16_t ScoreRank(const HighScores& scores, int32_t scr);
// Opens the score dialog modally for NewScore/NewClear.
void OpenScoreDialog(Game& g);
void OkButton_Click(Game& g, const std::string& nameText);
// Saves the entry the score dialog was closed on without OK, as OK with an empty name box
// would. Nothing when there is none.
void SaveUnnamedEntry(Game& g);
// Empties the table, and removes every kept replay with it.
void ClearButton_Click(Game& g);

// A score file value as a number: blanks around it ignored, the number it starts
// with rounded to the nearest 32-bit integer (ties to even), 0 if it starts with none.
int32_t ScoreTextValue(const std::string& text);
// "#,###,##0": groups of three digits joined by separator, at least one digit.
std::string FormatScore(int32_t value, const std::string& separator);

}  // namespace ralvo
