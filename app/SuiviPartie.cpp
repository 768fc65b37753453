// SPDX-License-Identifier: GPL-3.0-or-later
#include "SuiviPartie.h"

#include "Jeu.h"
#include "LigneEtat.h"

#include <utility>

namespace kwintel {

SuiviPartie::SuiviPartie(Jeu& jeu, LigneEtat* ligne, Bandeau* bandeau,
                         std::function<int32_t()> langue, std::function<void()> carillon)
    : jeu_(jeu), ligne_(ligne), bandeau_(bandeau), langue_(std::move(langue)),
      carillon_(std::move(carillon)) {
    jeu_.AjouterEcouteur(*this);
}

SuiviPartie::~SuiviPartie() { jeu_.RetirerEcouteur(*this); }

void SuiviPartie::Noter(const Avancement& avancement, bool depart) {
    if (!ligne_) return;
    Progression p = ligne_->Courante();
    // A level with locks keeps saying how many are left, down to 0.
    const bool memeNiveau = !depart && p.Niveau == avancement.Niveau;
    p.AvecVerrous = (memeNiveau && p.AvecVerrous) || avancement.VerrousRestants > 0;
    p.Niveau = avancement.Niveau;
    p.Couches = avancement.CouchesRestantes;
    p.Verrous = avancement.VerrousRestants;
    p.Coups = avancement.Coups;
    p.Gagne = false;
    ligne_->Afficher(p, langue_());
}

void SuiviPartie::CycleSuppression(const BilanCycle& bilan) {
    // Layers and locks as they are now; the swaps available are told once the
    // refill has settled (CoupsRecalcules), the list being stale until then.
    if (!ligne_) return;
    Avancement avancement = bilan.Apres;
    avancement.Coups = ligne_->Courante().Coups;
    Noter(avancement);
}

void SuiviPartie::CoupsRecalcules(const Avancement& avancement) {
    // Between a won level and the next one's start, the line keeps saying
    // the level was won.
    if (ligne_ && ligne_->Courante().Gagne && avancement.CouchesRestantes == 0 &&
        avancement.Niveau == ligne_->Courante().Niveau)
        return;
    Noter(avancement);
}

void SuiviPartie::NiveauDemarre(const Avancement& avancement) {
    // Also the same level started again: only its own locks count.
    Noter(avancement, true);
    if (bandeau_) bandeau_->hide();
}

void SuiviPartie::NiveauGagne(int32_t niveau) {
    if (ligne_) {
        Progression p = ligne_->Courante();
        p.Niveau = niveau;
        p.Couches = 0;
        p.Gagne = true;
        ligne_->Afficher(p, langue_());
    }
    if (bandeau_) bandeau_->Montrer(TexteBandeau(niveau, langue_()));
    if (carillon_) carillon_();
}

void SuiviPartie::DernierNiveauGagne() {
    // The final message says it all: no banner over it, only the chime.
    if (ligne_) {
        Progression p = ligne_->Courante();
        p.Couches = 0;
        p.Gagne = true;
        ligne_->Afficher(p, langue_());
    }
    if (carillon_) carillon_();
}

} // namespace kwintel
