// SPDX-License-Identifier: GPL-3.0-or-later
// A level's record: the fewest swaps and the shortest play time of the wins
// by the player's own play, with stars against the robot's median; what the
// settings file keeps of them, and what the level-won banner says.
#include "Aides.h"

#include "LigneEtat.h"
#include "Partie.h"
#include "Records.h"

#include <QFile>

#include <optional>
#include <vector>

namespace kwintel::test {
namespace {

// ---- Winning by clicks, on the virtual clock ---------------------------------------

// When the level could first be played and when it was won, by the clock.
struct Horodatage : EcouteurJeu {
    // Keeps a reference to the host and not a copy, so the host must outlive the listener. The
    // test below declares the game first for that reason.
    explicit Horodatage(const HoteVirtuel& h) : hote(h) {}
    const HoteVirtuel& hote;
    // Both stay empty until their event comes, so a test can tell a level that never started or
    // was never won from one at time zero.
    std::optional<int64_t> depart, victoire;
    // Only level 1 counts: winning it moves the game on to level 2, whose own start would
    // otherwise overwrite the departure time.
    void NiveauDemarre(const Avancement& a) override {
        if (a.Niveau == 1) depart = hote.Maintenant();
    }
    void NiveauGagne(int32_t niveau) override {
        if (niveau == 1) victoire = hote.Maintenant();
    }
};

// One swap as two clicks, first on `de`, then on `vers`, both made in the name of the same author.
struct Geste {
    Joueur auteur;
    PointCase de, vers;
};

struct CasVictoire {
    const char* nom;
    std::vector<Geste> gestes; // the last one wins the level
    int32_t coupsAttendus;     // 0: the win sets no record
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const CasVictoire& c, std::ostream* os) { *os << c.nom; }

class VictoireAuClic : public testing::TestWithParam<CasVictoire> {};

TEST_P(VictoireAuClic, OnlyAWinByThePlayersOwnClicksSetsARecord) {
    const CasVictoire& cas = GetParam();
    Partie p;
    Horodatage temps(p.hote);
    p.jeu.AjouterEcouteur(temps);
    Records records;
    std::vector<Victoire> annoncees;
    // The tracker reads the same virtual clock as the listener above, so the two durations can be
    // compared for equality and not within a margin. Its last argument collects each win it
    // announces.
    SuiviRecords suivi(
        p.jeu, records, [&] { return p.hote.Maintenant(); },
        [&](const Victoire& v) { annoncees.push_back(v); });

    p.jeu.Demarrer({.Niveau = 1});
    p.AttendreRepos();
    // Checked before going on, since the departure time is dereferenced further down.
    ASSERT_TRUE(temps.depart);
    // The board is laid only once the level has started and come to rest; the departure time is
    // already taken by then, so it is the real start of the level that counts.
    PlateauAUnCoupDeLaVictoire(p.jeu);
    for (const Geste& g : cas.gestes) {
        // The player looks at the board a while before each swap.
        p.hote.Avancer(4000);
        // The author goes with both clicks: it is what separates the player's swap from the
        // robot's on the same squares.
        p.souris.PbxJeuMouseDown(XDeColonne(g.de.Colonne), YDeLigne(g.de.Ligne), g.auteur);
        p.souris.PbxJeuMouseDown(XDeColonne(g.vers.Colonne), YDeLigne(g.vers.Ligne), g.auteur);
        // Each swap must have played out before the next click, or before the win is looked for
        // after the last one.
        p.AttendreRepos();
    }
    p.jeu.RetirerEcouteur(temps);
    ASSERT_TRUE(temps.victoire) << "the last swap did not win the level";
    // The win has already led to the next level, so the record of level 1 is read after the game
    // has left it.
    EXPECT_EQ(p.jeu.Etat().Niveau, 2);

    // A win with help leaves no trace in any of three places: the level's record, the
    // announcements and the last level won.
    if (cas.coupsAttendus == 0) {
        EXPECT_FALSE(records.De(1).Existe());
        EXPECT_TRUE(annoncees.empty());
        EXPECT_EQ(records.DernierNiveauGagne(), 0);
        return;
    }
    const int32_t duree = static_cast<int32_t>(*temps.victoire - *temps.depart);
    // A lower bound from the pauses alone: two gestures give at least 8000 ms. A refused swap adds
    // nothing to the swaps but its time still counts.
    EXPECT_GE(duree, 4000 * static_cast<int32_t>(cas.gestes.size()));
    EXPECT_EQ(records.De(1), (Record{cas.coupsAttendus, duree}));
    // Stops here if the list is empty, as the next lines index into it.
    ASSERT_EQ(annoncees.size(), 1u);
    EXPECT_EQ(annoncees[0].Niveau, 1);
    EXPECT_TRUE(annoncees[0].Premiere());
    EXPECT_EQ(annoncees[0].Etoiles, Etoiles(cas.coupsAttendus, MedianeRobot(1)));
    EXPECT_EQ(records.DernierNiveauGagne(), 1);
}

// The last case reuses the squares of the refused swap: even a robot's swap that is played back is
// help, and the player's own winning swap after it sets no record.
INSTANTIATE_TEST_SUITE_P(
    Records, VictoireAuClic,
    testing::Values(
        CasVictoire{"OneSwapOfThePlayers", {{Joueur::Humain, GagneA, GagneB}}, 1},
        CasVictoire{"ARefusedSwapIsPlayedBackAndNotCounted",
                    {{Joueur::Humain, RefuseA, RefuseB}, {Joueur::Humain, GagneA, GagneB}},
                    1},
        CasVictoire{"TheRobotsWinningSwap", {{Joueur::Robot, GagneA, GagneB}}, 0},
        CasVictoire{"OneRobotSwapBeforeThePlayerWins",
                    {{Joueur::Robot, RefuseA, RefuseB}, {Joueur::Humain, GagneA, GagneB}},
                    0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Records, ALevelStartedAgainCountsItsSwapsAfresh) {
    Partie p;
    Records records;
    SuiviRecords suivi(p.jeu, records, [&] { return p.hote.Maintenant(); });
    p.jeu.Demarrer({.Niveau = 1});
    p.AttendreRepos();
    PlateauAUnCoupDeLaVictoire(p.jeu);
    // A swap of the robot's, then the level afresh: the help is forgotten.
    p.souris.PbxJeuMouseDown(XDeColonne(RefuseA.Colonne), YDeLigne(RefuseA.Ligne), Joueur::Robot);
    p.souris.PbxJeuMouseDown(XDeColonne(RefuseB.Colonne), YDeLigne(RefuseB.Ligne), Joueur::Robot);
    p.AttendreRepos();
    // Must hold before the restart, otherwise the check after it would pass without showing that
    // anything was reset.
    ASSERT_TRUE(suivi.AideDuRobot());
    p.jeu.InitNiveau();
    p.AttendreRepos();
    EXPECT_FALSE(suivi.AideDuRobot());
    // The near-won board is laid again after the restart so that a single swap wins. These clicks
    // name no author, and the record expected below shows they count as the player's.
    PlateauAUnCoupDeLaVictoire(p.jeu);
    p.souris.PbxJeuMouseDown(XDeColonne(GagneA.Colonne), YDeLigne(GagneA.Ligne));
    p.souris.PbxJeuMouseDown(XDeColonne(GagneB.Colonne), YDeLigne(GagneB.Ligne));
    p.AttendreRepos();
    // One and not two: neither the swap made before the restart nor its author weighs on this win.
    EXPECT_EQ(records.De(1).Coups, 1);
}

// ---- Weighing a win -------------------------------------------------------------------

struct CasEtoiles {
    int32_t coups, mediane;
    int etoiles;
};

TEST(Records, StarsWeighTheSwapsAgainstTheRobotsMedian) {
    // Three stars up to the median, two below twice the median, one from there on. With a median
    // of 10, that is 10, then 11 to 19, then 20 and over; with a median of 1, two swaps already
    // fall to one star. No swaps give no star, and a median of zero still gives one.
    const CasEtoiles cas[] = {
        {1, 10, 3},   {10, 10, 3}, {11, 10, 2}, {19, 10, 2}, {20, 10, 1},
        {500, 10, 1}, {1, 1, 3},   {2, 1, 1},   {0, 10, 0},  {3, 0, 1},
    };
    for (const CasEtoiles& c : cas)
        EXPECT_EQ(Etoiles(c.coups, c.mediane), c.etoiles)
            << c.coups << " swaps against a median of " << c.mediane;
}

TEST(Records, EachHalfOfARecordIsBeatenOnItsOwn) {
    Records records;
    // The arguments are the level, the swaps and the time in milliseconds. With nothing stored
    // before, both halves count as beaten.
    const Victoire premiere = records.Noter(7, 30, 90'000);
    EXPECT_TRUE(premiere.Premiere());
    EXPECT_TRUE(premiere.CoupsBattu && premiere.TempsBattu);

    // Fewer swaps, more time: the swaps record moves, the time stays.
    const Victoire moinsDeCoups = records.Noter(7, 25, 120'000);
    EXPECT_FALSE(moinsDeCoups.Premiere());
    EXPECT_TRUE(moinsDeCoups.CoupsBattu);
    EXPECT_FALSE(moinsDeCoups.TempsBattu);
    // `Avant` is the record as it stood before this win, whereas the table now mixes two wins: 25
    // swaps from the second and 90 seconds from the first.
    EXPECT_EQ(moinsDeCoups.Avant, (Record{30, 90'000}));
    EXPECT_EQ(records.De(7), (Record{25, 90'000}));

    // Equal is no record.
    const Victoire egale = records.Noter(7, 25, 90'000);
    EXPECT_FALSE(egale.CoupsBattu || egale.TempsBattu);

    // The reverse case: 40 swaps do not beat 25, but 60 seconds beat 90, so only the time moves.
    const Victoire plusVite = records.Noter(7, 40, 60'000);
    EXPECT_FALSE(plusVite.CoupsBattu);
    EXPECT_TRUE(plusVite.TempsBattu);
    EXPECT_EQ(records.De(7), (Record{25, 60'000}));

    // Outside the levels, nothing is kept.
    records.Noter(0, 3, 1000);
    records.Noter(32, 3, 1000);
    // Had level 32 been kept, it would be the last level won in place of 7.
    EXPECT_EQ(records.DernierNiveauGagne(), 7);
}

// ---- The settings file ----------------------------------------------------------------

TEST(Records, SurviveASaveAndALoadBesideTheOtherSettings) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 9}, {"Langue", 2}, {"Facile", 1}};
    {
        // The scope ends the first table and its settings before new ones load, so the records
        // read back below can only come from what was stored.
        Reglages stockes(reglages.Registre());
        Records records;
        records.Charger(stockes);
        records.Noter(3, 17, 65'432);
        records.Noter(8, 41, 300'001);
        ASSERT_TRUE(stockes.SauvegarderRecords(records.Table()));
    }
    // The level is written with two digits in the key, 3 becoming 03, and the time is stored in
    // plain milliseconds.
    EXPECT_EQ(reglages.Lire("Record_03_Coups"), QStringLiteral("17"));
    EXPECT_EQ(reglages.Lire("Record_03_Temps"), QStringLiteral("65432"));
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("9"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));

    Records relus;
    relus.Charger(Reglages(reglages.Registre()));
    EXPECT_EQ(relus.De(3), (Record{17, 65'432}));
    EXPECT_EQ(relus.De(8), (Record{41, 300'001}));
    EXPECT_FALSE(relus.De(4).Existe());
}

TEST(Records, AnOlderSettingsFileLoadsWithNoRecordAndKeepsItsFiveValues) {
    ReglagesTemporaires reglages;
    // Compared byte for byte at the end, so even a save that wrote the same values in another
    // layout would fail.
    const QByteArray ancien = "[General]\nLangue=1\nNiveau_v1-1=12\nFacile=0\nRapide=1\nSon=0\n";
    {
        // The scope closes the file, which flushes it, before the settings are opened on it.
        QFile fichier(reglages.Chemin());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(ancien);
    }
    Reglages stockes(reglages.Registre());
    Records records;
    records.Charger(stockes);
    EXPECT_EQ(records.DernierNiveauGagne(), 0);
    // Saving with no record yet leaves the file as it was.
    ASSERT_TRUE(stockes.SauvegarderRecords(records.Table()));
    QFile fichier(reglages.Chemin());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), ancien);
}

// The stored values are kept as text, since several cases are not numbers or do not fit in 32
// bits.
struct CasStocke {
    const char* coups;
    const char* temps;
    Record attendu;
};

TEST(Records, AStoredRecordThatCannotBeTrueIsIgnored) {
    // The two halves are not equal: bad swaps discard the whole record, while a bad time only
    // becomes 0 and leaves the swaps. 2147483648 is one past the largest signed 32-bit value, and
    // 360000001 is one millisecond over 100 hours.
    const CasStocke cas[] = {
        {"23", "81000", {23, 81'000}}, // sound
        {"-4", "81000", {}},           // negative swaps: no record at all
        {"0", "81000", {}},
        {"100000", "81000", {}},     // more swaps than anyone plays
        {"vingt", "81000", {}},      // text
        {"2147483648", "81000", {}}, // beyond 32 bits
        {"23", "0", {23, 0}},        // the swaps stand, the time does not
        {"23", "-1", {23, 0}},
        {"23", "360000001", {23, 0}}, // over a hundred hours
        {"23", "1:21", {23, 0}},
    };
    for (const CasStocke& c : cas) {
        ReglagesTemporaires reglages;
        {
            QFile fichier(reglages.Chemin());
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Written as raw text and not through QSettings, so each value reaches the loader
            // exactly as the case spells it.
            fichier.write(QByteArray("[General]\nRecord_05_Coups=") + c.coups +
                          "\nRecord_05_Temps=" + c.temps + "\n");
        }
        Records records;
        records.Charger(Reglages(reglages.Registre()));
        EXPECT_EQ(records.De(5), c.attendu) << c.coups << " swaps, " << c.temps << " ms";
    }
}

TEST(Records, ASaveKeepsTheBetterOfTheFilesRecordAndThisWindows) {
    ReglagesTemporaires reglages;
    // Two windows read the file with no record; each wins level 4.
    Reglages premiere(reglages.Registre());
    // Opened before the first window saves, so the second save has to take into account what the
    // file holds by then. From 20 swaps in 50 seconds and 26 swaps in 40 seconds, the file must
    // end with 20 and 40.
    Reglages seconde(reglages.Registre());
    Records dePremiere, deSeconde;
    dePremiere.Noter(4, 20, 50'000);
    deSeconde.Noter(4, 26, 40'000);

    ASSERT_TRUE(premiere.SauvegarderRecords(dePremiere.Table()));
    ASSERT_TRUE(seconde.SauvegarderRecords(deSeconde.Table()));
    // Each half keeps the better: the first window's swaps, the second's time.
    EXPECT_EQ(reglages.Lire("Record_04_Coups"), QStringLiteral("20"));
    EXPECT_EQ(reglages.Lire("Record_04_Temps"), QStringLiteral("40000"));
    // And the second window now knows the better swaps too.
    EXPECT_EQ(seconde.RecordDe(4).Coups, 20);

    // A worse record saved last does not undo a better one.
    ASSERT_TRUE(premiere.SauvegarderRecords(dePremiere.Table()));
    // The first window's table still says 50 seconds, which must not replace the 40 seconds
    // already stored.
    EXPECT_EQ(reglages.Lire("Record_04_Temps"), QStringLiteral("40000"));

    // A damaged value in the file gives way.
    {
        // QSettings writes its pending changes when destroyed, so the scope puts the damaged value
        // on disk before the third window opens the file.
        QSettings fichier(reglages.Chemin(), QSettings::IniFormat);
        fichier.setValue(QStringLiteral("Record_04_Coups"), -3);
    }
    Reglages troisieme(reglages.Registre());
    Records deTroisieme;
    deTroisieme.Noter(4, 31, 45'000);
    ASSERT_TRUE(troisieme.SauvegarderRecords(deTroisieme.Table()));
    // A bare minimum would keep -3, and the older 20 is gone, so 31 stands although it is the
    // worst of the three. The damaged swaps do not spoil the stored time: 40 seconds still beat
    // 45.
    EXPECT_EQ(reglages.Lire("Record_04_Coups"), QStringLiteral("31"));
    EXPECT_EQ(reglages.Lire("Record_04_Temps"), QStringLiteral("40000"));
}

// ---- What the banner and the status line say -------------------------------------------

struct CasBandeau {
    const char* nom;
    // 1 gives the French texts and 2 the English ones.
    int32_t langue;
    Victoire victoire;
    const char* attendu;
};
void PrintTo(const CasBandeau& c, std::ostream* os) { *os << c.nom; }

class BandeauVictoire : public testing::TestWithParam<CasBandeau> {};

TEST_P(BandeauVictoire, SaysTheSwapsTheStarsTheTimeAndWhenARecordIsBeaten) {
    const CasBandeau& cas = GetParam();
    EXPECT_EQ(TexteBandeauVictoire(cas.victoire, cas.langue), QString::fromUtf8(cas.attendu));
}

// Swaps beaten, 23 against 30, but not the time. 83,400 ms are 83 whole seconds, shown as 1:23
// with the fraction dropped.
constexpr Victoire RecordBattu{.Niveau = 7,
                               .Coups = 23,
                               .TempsMs = 83'400,
                               .Avant = {30, 60'000},
                               .CoupsBattu = true,
                               .TempsBattu = false,
                               .Etoiles = 2};
// The time alone is beaten. 3,725 seconds are one hour, two minutes and five seconds: past an hour
// the minutes take two digits, hence 1:02:05.
constexpr Victoire TempsBattu{.Niveau = 12,
                              .Coups = 40,
                              .TempsMs = 3'725'000,
                              .Avant = {31, 4'000'000},
                              .CoupsBattu = false,
                              .TempsBattu = true,
                              .Etoiles = 1};
// Both halves are flagged as beaten, yet the empty `Avant` means there was no record to beat, so
// the banner must not claim one.
constexpr Victoire Premiere{.Niveau = 3,
                            .Coups = 9,
                            .TempsMs = 42'000,
                            .Avant = {},
                            .CoupsBattu = true,
                            .TempsBattu = true,
                            .Etoiles = 3};

INSTANTIATE_TEST_SUITE_P(
    Records, BandeauVictoire,
    testing::Values(
        CasBandeau{"EnglishSwapsRecord", 2, RecordBattu,
                   "Level 7 cleared in 23 swaps: a record!\n★★☆   in 1:23"},
        CasBandeau{"FrenchSwapsRecord", 1, RecordBattu,
                   "Niveau 7 terminé en 23 coups\u00a0: un record\u00a0!\n★★☆   en 1:23"},
        CasBandeau{"EnglishTimeRecord", 2, TempsBattu,
                   "Level 12 cleared in 40 swaps\n★☆☆   in 1:02:05: a record time!"},
        CasBandeau{"FrenchTimeRecord", 1, TempsBattu,
                   "Niveau 12 terminé en 40 coups\n★☆☆   en 1:02:05\u00a0: record de temps\u00a0!"},
        CasBandeau{"EnglishFirstWinIsNoRecordToBeat", 2, Premiere,
                   "Level 3 cleared in 9 swaps\n★★★   in 0:42"},
        CasBandeau{"FrenchFirstWinIsNoRecordToBeat", 1, Premiere,
                   "Niveau 3 terminé en 9 coups\n★★★   en 0:42"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Records, TheStatusLineShowsTheLevelsRecordInBothLanguages) {
    Progression p{
        .Niveau = 7, .Couches = 12, .Coups = 9, .RecordCoups = 23, .RecordTempsMs = 83'400};
    EXPECT_TRUE(TexteEtat(p, 2).contains(QStringLiteral("Record: 23 swaps, 1:23")));
    EXPECT_TRUE(TexteEtat(p, 1).contains(QStringLiteral("Record\u00a0: 23 coups, 1:23")));
    // Zero swaps mean no record: the whole mention goes, even though a record time is still set.
    p.RecordCoups = 0;
    EXPECT_FALSE(TexteEtat(p, 2).contains(QStringLiteral("Record")));
}

} // namespace
} // namespace kwintel::test
