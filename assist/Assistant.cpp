// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assistant.h"

#include <cstdlib>

namespace kwintel {

void Assistant::FlasherCase(int colonne, int ligne, int32_t duree) {
    jeu_.Hote().DessinerConseil(colonne, ligne);
    jeu_.Attendre(duree);
    // The sprite lives on screen only; redrawing the cell from its code of
    // this moment removes it, whatever happened during the wait.
    jeu_.RedessinerCase(colonne, ligne);
}

void Assistant::MnuConseilClick() {
    if (jeu_.MoulinageEnCours()) return;
    Plateforme& hote = jeu_.Hote();
    if (jeu_.Etat().LstCoups.empty()) {
        hote.AfficherMessage(Message::PlusDeCoups);
        return;
    }
    hote.Cocher(Commande::Conseil, true);
    jeu_.DebuterConseil();

    // Copied: the list may be rebuilt while we wait.
    const Coup coup =
        jeu_.Etat().LstCoups[jeu_.Tirer(static_cast<uint32_t>(jeu_.Etat().LstCoups.size()))];
    FlasherCase(coup.Colonne, coup.Ligne, 1500);
    FlasherCase(coup.ColonneDestination(), coup.LigneDestination(), 1000);

    jeu_.TerminerConseil();
    hote.Cocher(Commande::Conseil, false);
    jeu_.ApresConseil();
}

std::size_t Assistant::ChoisirCoupRobot(const Jeu& jeu) {
    const auto& coups = jeu.Etat().LstCoups;
    std::size_t meilleur = 0;
    int score = 0, ligne = 0, ligneDest = 0;
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const int s = coups[i].Score;
        const int l = coups[i].Ligne;
        const int d = coups[i].LigneDestination();
        // Ties go to the later entry: >= on the whole key.
        if (s > score || (s == score && (l > ligne || (l == ligne && d >= ligneDest)))) {
            meilleur = i;
            score = s;
            ligne = l;
            ligneDest = d;
        }
    }
    if (score > 0) return meilleur;

    // Nothing clears a layer or a lock: work towards the hardest cell, the
    // last one in reading order among the hardest on the board.
    int dureteMax = 0;
    PointCase cible{1, 1};
    for (int l = 1; l <= NbLignes; ++l) {
        for (int c = 1; c <= NbColonnes; ++c) {
            const int durete = jeu.LireCase(c, l, Lecture::Type).Durete();
            if (durete >= dureteMax) {
                dureteMax = durete;
                cible = {c, l};
            }
        }
    }
    // Every entry lies within 18 cells of any target, so this always finds one.
    for (int d = 1; d <= NbColonnes; ++d) {
        for (std::size_t i = 0; i < coups.size(); ++i) {
            if (std::abs(coups[i].Colonne - cible.Colonne) <= d &&
                std::abs(coups[i].Ligne - cible.Ligne) <= d)
                return i;
        }
    }
    return 0;
}

void Assistant::AppliquerBascules() {
    Plateforme& hote = jeu_.Hote();
    for (; basculesEnAttente_ > 0; --basculesEnAttente_)
        hote.Cocher(Commande::Robot, !hote.EstCoche(Commande::Robot));
}

void Assistant::MnuRobotClick() {
    // A press while a run waits or plays would otherwise wait for rest in a
    // pause of its own, nested in that run's, and, if it switched the robot
    // back on, play on from there: a held key then nests without end. The run
    // under way takes the press instead, at the point where the press would
    // have done its switching.
    ++basculesEnAttente_;
    if (robotEnCours_) return;
    struct EnCours {
        Assistant& a;
        explicit EnCours(Assistant& assistant) : a(assistant) { a.robotEnCours_ = true; }
        ~EnCours() {
            a.robotEnCours_ = false;
            a.basculesEnAttente_ = 0;
        }
    } enCours(*this);

    Plateforme& hote = jeu_.Hote();
    while (jeu_.MoulinageEnCours()) jeu_.Attendre(250);
    AppliquerBascules();

    while (hote.EstCoche(Commande::Robot)) {
        if (jeu_.Etat().LstCoups.empty()) {
            hote.AfficherMessage(Message::PlusDeCoups);
            // A press taken during the message would have switched the robot
            // off as well: it ends here either way.
            hote.Cocher(Commande::Robot, false);
            return;
        }
        if (jeu_.Etat().ModeDebug) hote.Repeindre(); // wipes the previous move's frames

        const Coup coup = jeu_.Etat().LstCoups[ChoisirCoupRobot(jeu_)];
        const int c1 = coup.Colonne, l1 = coup.Ligne;
        const int c2 = coup.ColonneDestination(), l2 = coup.LigneDestination();
        if (jeu_.Etat().ModeDebug) hote.DessinerCadresRobot(c1, l1, c2, l2);

        souris_.PbxJeuMouseDown(XDeColonne(c1), YDeLigne(l1), Joueur::Robot);
        souris_.PbxJeuMouseDown(XDeColonne(c2), YDeLigne(l2), Joueur::Robot);

        do {
            jeu_.Attendre(50);
        } while (jeu_.MoulinageEnCours());
        AppliquerBascules();
    }
}

} // namespace kwintel
