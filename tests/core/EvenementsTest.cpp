// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules report to their listeners, in order and with their values,
// for the turns that end each way a turn can end.
#include "AccesInterne.h"
#include "Niveaux.h"
#include "Partie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kwintel;
using namespace kwintel::test;

namespace {

std::string Texte(const Avancement& a) {
    return "niveau=" + std::to_string(a.Niveau) + " couches=" + std::to_string(a.CouchesRestantes) +
           " verrous=" + std::to_string(a.VerrousRestants) + " coups=" + std::to_string(a.Coups);
}

// Writes down every event as one line.
struct Journal : EcouteurJeu {
    std::vector<std::string> lignes;
    void RotationDemarree(Joueur j) override {
        lignes.push_back(j == Joueur::Robot ? "rotation robot" : "rotation humain");
    }
    void RotationRefusee() override { lignes.push_back("refus"); }
    void CycleSuppression(const BilanCycle& b) override {
        lignes.push_back("cycle combo=" + std::to_string(b.Combo) +
                         " retirees=" + std::to_string(b.CasesRetirees) +
                         " usees=" + std::to_string(b.CouchesUsees) +
                         " ouverts=" + std::to_string(b.VerrousOuverts) + " " + Texte(b.Apres));
    }
    void CoupsRecalcules(const Avancement& a) override { lignes.push_back("coups " + Texte(a)); }
    void NiveauCommence(const Avancement& a) override { lignes.push_back("commence " + Texte(a)); }
    void NiveauDemarre(const Avancement& a) override { lignes.push_back("demarre " + Texte(a)); }
    void NiveauGagne(int32_t n) override { lignes.push_back("gagne " + std::to_string(n)); }
    void DernierNiveauGagne() override { lignes.push_back("dernier"); }
    void PlusDeCoups() override { lignes.push_back("plus de coups"); }
    void AuRepos() override { lignes.push_back("repos"); }
};

// A level's standing as its layout gives it: every layer and lock there.
Avancement AvancementDuDessin(int32_t niveau) {
    Avancement avancement;
    avancement.Niveau = niveau;
    for (const std::string_view rangee : *NomDuTableau(niveau))
        for (const char car : rangee)
            if (car != ' ') {
                avancement.CouchesRestantes += Case::De(car - '0', 0).Couches();
                avancement.VerrousRestants += Case::De(car - '0', 0).Verrous();
            }
    return avancement;
}

// One move far from the first row: swapping (3, 13) and (4, 13).
void UnCoupEnBas(Jeu& jeu) { Poser(jeu, {"11 11 12 11"}, 1, NbLignes); }

// A game on `niveau` whose board is written by hand, a listener on it.
struct Evenements : testing::Test {
    Partie p;
    Journal journal;

    void Preparer(int32_t niveau) {
        Modifier(p.jeu).Niveau = niveau;
        // No line anywhere, and no two neighbours of one colour.
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l) p.jeu.Aff(c, l, 10 + (c + 2 * l) % 5 + 1, false);
    }
    // No line on level 2, one layer left at the bottom right and one move,
    // swapping (3, 13) and (4, 13): a swap of (1, 1) and (2, 1) is refused.
    void PreparerSansLigne() {
        Preparer(2);
        p.jeu.Aff(NbColonnes, NbLignes, 20 + (NbColonnes + 2 * NbLignes) % 5 + 1, false);
        UnCoupEnBas(p.jeu);
    }
    void Ecouter() {
        p.jeu.CalculerLstCoups(); // before listening: the crafted board's own list
        p.jeu.AjouterEcouteur(journal);
    }
    void Echanger(PointCase a, PointCase b) {
        p.souris.PbxJeuMouseDown(XDeColonne(a.Colonne), YDeLigne(a.Ligne));
        p.souris.PbxJeuMouseDown(XDeColonne(b.Colonne), YDeLigne(b.Ligne));
        p.AttendreRepos();
    }
    int Compter(const std::string& debut) const {
        int n = 0;
        for (const std::string& ligne : journal.lignes) n += ligne.rfind(debut, 0) == 0;
        return n;
    }
};

TEST_F(Evenements, ALineThroughALayerAndALockLeavingNoMove) {
    // Holes everywhere, so nothing refills; the last row holds a layer, a
    // lock, and the gem that the swap brings in; one empty cell keeps a layer.
    Modifier(p.jeu).Niveau = 2;
    Remplir(p.jeu, 0);
    Poser(p.jeu, {"21 41 12 11"}, 1, NbLignes);
    p.jeu.Aff(NbColonnes, NbLignes, 20, false);
    Ecouter();
    ASSERT_EQ(p.jeu.Etat().LstCoups.size(), 1u);

    Echanger({3, NbLignes}, {4, NbLignes});

    // The cycle's standing is taken at the removal, before the list is rebuilt.
    EXPECT_EQ(journal.lignes,
              (std::vector<std::string>{
                  "rotation humain",
                  "cycle combo=1 retirees=2 usees=1 ouverts=1 niveau=2 couches=1 verrous=0 coups=1",
                  "coups niveau=2 couches=1 verrous=0 coups=0", "plus de coups", "repos"}));
    EXPECT_EQ(p.hote.Messages, std::vector<Message>{Message::PlusDeCoups});
    EXPECT_EQ(Lignes(p.jeu).back(), "10 11 10 12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 20");
}

TEST_F(Evenements, ARefusedSwapIsPlayedBackAndTheTurnEndsAtRest) {
    PreparerSansLigne();
    Ecouter();
    const std::vector<std::string> avant = Lignes(p.jeu);

    Echanger({1, 1}, {2, 1});

    EXPECT_EQ(journal.lignes, (std::vector<std::string>{"rotation humain", "refus", "repos"}));
    EXPECT_EQ(Lignes(p.jeu), avant);
}

// The one layer left, cleared by swapping (1, 1) and (2, 1).
void DerniereCouche(Jeu& jeu) { Poser(jeu, {"11 12 21 11"}); }

TEST_F(Evenements, ALevelWonIsReportedOnceThenTheNextLevelStarts) {
    Preparer(5);
    DerniereCouche(p.jeu);
    Ecouter();
    const std::size_t coupsAvant = p.jeu.Etat().LstCoups.size();

    Echanger({1, 1}, {2, 1});

    ASSERT_GE(journal.lignes.size(), 6u);
    EXPECT_EQ(journal.lignes[0], "rotation humain");
    EXPECT_EQ(journal.lignes[1],
              "cycle combo=1 retirees=3 usees=1 ouverts=0 niveau=5 couches=0 verrous=0 coups=" +
                  std::to_string(coupsAvant));
    // Level 6's standing is its layout's: every layer and lock still there,
    // from the moment its start begins, when no gem stands on it yet.
    const Avancement commence = AvancementDuDessin(6);
    Avancement depart = commence;
    depart.Coups = static_cast<int>(p.jeu.Etat().LstCoups.size());
    const std::vector<std::string> fin(journal.lignes.end() - 5, journal.lignes.end());
    EXPECT_EQ(fin, (std::vector<std::string>{"gagne 5", "commence " + Texte(commence),
                                             "coups " + Texte(depart), "demarre " + Texte(depart),
                                             "repos"}));
    EXPECT_EQ(Compter("gagne"), 1);
    EXPECT_EQ(Compter("repos"), 1); // the turn's end is the next level's start
    EXPECT_EQ(p.jeu.Etat().Niveau, 6);
}

// A level started again from a played board: its start is told before the
// one-second look at the empty layout, with the layout's counts and no swap,
// not those of the board that was there.
TEST_F(Evenements, ALevelStartIsToldAsItBeginsWithItsLayoutsCounts) {
    Preparer(7);
    DerniereCouche(p.jeu);
    Ecouter();
    ASSERT_FALSE(p.jeu.Etat().LstCoups.empty());

    p.jeu.InitNiveau();

    ASSERT_TRUE(p.jeu.MoulinageEnCours()); // the fill is still to come
    EXPECT_EQ(journal.lignes, std::vector<std::string>{"commence " + Texte(AvancementDuDessin(7))});
    p.AttendreRepos();
    ASSERT_EQ(journal.lignes.size(), 4u);
    EXPECT_EQ(journal.lignes[1].rfind("coups niveau=7", 0), 0u) << journal.lignes[1];
    EXPECT_EQ(journal.lignes[2].rfind("demarre niveau=7", 0), 0u) << journal.lignes[2];
    EXPECT_EQ(journal.lignes[3], "repos");
}

TEST_F(Evenements, TheLastLevelWonIsReportedWithItsMessageOnlyOnce) {
    Preparer(NbNiveaux);
    DerniereCouche(p.jeu);
    UnCoupEnBas(p.jeu);
    Ecouter();

    Echanger({1, 1}, {2, 1});
    Echanger({3, NbLignes}, {4, NbLignes}); // a turn more on the cleared board

    EXPECT_EQ(Compter("dernier"), 1);
    EXPECT_EQ(Compter("gagne"), 0);
    EXPECT_EQ(Compter("rotation"), 2);
    EXPECT_EQ(Compter("repos"), 2); // one per turn
    EXPECT_EQ(journal.lignes.back(), "repos");
    EXPECT_EQ(p.hote.Messages, std::vector<Message>{Message::FinDuJeu});
}

TEST_F(Evenements, AListenerRemovedWhileNotifiedHearsNothingMoreAndTheOthersStillHear) {
    struct Partant : EcouteurJeu {
        Jeu* jeu = nullptr;
        int entendus = 0;
        void RotationDemarree(Joueur) override {
            ++entendus;
            jeu->RetirerEcouteur(*this);
        }
        void AuRepos() override { ++entendus; }
    } partant;
    partant.jeu = &p.jeu;
    PreparerSansLigne();
    p.jeu.AjouterEcouteur(partant);
    Ecouter();

    Echanger({1, 1}, {2, 1});

    EXPECT_EQ(partant.entendus, 1);
    EXPECT_EQ(journal.lignes, (std::vector<std::string>{"rotation humain", "refus", "repos"}));
}

} // namespace
