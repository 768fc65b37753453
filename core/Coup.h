#pragma once

#include <string>
#include <string_view>

namespace kwintel {

// A move is a swap of two neighbouring cells written as text:
//   column "/" row "\" direction ":" score        e.g. 4/7\H:3
// "H" swaps the cell with its right neighbour, "V" with the cell below; the
// column and row are those of the left or upper cell (the origin). The move
// finder is the only producer; the readers below take the first occurrence of
// each separator and expect that form.
using Coup = std::string;

int ColonneOrigine(std::string_view coup);
int LigneOrigine(std::string_view coup);
// The text between the first backslash and the first colon.
std::string_view SensCoup(std::string_view coup);
int ScoreCoup(std::string_view coup);
// Any direction other than "H" counts as vertical.
int ColonneDestination(std::string_view coup);
int LigneDestination(std::string_view coup);
// The move without its score, e.g. 4/7\H for 4/7\H:3: the pair of cells.
std::string_view CleCoup(std::string_view coup);

// Builds the text of a move. `sens` is 'H' or 'V'.
Coup FormerCoup(int colonne, int ligne, char sens, int score);

// The order of the move list: the whole texts compared case-insensitively with
// the separators "/", "\" and ":" before the digits and the digits before the
// letters. Columns thus come as 1, 10, ..., 19, 2, ..., 9 and "H" before "V",
// whatever the user's locale.
bool CoupAvant(std::string_view a, std::string_view b) noexcept;

} // namespace kwintel
