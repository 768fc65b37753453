// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kwintel {

// One cell as a value over its stored code, type x 10 + colour. The type says
// what the cell is: 0 a hole, else 1 + layers + 3 x locks (layers and locks
// 0 to 2 each); the colour is 0 for no gem, 1 to 9 for a gem.
//
// A code outside 0 .. 99 never occurs in play but can be written by hand (the
// debug tools, the replay's `set`). The digits are then those of |code|
// (123 has type 2 and colour 3), while every question about what the cell is
// answers as for a hole when |code| > 99 and as for |code| otherwise. Nothing
// here counts: a rule that must count a bad code says so with Compter, the one
// place the anomaly counters are bumped for a code.
class Case {
public:
    // Implicit: wherever a code is stored, a cell is meant.
    constexpr Case(int32_t code = 0) noexcept : code_(code) {}
    // The cell of `type` holding a gem of `couleur` (0: none).
    static constexpr Case De(int type, int couleur) noexcept { return Case(type * 10 + couleur); }

    constexpr int32_t Code() const noexcept { return code_; }
    constexpr bool HorsDomaine() const noexcept { return code_ < 0 || code_ > 99; }
    // Adds 1 to `compteur` when the code is outside 0 .. 99; the cell is
    // returned so the read it counts can follow.
    constexpr Case Compter(int32_t& compteur) const noexcept {
        if (HorsDomaine()) ++compteur;
        return *this;
    }

    // The tens and units digits of |code|.
    constexpr int Type() const noexcept { return static_cast<int>(Absolu() / 10 % 10); }
    constexpr int Couleur() const noexcept { return static_cast<int>(Absolu() % 10); }

    constexpr int Couches() const noexcept {
        const Lu l = Lire();
        return l.type == 0 ? 0 : (l.type - 1) % 3;
    }
    constexpr int Verrous() const noexcept {
        const Lu l = Lire();
        return l.type == 0 ? 0 : (l.type - 1) / 3;
    }
    constexpr bool EstTrou() const noexcept { return Lire().type == 0; }
    constexpr bool EstPiece() const noexcept {
        const Lu l = Lire();
        return l.type >= 1 && l.couleur >= 1;
    }
    constexpr bool EstPieceLibre() const noexcept {
        const Lu l = Lire();
        return l.type >= 1 && l.type <= 3 && l.couleur >= 1;
    }
    constexpr bool EstPieceBloquee() const noexcept {
        const Lu l = Lire();
        return l.type >= 4 && l.couleur >= 1;
    }
    // A cell (not a hole) with no gem.
    constexpr bool EstCaseVide() const noexcept {
        const Lu l = Lire();
        return l.type >= 1 && l.couleur == 0;
    }
    // Still has a layer to clear, with or without a gem.
    constexpr bool EstANettoyer() const noexcept { return Couches() > 0; }

    // The questions below were always asked of the type digit itself, so a
    // code beyond 99 answers them by its digits, as Type() does.
    // One layer and no lock: what level 28's removal wears through.
    constexpr bool EstUneCoucheSansVerrou() const noexcept { return Type() == 2; }
    // Two layers and no lock: what level 25 re-colours every second.
    constexpr bool EstDeuxCouchesSansVerrou() const noexcept { return Type() == 3; }
    // The type digit says a hole: the base sprite drawn, and a removal with
    // nothing to remove.
    constexpr bool EstTrouDuType() const noexcept { return Type() == 0; }
    // The layers the type digit holds, 0 to 2: the base sprite drawn.
    constexpr int CouchesDuType() const noexcept {
        const int type = Type();
        return type == 0 ? 0 : (type - 1) % 3;
    }
    // The locks the type digit holds, 0 to 2: the lock sprite drawn.
    constexpr int VerrousDuType() const noexcept {
        const int type = Type();
        return type == 0 ? 0 : (type - 1) / 3;
    }
    // How hard the cell is to clear: holes and plain cells lowest, each layer
    // and each lock above them, locks above layers.
    constexpr int Durete() const noexcept { return Type(); }
    // What the cell adds to a swap's score for each line of three through it:
    // a plain cell nothing, each layer and each lock more (a hole's type
    // takes one off, though no gem of a line stands in a hole).
    constexpr int ValeurDansUneLigne() const noexcept { return Type() - 1; }
    // Whether a removal keeps the gem, so that the rule reads the colour too:
    // a locked type, read from the digit as ApresSuppression reads it.
    constexpr bool GardeSaPieceALaSuppression() const noexcept { return VerrousDuType() > 0; }

    // The same cell, its type kept, holding `couleur` (0 empties it).
    constexpr Case AvecCouleur(int couleur) const noexcept { return De(Type(), couleur); }
    // The same cell with every lock opened, layers and gem kept; a hole stays.
    constexpr Case SansVerrou() const noexcept {
        return EstTrou() ? Case(0) : De(1 + Couches(), Couleur());
    }
    // What a removal leaves: an unlocked cell loses its gem and one layer, a
    // locked cell loses one lock and keeps gem and layers. Read from the
    // digits (147 gives 17). A hole has nothing to remove: it gives 10, and
    // the rules report the error.
    constexpr Case ApresSuppression() const noexcept {
        switch (Type()) {
        case 0:
        case 1:
        case 2: return Case(10);
        case 3: return Case(20);
        default: return De(Type() - 3, Couleur());
        }
    }

    bool operator==(const Case&) const = default;

private:
    // |code|, which fits in 32 unsigned bits even for the most negative code.
    constexpr uint32_t Absolu() const noexcept {
        return code_ < 0 ? 0u - static_cast<uint32_t>(code_) : static_cast<uint32_t>(code_);
    }
    // The digits the questions judge by, read once: a code beyond 99 either
    // way is no cell, as a hole.
    struct Lu {
        int type, couleur;
    };
    constexpr Lu Lire() const noexcept {
        const uint32_t a = Absolu();
        if (a > 99) return {0, 0};
        return {static_cast<int>(a / 10), static_cast<int>(a % 10)};
    }

    int32_t code_;
};

} // namespace kwintel
