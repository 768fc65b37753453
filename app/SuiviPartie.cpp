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
    p.CoupsConnus = !enTour_ && !remplissage_;
    p.Gagne = false;
    // Said of the board as it stands; a swap takes it away (RotationDemarree),
    // level 25's re-colouring at rest does not.
    if (depart) p.SansEchangeUtile = false;
    NoterRecord(p);
    ligne_->Afficher(p, langue_());
}

void SuiviPartie::NoterRecord(Progression& p) const {
    const Record record = RecordDe ? RecordDe(p.Niveau) : Record{};
    p.RecordCoups = record.Coups;
    p.RecordTempsMs = record.TempsMs;
}

void SuiviPartie::RotationDemarree(Joueur) {
    // The player has read enough of the goal to play.
    if (banniere_ == Banniere::Depart && bandeau_) {
        bandeau_->hide();
        banniere_ = Banniere::Aucune;
    }
    departRetenu_ = false;
    // What the useful swap found holds no longer once the board moves.
    if (ligne_ && ligne_->Courante().SansEchangeUtile) {
        Progression p = ligne_->Courante();
        p.SansEchangeUtile = false;
        ligne_->Afficher(p, langue_());
    }
}

void SuiviPartie::CycleSuppression(const BilanCycle& bilan) {
    // Layers and locks as they are now; the swaps available are told once the
    // board is at rest again, the list being stale until then.
    enTour_ = true;
    Noter(bilan.Apres);
}

void SuiviPartie::CoupsRecalcules(const Avancement& avancement) {
    // The level's first fill ends with its start, which tells the same.
    if (remplissage_) return;
    if (enTour_) {
        enAttente_ = avancement;
        attente_ = true;
        return;
    }
    // Between a won level and the next one's start, the line keeps saying
    // the level was won.
    if (ligne_ && ligne_->Courante().Gagne && avancement.CouchesRestantes == 0 &&
        avancement.Niveau == ligne_->Courante().Niveau)
        return;
    Noter(avancement);
}

void SuiviPartie::AuRepos() {
    if (!enTour_) return;
    enTour_ = false;
    if (attente_) Noter(enAttente_);
    attente_ = false;
}

void SuiviPartie::PartieRestauree(const Avancement& avancement) {
    // The board as it was left, at rest: its standing at once, and no banner
    // (the player has read the level's goal before).
    enTour_ = attente_ = remplissage_ = false;
    departRetenu_ = false;
    if (banniere_ != Banniere::Aucune && bandeau_) bandeau_->hide();
    banniere_ = Banniere::Aucune;
    Noter(avancement, true);
}

void SuiviPartie::NiveauCommence(const Avancement& avancement) {
    enTour_ = attente_ = false;
    remplissage_ = true;
    // The level just won keeps saying so while its successor gets ready, as
    // its banner does; any other start is told at once.
    const bool apresVictoire =
        ligne_ && ligne_->Courante().Gagne && ligne_->Courante().Niveau + 1 == avancement.Niveau;
    if (!apresVictoire) Noter(avancement, true);
    // The goal of the level left behind would be read as this one's; the
    // banner of a level won stays, and says what happened.
    if (banniere_ == Banniere::Depart) {
        if (bandeau_) bandeau_->hide();
        banniere_ = Banniere::Aucune;
    }
    departRetenu_ = false;
}

void SuiviPartie::NiveauDemarre(const Avancement& avancement) {
    enTour_ = attente_ = remplissage_ = false;
    // Also the same level started again: only its own locks count.
    Noter(avancement, true);
    banniere_ = Banniere::Depart;
    niveauBanniere_ = avancement.Niveau;
    MontrerDepart();
}

void SuiviPartie::MontrerDepart() {
    if (!bandeau_) return;
    const QString texte = TexteBanniere();
    bandeau_->Montrer(texte,
                      texte.contains(QLatin1Char('\n')) ? DureeDepartAvecRegle : DureeDepart);
}

QString SuiviPartie::TexteBanniere(bool lu) const {
    if (banniere_ == Banniere::Depart) return TexteDepartNiveau(niveauBanniere_, langue_());
    const Victoire* victoire = DerniereVictoire ? DerniereVictoire() : nullptr;
    if (victoire && victoire->Niveau == niveauBanniere_)
        return TexteBandeauVictoire(*victoire, langue_(), lu);
    return TexteBandeau(niveauBanniere_, langue_());
}

void SuiviPartie::Retraduire() {
    if (!bandeau_ || !bandeau_->isVisible() || banniere_ == Banniere::Aucune) return;
    bandeau_->Changer(TexteBanniere(), TexteBanniere(true));
}

void SuiviPartie::RetenirDepart() {
    if (banniere_ != Banniere::Depart || !bandeau_ || !bandeau_->isVisible()) return;
    bandeau_->hide();
    departRetenu_ = true;
}

void SuiviPartie::RendreDepart() {
    if (!departRetenu_) return;
    departRetenu_ = false;
    if (banniere_ == Banniere::Depart) MontrerDepart();
}

void SuiviPartie::NiveauGagne(int32_t niveau) {
    enTour_ = attente_ = false;
    departRetenu_ = false;
    if (ligne_) {
        Progression p = ligne_->Courante();
        p.Niveau = niveau;
        p.Couches = 0;
        p.Gagne = true;
        p.SansEchangeUtile = false;
        NoterRecord(p);
        ligne_->Afficher(p, langue_());
    }
    banniere_ = Banniere::Gagne;
    niveauBanniere_ = niveau;
    if (bandeau_) bandeau_->Montrer(TexteBanniere(), 0, TexteBanniere(true));
    if (carillon_) carillon_();
}

void SuiviPartie::DernierNiveauGagne() {
    enTour_ = attente_ = false;
    // The final message says it all: no banner over it, only the chime.
    if (ligne_) {
        Progression p = ligne_->Courante();
        p.Couches = 0;
        p.Gagne = true;
        p.SansEchangeUtile = false;
        NoterRecord(p);
        ligne_->Afficher(p, langue_());
    }
    if (carillon_) carillon_();
}

} // namespace kwintel
