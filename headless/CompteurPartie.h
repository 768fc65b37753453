// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"

#include <cstdint>
#include <functional>

namespace kwintel {

// What the analyzer and the soak count of a game, heard from the rules: swaps
// started (by anyone), removal cycles that removed something, levels won (the
// last one included). Add it to the game before the play to count; it must
// outlive the game's use of it.
class CompteurPartie final : public EcouteurJeu {
public:
    int64_t Coups = 0;
    int64_t Cycles = 0;
    int64_t NiveauxGagnes = 0;
    bool DernierGagne = false;

    // Called once the count is taken, for a caller that stops the robot on a
    // number of swaps or on a win. Through the robot's check mark, as a player
    // would: the rules go on with the turn under way.
    std::function<void()> ApresCoup;
    std::function<void()> ApresVictoire;

    void RotationDemarree(Joueur) override {
        ++Coups;
        if (ApresCoup) ApresCoup();
    }
    void CycleSuppression(const BilanCycle&) override { ++Cycles; }
    void NiveauGagne(int32_t) override { Victoire(); }
    void DernierNiveauGagne() override {
        DernierGagne = true;
        Victoire();
    }

private:
    void Victoire() {
        ++NiveauxGagnes;
        if (ApresVictoire) ApresVictoire();
    }
};

} // namespace kwintel
