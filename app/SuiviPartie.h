// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Evenements.h"
#include "Records.h"

#include <QPointer>

#include <functional>

namespace kwintel {

class Bandeau;
class Jeu;
class LigneEtat;
struct Progression;

// The window's ear on the game: from the rules' events it keeps the status
// line up to date, shows the banner while the level after a won one gets
// ready and, for a few seconds, the new level's goal once it is ready, and
// rings the chime of a level won. It only listens: nothing here reads the
// game or changes its course.
//
// The line tells the level being started from the moment its start begins
// (after a win, once it is ready: until then it says the level was won): its
// layers and locks as its layout gives them, and no count of swaps until its
// first fill is over, as none while a turn refills the board.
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

    void RotationDemarree(Joueur auteur) override;
    void CycleSuppression(const BilanCycle& bilan) override;
    void CoupsRecalcules(const Avancement& avancement) override;
    void NiveauCommence(const Avancement& avancement) override;
    void NiveauDemarre(const Avancement& avancement) override;
    void NiveauGagne(int32_t niveau) override;
    void DernierNiveauGagne() override;
    void AuRepos() override;
    void PartieRestauree(const Avancement& avancement) override;

    // The language changed: the banner on show says it again in the new one.
    void Retraduire();

    // A dialog is about to cover the board: the level's goal, if the banner
    // is showing it, waits (hidden).
    void RetenirDepart();
    // The dialog is gone: the goal held back shows again for its full time,
    // unless the game has moved on meanwhile (a swap, another level).
    void RendreDepart();

    // How long the level-start banner stays, without and with a rule of the
    // level's own to read (ms); the first swap takes it away sooner.
    int DureeDepart = 3000;
    int DureeDepartAvecRegle = 6000;

    // The player's records, when the window keeps them: the level's record
    // for the status line, and the win just weighed (none after a robot's
    // help) for the level-won banner. Asked as the events come, so the
    // records' own listener must hear them first.
    std::function<Record(int32_t niveau)> RecordDe;
    std::function<const Victoire*()> DerniereVictoire;

private:
    enum class Banniere { Aucune, Gagne, Depart };
    // `lu`: as a screen reader says it.
    QString TexteBanniere(bool lu = false) const;
    // The level's goal on the banner, for the time it is read in.
    void MontrerDepart();
    // Puts the level's standing on the line; `depart`: a level start.
    void Noter(const Avancement& avancement, bool depart = false);
    void NoterRecord(Progression& p) const;

    Jeu& jeu_;
    QPointer<LigneEtat> ligne_;
    QPointer<Bandeau> bandeau_;
    std::function<int32_t()> langue_;
    std::function<void()> carillon_;
    Banniere banniere_ = Banniere::Aucune;
    int32_t niveauBanniere_ = 0;
    // From a turn's first removal to its rest the board refills: the move
    // list rebuilt meanwhile is kept back and told once the board is at rest.
    bool enTour_ = false;
    Avancement enAttente_;
    bool attente_ = false;
    // From a level start's beginning to the end of its first fill: the move
    // list is the old board's, then that of a board still being filled.
    bool remplissage_ = false;
    bool departRetenu_ = false;
};

} // namespace kwintel
