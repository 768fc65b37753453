// SPDX-License-Identifier: GPL-3.0-or-later
// The rewards in the window: a real cascade shows its sprays, its "+N" and
// its word, a won level its celebration over the next level's start, and
// none of it changes what the rules do or leaves a mark on the board.
#include "Aides.h"
#include "Effets.h"
#include "Partie.h"
#include "PlateauCascade.h"
#include "Records.h"
#include "Textes.h"

#include <QStringList>

namespace kwintel::test {
namespace {

// What the board's effects held as the rules told each event. Registered
// after the window's own listeners, so a cycle's effects are in when it
// looks.
class Releve final : public EcouteurJeu {
public:
    struct Cycle {
        BilanCycle bilan;
        int particules = 0;
        int eclats = 0;
        int verrous = 0;
        QStringList gains;
        QString mot;
    };
    Releve(Jeu& jeu, BoitePeinture& boite) : jeu_(jeu), effets_(boite.EffetsPlateau()) {
        jeu_.AjouterEcouteur(*this);
    }
    ~Releve() override { jeu_.RetirerEcouteur(*this); }
    Releve(const Releve&) = delete;
    Releve& operator=(const Releve&) = delete;

    void CycleSuppression(const BilanCycle& bilan) override {
        const qint64 t = effets_.Maintenant();
        Cycle c{bilan, effets_.Particules(t), effets_.Eclats(t), effets_.Verrous(t), {}, {}};
        for (const auto& g : effets_.Gains(t)) c.gains << g.Texte;
        if (const auto mot = effets_.Mot(t)) c.mot = mot->Texte;
        cycles.push_back(c);
    }
    void NiveauCommence(const Avancement& a) override {
        const qint64 t = effets_.Maintenant();
        niveauCommence = a.Niveau;
        feteEnCours = effets_.EnCours(t);
        etoilesAuDepart = effets_.EtoilesVisibles(t);
        etoilesGagnees = effets_.EtoilesGagnees();
    }

    std::vector<Cycle> cycles;
    int32_t niveauCommence = 0;
    bool feteEnCours = false;
    int etoilesAuDepart = -1;
    int etoilesGagnees = -2;

private:
    Jeu& jeu_;
    const Effets& effets_;
};

// The removal cycles a game tells, nothing else.
struct Bilans final : EcouteurJeu {
    std::vector<BilanCycle> cycles;
    void CycleSuppression(const BilanCycle& b) override { cycles.push_back(b); }
};

constexpr uint32_t kGraine = 77;

void Echanger(Souris& souris, PointCase a, PointCase b) {
    souris.PbxJeuMouseDown(XDeColonne(a.Colonne), YDeLigne(a.Ligne));
    souris.PbxJeuMouseDown(XDeColonne(b.Colonne), YDeLigne(b.Ligne));
}

// The same swap on the same board and generator, on the virtual clock with
// no window: what the rules do on their own.
struct SansFenetre {
    std::vector<BilanCycle> cycles;
    TPlateau plateau{};
};
SansFenetre JouerSansFenetre(bool rapide) {
    Partie partie;
    partie.jeu.Demarrer({.Facile = false, .Rapide = rapide, .Niveau = 1});
    partie.AttendreRepos();
    PlateauEnCascade(partie.jeu);
    partie.jeu.CalculerLstCoups();
    Generateur(partie.jeu).Semer(kGraine);
    Bilans bilans;
    partie.jeu.AjouterEcouteur(bilans);
    Echanger(partie.souris, CascadeA, CascadeB);
    partie.AttendreRepos();
    partie.jeu.RetirerEcouteur(bilans);
    return {bilans.cycles, partie.jeu.Etat().Plateau};
}

struct CasCascade {
    const char* nom;
    int32_t langue;
    bool rapide;
};
void PrintTo(const CasCascade& c, std::ostream* os) { *os << c.nom; }

class EffetsCascade : public testing::TestWithParam<CasCascade> {};

// One real cascade: its first cycle sprays the three gems of colour 5 and
// breaks their three layers under a "+3"; its second opens a lock, wears a
// layer ("+1") and brings the cascade word. The rules play exactly what they
// play without a window, and once the effects are over the frames stop and
// the board shows its cells untouched.
TEST_P(EffetsCascade, ShowsTheRewardsAndChangesNothingOfTheRules) {
    const CasCascade cas = GetParam();
    ReglagesTemporaires reglages{
        {"Niveau_v1-1", 1}, {"Rapide", cas.rapide ? 1 : 0}, {"Langue", cas.langue}, {"Son", 0}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boite.ImagesEnCours(); }, 20000));

    PlateauEnCascade(jeu);
    jeu.CalculerLstCoups();
    boite.Repeindre();
    Generateur(jeu).Semer(kGraine);
    Releve releve(jeu, boite);
    Echanger(fenetre.Pointeur(), CascadeA, CascadeB);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jeu.MoulinageEnCours(); }, 20000));

    ASSERT_GE(releve.cycles.size(), 2u);
    const Releve::Cycle& premier = releve.cycles[0];
    EXPECT_EQ(premier.bilan.Combo, 1);
    EXPECT_EQ(premier.particules, 3 * Effets::EtincellesParGemme);
    EXPECT_EQ(premier.eclats, 3 * 4);
    EXPECT_EQ(premier.gains, QStringList{QStringLiteral("+3")});
    EXPECT_TRUE(premier.mot.isEmpty());
    const Releve::Cycle& second = releve.cycles[1];
    EXPECT_EQ(second.bilan.Combo, 2);
    EXPECT_GE(second.verrous, 1);
    EXPECT_TRUE(second.gains.contains(QStringLiteral("+1")));
    EXPECT_EQ(second.mot, TexteQt(TextesDuJeu(cas.langue).MotCascade).arg(2));

    const SansFenetre seul = JouerSansFenetre(cas.rapide);
    ASSERT_EQ(seul.cycles.size(), releve.cycles.size());
    for (std::size_t i = 0; i < seul.cycles.size(); ++i)
        EXPECT_EQ(seul.cycles[i], releve.cycles[i].bilan) << "cycle " << i + 1;
    EXPECT_EQ(seul.plateau, jeu.Etat().Plateau);

    // At rest, the frames stop once the last effect is over, and the cells
    // show no trace of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boite.ImagesEnCours(); }, 20000));
    EXPECT_FALSE(boite.EffetsPlateau().EnCours(boite.EffetsPlateau().Maintenant()));
    EXPECT_TRUE(MontreLePlateau(boite, jeu));
    fenetre.close();
}

INSTANTIATE_TEST_SUITE_P(EffetsFenetre, EffetsCascade,
                         testing::Values(CasCascade{"EnglishNormal", LangueAnglais, false},
                                         CasCascade{"FrenchFast", LangueFrancais, true}));

// A level won: its celebration begins with the win, and the next level's
// start comes at once, as the rules time it, with the celebration still
// under way over it; the stars are those of the win the records weighed.
TEST(EffetsFenetre, ALevelWonCelebratesOverTheNextLevelsStart) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}, {"Son", 0}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    Jeu& jeu = fenetre.Partie();
    BoitePeinture& boite = *Controle<BoitePeinture>(fenetre, "PbxJeu");
    PlateauAUnCoupDeLaVictoire(jeu);
    jeu.CalculerLstCoups();
    boite.Repeindre();
    Releve releve(jeu, boite);
    // The level start pauses inside the rules' handler: what shows is
    // watched on a timer, which runs in whatever event loop is on top.
    const Effets& effets = boite.EffetsPlateau();
    int etoilesVues = 0;
    bool imagesAvecLesEtoiles = false;
    QTimer guet;
    guet.setInterval(5);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        const int etoiles = effets.EtoilesVisibles(effets.Maintenant());
        etoilesVues = std::max(etoilesVues, etoiles);
        if (etoiles > 0 && boite.ImagesEnCours() &&
            effets.Zone(effets.Maintenant()) == QRectF(0, 0, LargeurPlateau, HauteurPlateau))
            imagesAvecLesEtoiles = true;
    });
    guet.start();
    Echanger(fenetre.Pointeur(), GagneA, GagneB);
    ASSERT_TRUE(QTest::qWaitFor([&] { return releve.niveauCommence == 2; }, 20000));

    const Victoire* victoire = fenetre.SuiviDesRecords().DerniereVictoire();
    ASSERT_NE(victoire, nullptr);
    EXPECT_EQ(releve.etoilesGagnees, victoire->Etoiles);
    EXPECT_TRUE(releve.feteEnCours);
    EXPECT_EQ(releve.etoilesAuDepart, 0) << "the next level started only after the stars";

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !jeu.MoulinageEnCours() && !boite.ImagesEnCours(); }, 20000));
    guet.stop();
    EXPECT_EQ(etoilesVues, 3);
    EXPECT_TRUE(imagesAvecLesEtoiles) << "the stars showed with no frames to draw them";
    EXPECT_EQ(jeu.Etat().Niveau, 2);
    EXPECT_FALSE(effets.EnCours(effets.Maintenant()));
    fenetre.close();
}

} // namespace
} // namespace kwintel::test
