// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"

#include <QPointer>

#include <functional>

namespace kwintel {

class Bandeau;
class Jeu;
class LigneEtat;

// The window's ear on the game: from the rules' events it keeps the status
// line up to date, shows the banner while the level after a won one gets
// ready, and rings the chime of a level won. It only listens: nothing here
// reads the game or changes its course.
//
// Registered with the game for its whole life; destroy it before the game.
class SuiviPartie : public EcouteurJeu {
public:
    // `langue` gives the language of the texts at the moment they are made;
    // `carillon` rings the level-won chime.
    SuiviPartie(Jeu& jeu, LigneEtat* ligne, Bandeau* bandeau, std::function<int32_t()> langue,
                std::function<void()> carillon);
    ~SuiviPartie() override;
    SuiviPartie(const SuiviPartie&) = delete;
    SuiviPartie& operator=(const SuiviPartie&) = delete;

    void CycleSuppression(const BilanCycle& bilan) override;
    void CoupsRecalcules(const Avancement& avancement) override;
    void NiveauDemarre(const Avancement& avancement) override;
    void NiveauGagne(int32_t niveau) override;
    void DernierNiveauGagne() override;

private:
    // Puts the level's standing on the line; `depart`: a level start.
    void Noter(const Avancement& avancement, bool depart = false);

    Jeu& jeu_;
    QPointer<LigneEtat> ligne_;
    QPointer<Bandeau> bandeau_;
    std::function<int32_t()> langue_;
    std::function<void()> carillon_;
};

} // namespace kwintel
