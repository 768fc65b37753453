// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer behind the platform's drawing requests, as the window wires it:
// what the game draws cell by cell while it plays must add up to the board a
// full repaint shows.
#include "AtelierRendu.h"

#include "Souris.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwintel {
namespace {

class HoteDessin : public HoteVirtuel {
public:
    explicit HoteDessin(Rendu& rendu) : rendu_(rendu) {}
    Jeu* JeuDessine = nullptr;
    std::vector<int> Cadres; // Rot_CptLargeur of every swap frame drawn

    // As the window does, the renderer is told of each change of the easy
    // mode's mark.
    void Cocher(Commande commande, bool coche) override {
        HoteVirtuel::Cocher(commande, coche);
        if (commande == Commande::JeuFacile) rendu_.DefinirJeuFacile(coche);
    }
    void DessinerCase(int c, int l) override { rendu_.DessinerCase(*JeuDessine, c, l); }
    void Repeindre() override { rendu_.FormPaint(*JeuDessine); }
    void DessinerCadreRotation() override {
        Cadres.push_back(JeuDessine->Etat().Rot_CptLargeur);
        rendu_.DessinerCadreRotation(*JeuDessine);
    }
    void DessinerConseil(int c, int l) override { rendu_.DessinerConseil(c, l); }
    void DessinerCadresRobot(int c1, int l1, int c2, int l2) override {
        rendu_.DessinerCadresRobot(c1, l1, c2, l2);
    }

private:
    Rendu& rendu_;
};

struct PartieDessinee {
    Rendu rendu{1, test::SourceTest()};
    HoteDessin hote{rendu};
    Jeu jeu{hote, 7};
    PartieDessinee() { hote.JeuDessine = &jeu; }

    void JusquAuRepos() { hote.JusquAuRepos(jeu); }
    // The board as a fresh full repaint shows it now, with the arrows as the
    // easy mode's mark stands or as asked.
    QImage Repeint() { return Repeint(hote.EstCoche(Commande::JeuFacile)); }
    QImage Repeint(bool fleches) {
        Rendu neuf(1, test::SourceTest());
        neuf.DefinirJeuFacile(fleches);
        neuf.FormPaint(jeu);
        return neuf.Surface().copy();
    }
};

TEST(HoteDessin, UnDebutDeNiveauDessineLePlateauFinal) {
    for (bool facile : {false, true}) {
        PartieDessinee partie;
        partie.jeu.Demarrer({.Facile = facile, .Niveau = 3});
        partie.JusquAuRepos();
        ASSERT_FALSE(partie.jeu.MoulinageEnCours());
        EXPECT_EQ(test::PixelsDifferents(partie.rendu.Surface(), partie.Repeint(), 0), 0)
            << "easy mode " << facile;
        // The arrows are there in easy mode only.
        EXPECT_EQ(test::PixelsDifferents(partie.rendu.Surface(), partie.Repeint(!facile), 0) > 0,
                  !partie.jeu.Etat().LstCoups.empty())
            << "easy mode " << facile;
    }
}

TEST(HoteDessin, UnEchangeMontreSixCadresPuisLePlateauFinal) {
    PartieDessinee partie;
    partie.jeu.Demarrer({});
    partie.JusquAuRepos();
    ASSERT_FALSE(partie.jeu.Etat().LstCoups.empty());
    const Coup coup = partie.jeu.Etat().LstCoups.front();

    Souris souris(partie.jeu);
    souris.PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
    souris.PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                           YDeLigne(coup.LigneDestination()));
    partie.JusquAuRepos();

    EXPECT_EQ(partie.hote.Cadres, (std::vector<int>{6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(test::PixelsDifferents(partie.rendu.Surface(), partie.Repeint(), 0), 0);
}

} // namespace
} // namespace kwintel
