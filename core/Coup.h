// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kwintel {

// One available swap of two neighbouring cells: the left or upper cell (the
// origin), the direction, and the score of the lines it would make. `H` swaps
// the origin with its right neighbour, `V` with the cell below.
struct Coup {
    enum Sens : char { H = 'H', V = 'V' };

    int32_t Colonne = 0;
    int32_t Ligne = 0;
    Sens Direction = H;
    int32_t Score = 0;

    int32_t ColonneDestination() const noexcept { return Colonne + (Direction == H ? 1 : 0); }
    int32_t LigneDestination() const noexcept { return Ligne + (Direction == H ? 0 : 1); }

    // The one text form, shown by the debug panel and printed by the replay:
    // column "/" row "\" direction ":" score, e.g. 4/7\H:3.
    std::string Texte() const;

    bool operator==(const Coup&) const = default;
};

// The order of the move list: the text forms compared with the separators
// before the digits and the digits before the letters, so columns come as 1,
// 10, ..., 19, 2, ..., 9 and "H" before "V". The finder produces the list in
// this order; nothing needs to sort it.
bool CoupAvant(const Coup& a, const Coup& b) noexcept;

// Writes the text form.
std::ostream& operator<<(std::ostream& sortie, const Coup& coup);

} // namespace kwintel
