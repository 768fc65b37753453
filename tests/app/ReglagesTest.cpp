// SPDX-License-Identifier: GPL-3.0-or-later
// The settings by what they mean: what a stored file reads as, what a save
// writes, and how a saved record meets the one in the file.
#include "Aides.h"

#include "Reglages.h"

#include <QFile>

#include <ostream>

namespace kwintel::test {
namespace {

// Opened without QIODevice::Text, so the bytes reach the disk as given, which the CR LF case
// further down depends on. Truncate makes a second call replace the whole content, as the tests
// that play another window's save need. The ASSERT macros return from this helper alone, which is
// why it is void: a failure is recorded, but the calling test goes on.
void EcrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(octets), octets.size());
}

// A file that can't be opened gives a marker text instead of stopping the test, since ASSERT
// macros can't be used in a function that returns a value. The marker then shows up in the
// caller's comparison and can't be mistaken for an empty file, which reads as no bytes.
QByteArray LireFichier(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(unreadable)");
}

// Every value as the window reads it, with English (2) as the system's
// language.
ReglagesPartie Lus(const Reglages& reglages) {
    // The 2 passed here is what comes back when the file holds no usable Langue, so cases without
    // one expect 2 whatever the machine's own language is.
    return {.Langue = reglages.Langue(2),
            .Niveau = reglages.Niveau(),
            .Facile = reglages.Facile(),
            .Rapide = reglages.Rapide(),
            .Son = reglages.Son(),
            .Taille = reglages.Taille()};
}

} // namespace
} // namespace kwintel::test

namespace kwintel {
// Declared in kwintel and not beside the tests because GoogleTest finds PrintTo through the
// namespace of the argument's type. Taille goes out as its number, so a failed comparison shows
// readable values.
void PrintTo(const ReglagesPartie& p, std::ostream* os) {
    *os << "{Langue " << p.Langue << ", Niveau " << p.Niveau << ", Facile " << p.Facile
        << ", Rapide " << p.Rapide << ", Son " << p.Son << ", Taille "
        << static_cast<int32_t>(p.Taille) << "}";
}
} // namespace kwintel

namespace kwintel::test {
namespace {

// ---- Reading ----------------------------------------------------------------------

struct CasLecture {
    // Also the suffix of the generated test's name, so it must be unique within its suite and made
    // of letters and digits only.
    const char* nom;
    QByteArray fichier;
    ReglagesPartie attendu;
};
// Prints the case's name alone; without it GoogleTest would fall back to dumping the struct's raw
// bytes in its messages.
void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }

// Has no state of its own: it only ties the test body to its parameter type, and each case gets a
// fresh instance and its own temporary settings.
class ReglagesStockes : public testing::TestWithParam<CasLecture> {};

TEST_P(ReglagesStockes, ReadAsTheirDefaultUnlessAPlain32BitInteger) {
    const CasLecture& cas = GetParam();
    ReglagesTemporaires fichier;
    EcrireFichier(fichier.Chemin(), cas.fichier);
    // Built only once the file is in place, because the tests further down count on an object
    // having read the file before another window changes it.
    const Reglages reglages(fichier.Registre());
    EXPECT_EQ(Lus(reglages), cas.attendu);
    // Reading writes nothing: the defaults wait for the first save.
    EXPECT_EQ(LireFichier(fichier.Chemin()), cas.fichier);
}

// Expected both for missing keys and for values that can't be used. Son is the one switch that
// defaults to on, so a case that reads it as false proves the stored 0 was taken, and an empty
// "Son=" must give true, not zero.
constexpr ReglagesPartie Defauts{.Langue = 2,
                                 .Niveau = 1,
                                 .Facile = false,
                                 .Rapide = false,
                                 .Son = true,
                                 .Taille = TaillePlateau::Normale};

// The 32-bit case sits just past the limits: 2147483648 is one above the largest value and
// -2147483649 one below the smallest, while 4294967296 would become 0 if its upper bits were
// dropped. Unusable values fall back one by one, without touching the others. Level 45 and
// language 7 are integers and come back unchanged, whereas a board size of 175 or 2 gives Normale,
// because that value has to match one of the known sizes.
INSTANTIATE_TEST_SUITE_P(
    Reglages, ReglagesStockes,
    testing::Values(
        CasLecture{"EmptyFile", "", Defauts},
        CasLecture{"AsTheGameWritesThem",
                   "[General]\nLangue=1\nNiveau_v1-1=12\nFacile=1\nRapide=1\nSon=0\n",
                   {1, 12, true, true, false, TaillePlateau::Normale}},
        CasLecture{"AnyIntegerButZeroIsOn",
                   "[General]\nFacile=5\nRapide=-1\nSon=0\n",
                   {2, 1, true, true, false, TaillePlateau::Normale}},
        CasLecture{"ZeroIsOff",
                   "[General]\nFacile=0\nRapide=0\nSon=0\n",
                   {2, 1, false, false, false, TaillePlateau::Normale}},
        CasLecture{"TextIsNoValue",
                   "[General]\nLangue=fr\nNiveau_v1-1=douze\nFacile=oui\nRapide=1.0\nSon=\n",
                   Defauts},
        CasLecture{"Beyond32Bits",
                   "[General]\nLangue=2147483648\nNiveau_v1-1=-2147483649\nFacile=4294967296\n",
                   Defauts},
        // Out of range is not corrected here: the level start and the
        // language's texts decide what such a value means.
        CasLecture{"OutOfRangeKeptAsStored",
                   "[General]\nLangue=7\nNiveau_v1-1=45\n",
                   {7, 45, false, false, true, TaillePlateau::Normale}},
        CasLecture{"LevelBelowOne",
                   "[General]\nNiveau_v1-1=-3\n",
                   {2, -3, false, false, true, TaillePlateau::Normale}},
        CasLecture{"KeysBeforeAnySectionAreTheTopLevel",
                   "Facile=1\nLangue=1\n",
                   {1, 1, true, false, true, TaillePlateau::Normale}},
        CasLecture{"AnotherSectionIsNotTheGames", "[Fenetre]\nFacile=1\nLangue=1\n", Defauts},
        CasLecture{"TheLastLineOfAKeyStands",
                   "[General]\nNiveau_v1-1=3\nNiveau_v1-1=9\n",
                   {2, 9, false, false, true, TaillePlateau::Normale}},
        CasLecture{"ACommentAfterTheValue",
                   "[General]\nLangue=1 ; français\n",
                   {1, 1, false, false, true, TaillePlateau::Normale}},
        CasLecture{"AnOlderNameIsNotTheLevel", "[General]\nNiveau=20\n", Defauts},
        // The board's size as its percentage; only the three sizes are trusted.
        CasLecture{"LargeBoard",
                   "[General]\nTaillePlateau=150\n",
                   {2, 1, false, false, true, TaillePlateau::Grande}},
        CasLecture{"HugeBoard",
                   "[General]\nTaillePlateau=200\n",
                   {2, 1, false, false, true, TaillePlateau::TresGrande}},
        CasLecture{"NormalBoard", "[General]\nTaillePlateau=100\n", Defauts},
        CasLecture{"ABoardSizeThatIsNoneOfTheThree", "[General]\nTaillePlateau=175\n", Defauts},
        CasLecture{"ABoardSizeAsAFactor", "[General]\nTaillePlateau=2\n", Defauts},
        CasLecture{"ABoardSizeInWords", "[General]\nTaillePlateau=grande\n", Defauts}),
    [](const testing::TestParamInfo<CasLecture>& info) { return std::string(info.param.nom); });

// ---- Saving -----------------------------------------------------------------------

TEST(Reglages, ASaveWritesTheRunAndItsRecordsInOneWriteKeepingEveryOtherLine) {
    ReglagesTemporaires fichier;
    // Chosen for what a rewrite could lose: a leading comment, a comment after a value, a key the
    // settings don't use, a blank line, and a second section with its own Facile.
    EcrireFichier(fichier.Chemin(),
                  "; Réglages de Kwintel\n"
                  "[General]\n"
                  "Langue=1\n"
                  "Facile=0 ; F9\n"
                  "Couleur=bleu\n"
                  "Rapide=1\n"
                  "\n"
                  "[Fenetre]\n"
                  "Facile=9\n");
    Reglages reglages(fichier.Registre());
    TableRecords records{};
    // The table counts from 0 and levels from 1, so index 2 is level 3 and its keys are Record_03.
    records[2] = {17, 65'432};
    const ReglagesPartie partie{.Langue = 2,
                                .Niveau = 7,
                                .Facile = true,
                                .Rapide = false,
                                .Son = true,
                                .Taille = TaillePlateau::Grande};
    ASSERT_TRUE(reglages.Sauvegarder(partie, records));

    // Keys already present change in place, and the five missing ones come right after Langue;
    // their position is part of the comparison. Only level 3 gets record lines, as the rest of the
    // table is empty. Facile becomes 1 in [General] and keeps its comment, while the 9 under
    // [Fenetre] stays.
    EXPECT_EQ(LireFichier(fichier.Chemin()),
              "; Réglages de Kwintel\n"
              "[General]\n"
              "Langue=2\n"
              "Niveau_v1-1=7\n"
              "Record_03_Coups=17\n"
              "Record_03_Temps=65432\n"
              "Son=1\n"
              "TaillePlateau=150\n"
              "Facile=1 ; F9\n"
              "Couleur=bleu\n"
              "Rapide=0\n"
              "\n"
              "[Fenetre]\n"
              "Facile=9\n");
    // A new object, so the values checked come from the file and not from what the saving object
    // may still hold.
    const Reglages relus(fichier.Registre());
    EXPECT_EQ(Lus(relus), partie);
    // RecordDe takes the level, not the index: 3 here is records[2]. The extra parentheses are
    // needed because braces don't shield a comma from the macro.
    EXPECT_EQ(relus.RecordDe(3), (Record{17, 65'432}));
    EXPECT_EQ(relus.LireRecords(), records);
}

TEST(Reglages, AnOlderFileSavedAsReadIsLeftByteForByte) {
    // A file of a version before sound, records and sizes, CR LF and all.
    const QByteArray ancien = "[General]\r\nLangue=1\r\nNiveau_v1-1=12\r\nFacile=0\r\nRapide=1\r\n";
    ReglagesTemporaires fichier;
    EcrireFichier(fichier.Chemin(), ancien);
    Reglages reglages(fichier.Registre());
    // Son reads as true and Taille as Normale though neither is stored. The save below hands these
    // same values back, which is where Son=1 and TaillePlateau=100 come from.
    ASSERT_EQ(Lus(reglages), (ReglagesPartie{1, 12, false, true, true, TaillePlateau::Normale}));
    // Saved as read, only the sound and the board's size it did not know are
    // added.
    ASSERT_TRUE(reglages.Sauvegarder(Lus(reglages), reglages.LireRecords()));
    // The added lines end in CR LF like the others, so the file doesn't end up with mixed line
    // endings.
    EXPECT_EQ(LireFichier(fichier.Chemin()),
              "[General]\r\nLangue=1\r\nNiveau_v1-1=12\r\nFacile="
              "0\r\nRapide=1\r\nSon=1\r\nTaillePlateau=100\r\n");
    // And once it has every value, a save as read writes nothing new.
    const QByteArray complet = LireFichier(fichier.Chemin());
    Reglages suivants(fichier.Registre());
    ASSERT_TRUE(suivants.Sauvegarder(Lus(suivants), suivants.LireRecords()));
    EXPECT_EQ(LireFichier(fichier.Chemin()), complet);
}

TEST(Reglages, ARecordsSaveLeavesTheOtherValuesAsTheFileHasThem) {
    ReglagesTemporaires fichier;
    EcrireFichier(fichier.Chemin(), "[General]\nLangue=1\nNiveau_v1-1=12\n");
    // Must be built before the file changes: it has seen language 1 and level 12, and writing
    // those back would undo the other window's 2 and 15.
    Reglages reglages(fichier.Registre());
    // Another window saves its own language and level meanwhile.
    EcrireFichier(fichier.Chemin(), "[General]\nLangue=2\nNiveau_v1-1=15\n");
    TableRecords records{};
    records[0] = {9, 30'000};
    ASSERT_TRUE(reglages.SauvegarderRecords(records));
    EXPECT_EQ(LireFichier(fichier.Chemin()),
              "[General]\nLangue=2\nNiveau_v1-1=15\nRecord_01_Coups=9\nRecord_01_Temps=30000\n");
}

// ---- Records: merged with the file's ------------------------------------------------

struct CasFusion {
    const char* nom;
    QByteArray fichier; // what another window saved after this one read the file
    Record ici;         // this window's record of level 4
    QByteArray apres;   // the file after this window's save
    Record relu;        // what the next run reads as level 4's record
};
void PrintTo(const CasFusion& c, std::ostream* os) { *os << c.nom; }

class FusionRecords : public testing::TestWithParam<CasFusion> {};

// The object is built before the case's file is written, so it can't have met those records
// earlier. The right result therefore depends on the save looking at the file again.
TEST_P(FusionRecords, KeepsTheBetterValidHalfOfTheFilesAndThisWindows) {
    const CasFusion& cas = GetParam();
    ReglagesTemporaires fichier;
    Reglages reglages(fichier.Registre());
    EcrireFichier(fichier.Chemin(), cas.fichier);
    TableRecords records{};
    // Index 3 is level 4; the other entries stay empty and must add no lines.
    records[3] = cas.ici;
    ASSERT_TRUE(reglages.SauvegarderRecords(records));
    EXPECT_EQ(LireFichier(fichier.Chemin()), cas.apres);
    EXPECT_EQ(Reglages(fichier.Registre()).RecordDe(4), cas.relu);
}

// The halves are weighed separately: 18 swaps and 60000 against 20 and 50000 give 18 and 50000, a
// pair neither side held. Zero means no value, not the best one, so {20, 0} leaves a stored time
// of 70000 alone and a plain minimum would be wrong. A stored half that is negative, not a number
// or too large loses to this window's, even when this window's is the only other choice.
INSTANTIATE_TEST_SUITE_P(
    Reglages, FusionRecords,
    testing::Values(
        CasFusion{"FirstRecord",
                  "",
                  {20, 50'000},
                  "[General]\nRecord_04_Coups=20\nRecord_04_Temps=50000\n",
                  {20, 50'000}},
        CasFusion{"EachHalfKeepsTheBetter",
                  "[General]\nRecord_04_Coups=18\nRecord_04_Temps=60000\n",
                  {20, 50'000},
                  "[General]\nRecord_04_Coups=18\nRecord_04_Temps=50000\n",
                  {18, 50'000}},
        CasFusion{"ADamagedValueGivesWay",
                  "[General]\nRecord_04_Coups=-3\nRecord_04_Temps=vite\n",
                  {31, 45'000},
                  "[General]\nRecord_04_Coups=31\nRecord_04_Temps=45000\n",
                  {31, 45'000}},
        CasFusion{"AnImpossibleValueGivesWay",
                  "[General]\nRecord_04_Coups=100000\nRecord_04_Temps=360000001\n",
                  {31, 45'000},
                  "[General]\nRecord_04_Coups=31\nRecord_04_Temps=45000\n",
                  {31, 45'000}},
        CasFusion{"NoRecordWritesNothing",
                  "[General]\nRecord_04_Coups=18\n; fin\n",
                  {},
                  "[General]\nRecord_04_Coups=18\n; fin\n",
                  {18, 0}},
        CasFusion{"NoTimeWritesNoTime", "", {20, 0}, "[General]\nRecord_04_Coups=20\n", {20, 0}},
        CasFusion{"NoTimeWritesTheSwapsOnly",
                  "[General]\nRecord_04_Temps=70000\n",
                  {20, 0},
                  "[General]\nRecord_04_Temps=70000\nRecord_04_Coups=20\n",
                  {20, 70'000}}),
    [](const testing::TestParamInfo<CasFusion>& info) { return std::string(info.param.nom); });

} // namespace
} // namespace kwintel::test
