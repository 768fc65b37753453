#pragma once

#include "Coup.h"
#include "Plateau.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kwintel {

// The move list as the cell drawing reads it: for each cell, the entries whose
// key names that cell, in list order.
//
// A cell's arrows and debug scores come from walking the whole list and
// comparing each entry's key, as text, with "c/r\H" and then "c/r\V". Doing
// that for 247 cells on every repaint builds and compares thousands of
// strings, so the list is read once, when its content changes, into this
// table; a cell then looks up its own entries. What it finds is exactly what
// the walk would find: an entry counts for a cell only if its key is that
// cell's text to the character (decimal numbers without leading zeros, a
// capital H or V, nothing after), and an entry appears as often and in the
// same order as in the list.
class TableCoups {
public:
    struct Entree {
        char Sens;     // 'H' or 'V'
        int32_t Score; // ScoreCoup of the entry
    };

    // Re-reads `liste` if its content differs from the list read last time;
    // otherwise does nothing. Allocates only when the content has changed.
    void Actualiser(const std::vector<Coup>& liste);

    // The entries of cell (colonne, ligne), in list order; empty for a cell off
    // the board or before the first Actualiser.
    std::span<const Entree> DeLaCase(int colonne, int ligne) const noexcept;

    // The cell an entry is the first cell of, or (0, 0) when its key names no
    // board cell in the exact form; `sens` receives 'H' or 'V' when found.
    static PointCase CaseDuCoup(const Coup& coup, char& sens) noexcept;

private:
    static constexpr int NbCases = NbColonnes * NbLignes;
    static int Index(int colonne, int ligne) noexcept {
        return (colonne - 1) * NbLignes + (ligne - 1);
    }

    std::vector<Coup> lue_; // the list as last read
    bool luUneFois_ = false;
    std::vector<Entree> entrees_;                // grouped by cell, list order within a cell
    std::array<uint32_t, NbCases + 1> debuts_{}; // entries of cell i: [debuts_[i], debuts_[i + 1])
};

} // namespace kwintel
