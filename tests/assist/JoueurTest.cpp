// SPDX-License-Identifier: GPL-3.0-or-later
// The rules tell their listeners who started each swap: the robot, which
// plays through the player's own clicks, or the player.
#include "Assistant.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

TEST(Joueur, TheRobotsSwapsAreTheRobotsAndAClickIsThePlayers) {
    Partie p;
    Assistant assistant(p.jeu, p.souris);
    p.jeu.Demarrer({.Niveau = 1});
    p.AttendreRepos();

    struct Auteurs : EcouteurJeu {
        Plateforme* hote = nullptr;
        std::vector<Joueur> vus;
        void RotationDemarree(Joueur j) override {
            vus.push_back(j);
            if (vus.size() == 3) hote->Cocher(Commande::Robot, false); // as a player would
        }
    } auteurs;
    auteurs.hote = &p.hote;
    p.jeu.AjouterEcouteur(auteurs);

    assistant.MnuRobotClick();
    ASSERT_FALSE(p.jeu.Etat().LstCoups.empty());
    const Coup coup = p.jeu.Etat().LstCoups.front();
    p.souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
    p.souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                             YDeLigne(coup.LigneDestination()));

    EXPECT_EQ(auteurs.vus,
              (std::vector<Joueur>{Joueur::Robot, Joueur::Robot, Joueur::Robot, Joueur::Humain}));
    p.jeu.RetirerEcouteur(auteurs);
}

} // namespace
