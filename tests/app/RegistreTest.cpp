// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"
#include "Nombre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kwintel::test {
namespace {

// Checks the settings store, Registre, against real files in temporary folders: what it reads,
// when its values reach the disk, and how it behaves where it cannot write. Most tests lay out a
// file through ReglagesTemporaires or as raw bytes, set values with the Ecrire methods, call
// Enregistrer, then read the result back through Lire, a second Registre or the bytes themselves.
// Refused saves are judged by the return value, by what is left on disk and by the text captured
// on stderr. The parametrised suites run one test body over a table of file contents or of things
// found in the file's place.
TEST(Registre, MissingValueGivesTheDefaultAndReadingWritesNothing) {
    // The file holds an unrelated key, so the defaults below come from missing keys and not from a
    // missing file.
    ReglagesTemporaires reglages{{"Langue", 2}};
    const Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), true));
    // A null QString equals an empty one, so this is how a key that was never written compares.
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QString());
    EXPECT_EQ(reglages.Lire("Facile"), QString());
}

// One stored value and what reading it must give. The test asks with a default of 2, so the cases
// replaced by the default all carry 2 in the last field.
struct CasValeur {
    QVariant stockee;
    bool lue;       // read as it is, or replaced by the default
    int32_t valeur; // what the read gives
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. The two-element list prints as nothing, as QVariant makes a string only of a list with one
// element.
void PrintTo(const CasValeur& c, std::ostream* os) { *os << c.stockee.toString().toStdString(); }

class ValeurStockee : public testing::TestWithParam<CasValeur> {};

// Reads the value, then writes back what was read and saves it. For example 2147483648 is one past
// the largest int32_t, so it reads as 2 and the file then holds "2", while "-7" comes back
// unchanged.
TEST_P(ValeurStockee, IsReadOnlyWhenAPlain32BitDecimal) {
    const CasValeur& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", cas.stockee}};
    Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Langue"), 2), cas.valeur);
    // Saved, a value of another kind gives way to what the game read.
    registre.EcrireEntier(QStringLiteral("Langue"),
                          registre.LireEntier(QStringLiteral("Langue"), 2));
    ASSERT_TRUE(registre.Enregistrer());
    EXPECT_EQ(reglages.Lire("Langue"), QString::number(cas.valeur));
}

// The limits are tried on both sides: 2147483647 is kept and 2147483648 is not. The smallest value
// is spelled -2147483647 - 1 because 2147483648 alone does not fit an int before the minus
// applies. A leading plus or space is refused as well, though many parsers accept both.
INSTANTIATE_TEST_SUITE_P(
    Registre, ValeurStockee,
    testing::Values(CasValeur{QStringLiteral("1"), true, 1},
                    CasValeur{QStringLiteral("-7"), true, -7},
                    CasValeur{QStringLiteral("2147483647"), true, 2147483647},
                    CasValeur{QStringLiteral("-2147483648"), true, -2147483647 - 1},
                    CasValeur{QStringLiteral("2147483648"), false, 2},
                    CasValeur{QStringLiteral("un"), false, 2},
                    CasValeur{QStringLiteral("1.5"), false, 2},
                    CasValeur{QStringLiteral("+3"), false, 2},
                    CasValeur{QStringLiteral(" 3"), false, 2}, CasValeur{QString(), false, 2},
                    CasValeur{QStringList{QStringLiteral("1"), QStringLiteral("2")}, false, 2},
                    CasValeur{QByteArray("\x01\x02"), false, 2}));

// The default passed is false, so a true result can only come from the stored 5.
TEST(Registre, FacileStoredAsFiveReadsTrue) {
    ReglagesTemporaires reglages{{"Facile", 5}};
    EXPECT_TRUE(reglages.Registre().LireBooleen(QStringLiteral("Facile"), false));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("5")); // a good value is left as it is
}

TEST(Registre, WritesBooleansAsZeroOrOne) {
    ReglagesTemporaires reglages;
    Registre registre = reglages.Registre();
    registre.EcrireBooleen(QStringLiteral("Rapide"), true);
    registre.EcrireBooleen(QStringLiteral("Facile"), false);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 17);
    // The file may not exist yet. Then open() fails, the && stops there and the check passes,
    // which is right: nothing has been written before Enregistrer.
    QFile fichier(reglages.Chemin());
    EXPECT_FALSE(fichier.open(QIODevice::ReadOnly) && fichier.readAll().contains("Rapide"))
        << "on disk before the save";
    ASSERT_TRUE(registre.Enregistrer());
    EXPECT_EQ(reglages.Lire("Rapide"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("0"));
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("17"));
    EXPECT_TRUE(registre.DerniereEcritureReussie());
}

TEST(Registre, AFileThatCannotBeWrittenGivesDefaultsAndGoesOn) {
    // A folder that cannot be created, even by root: its parent is a file.
    QTemporaryDir dossier;
    // A plain file takes the name the settings folder needs, so neither the folder nor a file
    // below it can be made.
    QFile bouchon(dossier.filePath(QStringLiteral("Kwintel")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    Registre registre(dossier.filePath(QStringLiteral("Kwintel/Kwintel.conf")));

    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_FALSE(registre.LireBooleen(QStringLiteral("Rapide"), false));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    // Capture starts after the reads and the write, so the count below covers the two saves. The
    // checks up to GetCapturedStderr are EXPECT, which do not return: leaving the test with a
    // capture open would break the next one that captures.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(registre.Enregistrer());
    // The second save must fail too, but without a second message.
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(registre.DerniereEcritureReussie());
    // Said once, naming the file.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(registre.Chemin().string()), std::string::npos) << erreurs;
}

TEST(Registre, ACorruptFileGivesDefaultsAndIsReplacedWhole) {
    ReglagesTemporaires reglages;
    // QFile does not create missing folders, so the parent is made first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(QFileInfo(reglages.Chemin()).path());
    QFile fichier(reglages.Chemin());
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the data holds zero bytes: built from the pointer
    // alone, the array would end at the first of them.
    fichier.write(
        QByteArray("\xff\xfe[Gen\x00\x01=\n=\n[[[\nNiveau_v1-1=@Variant(\x00\x00\x00\x7f\n", 40));
    // Closing flushes the bytes, so the store opened next sees the whole file.
    fichier.close();

    Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 12);
    // A written value is visible to reads on the same Registre before it is saved: 12 here, while
    // the file still holds the corrupt bytes.
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 12);
    ASSERT_TRUE(registre.Enregistrer());
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("12"));
}

// Something other than a regular file where the settings file should be,
// reached through a link as players do it to keep a game from saving.
struct CasNonFichier {
    // Doubles as the test's name through the generator at the end of the instantiation, so it must
    // be unique there and made of letters, digits or underscores.
    const char* nom;
    const char* genre; // as the message on stderr names it
    // Makes the object at the given path. False means that this machine or user cannot make it,
    // and the case is then skipped rather than failed.
    std::function<bool(const QByteArray& chemin)> creer;
};
void PrintTo(const CasNonFichier& c, std::ostream* os) { *os << c.nom; }

// Gives the file kind bits of what is at the path, or 0 when nothing can be examined there; 0
// matches none of the kinds used here. With suivre false a symbolic link is reported as itself,
// with true as what it leads to.
mode_t Genre(const QByteArray& chemin, bool suivre) {
    struct stat infos {};
    if ((suivre ? ::stat : ::lstat)(chemin.constData(), &infos) != 0) return 0;
    return infos.st_mode & S_IFMT;
}

class NonFichier : public testing::TestWithParam<CasNonFichier> {};

// The settings path is a link to the object, so the store has to look past the link to learn what
// is there. Both the link and the object must survive the refused save.
TEST_P(NonFichier, IsLeftUntouchedAndTheGameRunsOnDefaults) {
    const CasNonFichier& cas = GetParam();
    QTemporaryDir dossier;
    const QByteArray cible = QFile::encodeName(dossier.filePath(QStringLiteral("cible")));
    if (!cas.creer(cible)) GTEST_SKIP() << cas.nom << " cannot be made here";
    // Noted before the store runs, to compare with the kind found afterwards.
    const mode_t genre = Genre(cible, false);
    const QString chemin = dossier.filePath(QStringLiteral("Kwintel.conf"));
    ASSERT_EQ(::symlink(cible.constData(), QFile::encodeName(chemin).constData()), 0);

    // Started before the store is built, so a message from opening, reading or saving counts
    // towards the single line allowed.
    testing::internal::CaptureStderr();
    Registre registre(chemin);
    // An ordinary blocking open of the FIFO for reading would wait here for ever, since nobody
    // writes to it. The test finishing at all is part of the check.
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Langue"), 2), 2);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), true));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(registre.DerniereEcritureReussie());
    EXPECT_EQ(Genre(cible, false), genre);
    // Saving by renaming a new file over the path would have turned this link into a regular file.
    EXPECT_EQ(Genre(QFile::encodeName(chemin), false), mode_t{S_IFLNK});
    // One line, naming the file and what is there instead.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(chemin.toStdString()), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find(cas.genre), std::string::npos) << erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Registre, NonFichier,
    testing::Values(
        CasNonFichier{"device", "a device",
                      [](const QByteArray& c) {
                          // The null device's numbers, made here: needs root.
                          return ::mknod(c.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                      }},
        CasNonFichier{"fifo", "a FIFO",
                      [](const QByteArray& c) { return ::mkfifo(c.constData(), 0600) == 0; }},
        CasNonFichier{"socket", "a socket",
                      [](const QByteArray& c) {
                          // Zeroed, so the path copied in below without its terminator is still
                          // followed by a zero byte.
                          sockaddr_un adresse{};
                          adresse.sun_family = AF_UNIX;
                          // sun_path is a short fixed array. The >= keeps one byte free for the
                          // terminator, and a temporary folder with too long a path skips the
                          // case.
                          if (c.size() >= static_cast<qsizetype>(sizeof adresse.sun_path))
                              return false;
                          std::memcpy(adresse.sun_path, c.constData(), c.size());
                          const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                          // bind() is what creates the socket's entry in the file system, and the
                          // entry stays after the descriptor is closed. Had socket() failed,
                          // bind() on -1 fails too and the case is skipped.
                          const bool lie =
                              ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
                          ::close(s);
                          return lie;
                      }},
        CasNonFichier{"folder", "a folder",
                      [](const QByteArray& c) { return ::mkdir(c.constData(), 0700) == 0; }}),
    [](const testing::TestParamInfo<CasNonFichier>& info) { return std::string(info.param.nom); });

// Tries two locks that cannot be taken: a folder under the lock's name, then a lock file held by
// another QLockFile. Reads go on working, both saves fail, the old values stay on disk and one
// line is printed for the two failures.
TEST(Registre, ALockNeverFreedCostsTheWritesNotTheGame) {
    for (const bool dossierVerrou : {true, false}) {
        SCOPED_TRACE(dossierVerrou ? "a folder left as the lock" : "a lock held by a writer");
        ReglagesTemporaires reglages{{"Langue", 1}};
        // Declared for both rounds but locked in the second alone. Its destructor frees the lock
        // at the end of the round.
        QLockFile autre(reglages.Chemin() + QStringLiteral(".lock"));
        // The ASSERT macros are built to stand in an if and else without braces, so the else pairs
        // with this if.
        if (dossierVerrou)
            ASSERT_TRUE(QDir().mkpath(reglages.Chemin() + QStringLiteral(".lock")));
        else
            ASSERT_TRUE(autre.tryLock(0));

        Registre registre = reglages.Registre();
        testing::internal::CaptureStderr();
        EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
        registre.EcrireEntier(QStringLiteral("Langue"), 2);
        EXPECT_FALSE(registre.Enregistrer());
        registre.EcrireBooleen(QStringLiteral("Facile"), true);
        EXPECT_FALSE(registre.Enregistrer());
        const std::string erreurs = testing::internal::GetCapturedStderr();

        // The file keeps the 1 it started with; the 2 was set in the store but never reached the
        // disk.
        EXPECT_EQ(reglages.Lire("Langue"), QStringLiteral("1"));
        EXPECT_EQ(reglages.Lire("Facile"), QString());
        EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
        EXPECT_NE(erreurs.find("locked"), std::string::npos) << erreurs;
    }
}

// ---- Lines the store does not own ---------------------------------------------

QByteArray LireOctets(const QString& chemin) {
    QFile fichier(chemin);
    // A file that cannot be opened gives an empty array, the same as an empty file. Callers that
    // must tell the two apart need another check.
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Replaces the whole file, making its folder first. A failed ASSERT in here marks the test as
// failed but returns only from this helper, so the caller carries on. The file is closed when the
// function ends.
void EcrireOctets(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

// Other content of the file, put both before and after the game's lines.
struct CasLignes {
    const char* nom;
    // Has to end with an end of line and leave the [General] section open, since the game's lines
    // follow directly. That is why the case that opens [Autre] closes with [General].
    QByteArray lignes;
};
void PrintTo(const CasLignes& c, std::ostream* os) { *os << c.nom; }

// GoogleTest builds a new fixture for each test, so every case starts with its own temporary
// settings.
class LignesEtrangeres : public testing::TestWithParam<CasLignes> {
protected:
    // The game's five values among the case's lines, with `niveau` and
    // `facile` as given.
    QByteArray Fichier(const char* niveau, const char* facile) const {
        const QByteArray jeu = QByteArray("Langue=2\nNiveau_v1-1=") + niveau +
                               "\nFacile=" + facile + "\nRapide=0\nSon=1\n";
        // The case's lines appear twice. With "note" lines, for instance, the result is the
        // header, the notes, the five game values, then the notes again, so a fault in handling
        // them shows on either side.
        return "[General]\n" + GetParam().lignes + jeu + GetParam().lignes;
    }
    ReglagesTemporaires reglages;
};

TEST_P(LignesEtrangeres, TheGameValuesAreReadWhateverStandsAroundThem) {
    EcrireOctets(reglages.Chemin(), Fichier("17", "1"));
    const Registre registre = reglages.Registre();
    // Every default here differs from the stored value, 1 against 2 or false against 1, so a value
    // that was not found cannot pass as read.
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Langue"), 1), 2);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 17);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), false));
    EXPECT_FALSE(registre.LireBooleen(QStringLiteral("Rapide"), true));
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Son"), false));
}

TEST_P(LignesEtrangeres, ASaveRewritesTheGameValuesOnlyAndKeepsEveryOtherByte) {
    EcrireOctets(reglages.Chemin(), Fichier("17", "1"));
    // Opens a new store each time, as a new run of the game would, and writes all five values,
    // including those that do not change.
    auto enregistrer = [&](int32_t niveau, bool facile) {
        Registre registre = reglages.Registre();
        registre.EcrireEntier(QStringLiteral("Langue"), 2);
        registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), niveau);
        registre.EcrireBooleen(QStringLiteral("Facile"), facile);
        registre.EcrireBooleen(QStringLiteral("Rapide"), false);
        registre.EcrireBooleen(QStringLiteral("Son"), true);
        ASSERT_TRUE(registre.Enregistrer());
    };
    enregistrer(17, true); // changes nothing
    EXPECT_EQ(LireOctets(reglages.Chemin()), Fichier("17", "1"));
    // Only the level and Facile differ from the first file, so comparing with Fichier("18", "0")
    // checks every other byte at once.
    enregistrer(18, false);
    EXPECT_EQ(LireOctets(reglages.Chemin()), Fichier("18", "0"));
}

// These are lines on which INI readers tend to differ: an unclosed quote, a backslash before the
// line end, text after a semicolon, and game names repeated in another section. In the last case
// \xCA starts a two-byte UTF-8 character that the "=" cuts short, so that key is not Rapide and
// must be left alone.
INSTANTIATE_TEST_SUITE_P(
    Registre, LignesEtrangeres,
    testing::Values(
        CasLignes{"StrayQuote", "Titre=\"ouvert\n"}, CasLignes{"QuoteInAKey", "\"cle=1\n"},
        CasLignes{"TrailingBackslash", "Chemin=C:\\Jeux\\\n"},
        CasLignes{"Comments", "; note\n# autre note\n"},
        CasLignes{"LineWithoutEquals", "juste du texte\n"},
        CasLignes{"TextAfterSemicolon", "Autre=1 ; pourquoi\n"},
        CasLignes{"QuotedValue", "Autre=\"a;b\"\n"}, CasLignes{"KeyWithASpace", "my key=1\n"},
        CasLignes{"SpacesAndBlankLines", "  Autre  =  3  \n\n\t\n"},
        CasLignes{"GameNamesInAnotherSection", "[Autre]\nNiveau_v1-1=30\nFacile=0\n[General]\n"},
        CasLignes{"CarriageReturns", "Autre=1\r\nEncore=2\r\n"},
        CasLignes{"GameNameAndACutCharacter", "Rapide\xCA=1\n"}),
    [](const testing::TestParamInfo<CasLignes>& info) { return std::string(info.param.nom); });

TEST(Registre, MissingValuesGoUnderTheGeneralHeaderWhereQSettingsReadsThem) {
    // Three starts: an empty file, one without a General section whose last line has no end, and
    // one with a byte order mark and the header in lower case. The mark is a separate literal
    // because the C of Chemin is a hexadecimal digit and would be taken into the \xBF escape.
    for (const QByteArray& avant : {QByteArray(), QByteArray("; les miens\n[Autre]\ncle=1"),
                                    QByteArray("\xEF\xBB\xBF"
                                               "Chemin=C:\\Jeux\\\n[general]\nTitre=\"ouvert\n")}) {
        SCOPED_TRACE(avant.toStdString());
        ReglagesTemporaires reglages;
        EcrireOctets(reglages.Chemin(), avant);
        Registre registre = reglages.Registre();
        registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 23);
        registre.EcrireBooleen(QStringLiteral("Facile"), true);
        ASSERT_TRUE(registre.Enregistrer());
        EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("23"));
        EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
        EXPECT_EQ(Registre(reglages.Chemin()).LireEntier(QStringLiteral("Niveau_v1-1"), 1), 23);
        // Every line that was there is still there, in its order.
        QByteArray reste = LireOctets(reglages.Chemin());
        // Takes out what the save may have added. The match is case-sensitive, so the [general] of
        // the third file stays and is compared with the rest.
        for (const char* ligne : {"[General]\n", "Niveau_v1-1=23\n", "Facile=1\n"})
            reste.replace(ligne, "");
        // Trimmed on both sides because an end of line may have been added after the last line,
        // such as "cle=1" in the second file.
        EXPECT_EQ(reste.trimmed(), avant.trimmed());
    }
}

TEST(Registre, AValueAddedAfterALastLineWithNoEndOfLineStandsOnItsOwnLine) {
    // The last lines end in a plain value, in a value after CRLF lines, and in a semicolon.
    for (const QByteArray& avant :
         {QByteArray("[General]\nLangue=1"), QByteArray("[General]\r\nFacile=0\r\nLangue=2"),
          QByteArray("[General]\nLangue=1;")}) {
        SCOPED_TRACE(avant.toStdString());
        ReglagesTemporaires reglages;
        EcrireOctets(reglages.Chemin(), avant);
        Registre registre = reglages.Registre();
        // Taken before the save and compared afterwards. Were the new key glued to the last line,
        // giving "Langue=1Niveau_v1-1=23", both Langue and the new value would read wrongly.
        const int32_t langue = registre.LireEntier(QStringLiteral("Langue"), 0);
        registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 23);
        ASSERT_TRUE(registre.Enregistrer());
        const Registre relu(reglages.Chemin());
        EXPECT_EQ(relu.LireEntier(QStringLiteral("Langue"), 0), langue);
        EXPECT_EQ(relu.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 23);
        EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("23"));
    }
}

// With CRLF, "Facile=" followed by \r\n must take its 1 before the \r. Put after it, the digit
// would fall outside the value. Rapide is checked as well, to show that the next line was not
// joined on. The three files cover CRLF, a lone CR and a lone LF.
TEST(Registre, AnEmptyValueIsWrittenBeforeTheEndOfItsLine) {
    for (const QByteArray& avant : {QByteArray("[General]\r\nFacile=\r\nRapide=1\r\n"),
                                    QByteArray("[General]\rFacile= \rRapide=1\r"),
                                    QByteArray("[General]\nFacile=\nRapide=1\n")}) {
        SCOPED_TRACE(avant.toStdString());
        ReglagesTemporaires reglages;
        EcrireOctets(reglages.Chemin(), avant);
        Registre registre = reglages.Registre();
        registre.EcrireBooleen(QStringLiteral("Facile"), true);
        ASSERT_TRUE(registre.Enregistrer());
        const Registre relu(reglages.Chemin());
        EXPECT_TRUE(relu.LireBooleen(QStringLiteral("Facile"), false));
        EXPECT_TRUE(relu.LireBooleen(QStringLiteral("Rapide"), false));
        EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
    }
}

// A "[" behind a form feed or a vertical tab opens no section for QSettings:
// the lines after it stay in the section before, another program's keys.
TEST(Registre, AHeaderBehindAFormFeedOrVerticalTabIsNoSection) {
    for (const char espace : {'\f', '\v'}) {
        // Cast to int so that the trace shows 12 or 11 instead of an invisible character.
        SCOPED_TRACE(static_cast<int>(espace));
        ReglagesTemporaires reglages;
        EcrireOctets(reglages.Chemin(),
                     QByteArray("[al]\nFacile=0\n") + espace + "[General]\nFacile=0\n");
        Registre registre = reglages.Registre();
        EXPECT_FALSE(registre.LireBooleen(QStringLiteral("Facile"), false));
        registre.EcrireBooleen(QStringLiteral("Facile"), true);
        ASSERT_TRUE(registre.Enregistrer());
        EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
        // Taking the second bracket for a header would make the save rewrite the Facile below it,
        // which belongs to [al]. The General value has to be a new line instead, and al/Facile
        // keeps its 0.
        EXPECT_EQ(reglages.Lire("al/Facile"), QStringLiteral("0"));
    }
}

// Every key of a file as QSettings reads it (in UTF-8), from a copy under a
// new name: QSettings keeps what it read of a path.
std::map<std::string, std::string> ClesLues(const QString& chemin) {
    // Counts across all calls, so no two copies in this process share a name, even when the same
    // path is read twice as in the test below.
    static int lectures = 0;
    const QString copie = chemin + QStringLiteral(".lu-%1").arg(++lectures);
    QFile::copy(chemin, copie);
    std::map<std::string, std::string> cles;
    {
        // The block ends the life of this object before the copy is removed.
        const QSettings lu(copie, QSettings::IniFormat);
        // Keys of the General section come without a prefix and those of others as "Autre/x", so a
        // plain "Facile" in the map is the game's own.
        for (const QString& cle : lu.allKeys())
            cles[cle.toStdString()] = lu.value(cle).toString().toStdString();
    }
    QFile::remove(copie);
    return cles;
}

// UTF-8 byte order marks where QSettings reads them: past the file's own for
// a section, in front of the first key, and one dropped from the start of
// any key or value.
struct CasBom {
    const char* nom;
    // The whole content of the file before the store opens it.
    QByteArray avant;
};
void PrintTo(const CasBom& c, std::ostream* os) { *os << c.nom; }

class MarqueDOrdre : public testing::TestWithParam<CasBom> {};

// QSettings serves as the reference: the expected reads come from its view of the file, not from
// the table. After the save its view must be the same map with two entries changed, which also
// reveals a key lost, renamed or added.
TEST_P(MarqueDOrdre, IsReadAsQSettingsReadsItAndASaveKeepsEveryOtherKey) {
    const QByteArray bom = "\xEF\xBB\xBF";
    ReglagesTemporaires reglages;
    EcrireOctets(reglages.Chemin(), GetParam().avant);
    std::map<std::string, std::string> cles = ClesLues(reglages.Chemin());
    Registre registre = reglages.Registre();
    for (const std::string nom : {"Facile", "Niveau_v1-1"}) {
        // Read as the game reads a stored value, from QSettings' own text.
        std::optional<int64_t> attendu;
        // A key QSettings does not list leaves this empty, and so does text that is not a number
        // in range. Either way the store must give the default, -1.
        if (const auto lue = cles.find(nom); lue != cles.end())
            attendu = LireEntier(lue->second, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max());
        EXPECT_EQ(registre.LireEntier(QString::fromLatin1(nom.c_str()), -1), attendu.value_or(-1))
            << nom;
    }
    // Facile is written as a number here. 7 is not in any of the files, so finding it proves that
    // this save put it where it is read.
    registre.EcrireEntier(QStringLiteral("Facile"), 7);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 23);
    ASSERT_TRUE(registre.Enregistrer());
    cles["Facile"] = "7";
    cles["Niveau_v1-1"] = "23";
    EXPECT_EQ(ClesLues(reglages.Chemin()), cles);
    const Registre relu = reglages.Registre();
    EXPECT_EQ(relu.LireEntier(QStringLiteral("Facile"), -1), 7);
    EXPECT_EQ(relu.LireEntier(QStringLiteral("Niveau_v1-1"), -1), 23);
    // The save must neither drop a mark at the start of the file nor add one.
    EXPECT_EQ(LireOctets(reglages.Chemin()).startsWith(bom), GetParam().avant.startsWith(bom));
}

// A macro and not a constant, so that it joins the neighbouring literals at compile time. As a
// literal of its own it also ends the \xBF escape before a following F, as in Facile, which is a
// hexadecimal digit.
#define BOM "\xEF\xBB\xBF"
// Where a game key appears twice, as in BeforeAGameKeyReadLast with a 0 and then a marked 1, the
// save must change the one that QSettings takes, or the new value would not be read back.
INSTANTIATE_TEST_SUITE_P(
    Registre, MarqueDOrdre,
    testing::Values(CasBom{"TwoAtTheStart", BOM BOM "le==1\n"},
                    CasBom{"AtTheStartBeforeSpaces", BOM "  le=1\n"},
                    CasBom{"AtTheStartBeforeAFormFeed", BOM "\fle=1\n"},
                    CasBom{"AtTheStartBeforeASpacedGameName", BOM " Facile=1\n"},
                    CasBom{"BeforeAGameKeyReadLast", "[General]\nFacile=0\n" BOM "Facile=1\n"},
                    CasBom{"BeforeTheOnlyLineOfAGameKey", "[General]\n" BOM "Niveau_v1-1=5\n"},
                    CasBom{"BeforeAGameValue", "[General]\nNiveau_v1-1=" BOM "5\n"},
                    CasBom{"TwoBeforeAGameValue", "[General]\nNiveau_v1-1=" BOM BOM "5\n"},
                    CasBom{"TwoBeforeAGameName", "[General]\n" BOM BOM "Facile=1\n"},
                    CasBom{"BeforeAHeaderInTheMiddle",
                           "[Autre]\nx=1\n" BOM "[General]\nFacile=1\n"},
                    CasBom{"TwoAtTheStartOfAHeader", BOM BOM "[Autre]\nFacile=1\n"},
                    CasBom{"AtTheStartOfAHeaderAfterSpaces", BOM " [Autre]\nFacile=1\n"}),
    [](const testing::TestParamInfo<CasBom>& info) { return std::string(info.param.nom); });
#undef BOM

TEST(Registre, AnEmptyLockLeftByAKilledWriterIsStale) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}};
    // QLockFile writes its owner's process id into the lock file. A file of zero bytes names no
    // owner, so nobody can be asked whether it is still held.
    EcrireOctets(reglages.Chemin() + QStringLiteral(".lock"), QByteArray());
    Registre registre = reglages.Registre();
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 5);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(registre.Enregistrer());
    // The stale lock is taken over silently: a warning would fail the test even though the save
    // succeeds.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("5"));
}

// A folder whose name is not UTF-8 (Latin-1, as older systems name homes):
// the store reads, writes and locks the file in it by the bytes of its path,
// where Qt's text would lead to another folder, made beside it.
TEST(Registre, AFolderNotNamedInUtf8IsReadWrittenAndLockedByItsBytes) {
    QTemporaryDir base;
    // Built as bytes. \xe9 alone is not valid UTF-8, so a QString made from this path could not be
    // turned back into the same name.
    const std::string dossier = QFile::encodeName(base.path()).toStdString() + "/jos\xe9";
    ASSERT_EQ(::mkdir(dossier.c_str(), 0700), 0);
    const std::filesystem::path chemin = dossier + "/Kwintel.conf";
    // The temporary stream is destroyed at the end of the statement, which flushes the file before
    // the store reads it.
    std::ofstream(chemin) << "[General]\nNiveau_v1-1=9\n";
    const auto contenu = [&] {
        std::ifstream flux(chemin);
        return std::string(std::istreambuf_iterator<char>(flux), {});
    };
    // Lists names as raw bytes, where QDir would go through text. The order is not specified,
    // which does not matter for the one-element lists expected below.
    const auto noms = [](const std::string& ou) {
        std::vector<std::string> liste;
        for (const auto& entree : std::filesystem::directory_iterator(ou))
            liste.push_back(entree.path().filename().native());
        return liste;
    };

    Registre registre(chemin);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 9);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 10);
    ASSERT_TRUE(registre.Enregistrer());
    EXPECT_EQ(contenu(), "[General]\nNiveau_v1-1=10\n");
    // A path that had gone through Qt's text would have left a second folder here, beside the real
    // one.
    EXPECT_EQ(noms(QFile::encodeName(base.path()).toStdString()),
              std::vector<std::string>{"jos\xe9"});
    // The lock and any temporary file of the save must be gone as well.
    EXPECT_EQ(noms(dossier), std::vector<std::string>{"Kwintel.conf"});

    // Another game holds the writers' lock there: this one waits, then says so.
    const int descripteur = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(descripteur, 0);
    // QLockFile takes a QString, which cannot carry the \xe9. The folder is reached through its
    // open descriptor instead: with descriptor 5 the path is /proc/self/fd/5/Kwintel.conf.lock,
    // plain ASCII that leads to the same file.
    QLockFile autre(QStringLiteral("/proc/self/fd/%1/Kwintel.conf.lock").arg(descripteur));
    ASSERT_TRUE(autre.tryLock(0));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 11);
    testing::internal::CaptureStderr();
    const bool enregistre = registre.Enregistrer();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    // Freed before the descriptor is closed, because the lock file's path goes through that
    // descriptor and could no longer be removed afterwards.
    autre.unlock();
    ::close(descripteur);
    EXPECT_FALSE(enregistre);
    EXPECT_EQ(contenu(), "[General]\nNiveau_v1-1=10\n");
    EXPECT_NE(erreurs.find("locked"), std::string::npos) << erreurs;
    // Compared as bytes, so the message has to name the folder as it is on disk.
    EXPECT_NE(erreurs.find(chemin.native()), std::string::npos) << erreurs;
}

// What a save must leave as it finds it in the settings file's place, saying
// why in one line on stderr: a file its owner made read-only (in a folder
// the game may write, where renaming over it would succeed; run as root too,
// which the mode does not stop), a loop of links, which leads to no file.
struct CasIntouchable {
    const char* nom;
    const char* raison; // as the line on stderr names it
    CauseEchec cause;
    // 4 for the read-only file, which can still be read, and 1, the default asked for, where the
    // links lead to no file.
    int32_t niveauLu; // what the store reads there
    std::function<bool(const QByteArray& chemin)> preparer;
};
void PrintTo(const CasIntouchable& c, std::ostream* os) { *os << c.nom; }

// What lies at a path, for telling whether it changed: its kind, inode,
// mode, time of change, and its bytes or where it links to.
struct Releve {
    struct stat infos {};
    QByteArray contenu;
    // The inode changes when another file is renamed over this one, and the time of change moves
    // on a write or a chmod even if the bytes end up the same. The access time is left out because
    // reading alone may alter it.
    bool operator==(const Releve& autre) const {
        return infos.st_ino == autre.infos.st_ino && infos.st_mode == autre.infos.st_mode &&
               infos.st_ctim.tv_sec == autre.infos.st_ctim.tv_sec &&
               infos.st_ctim.tv_nsec == autre.infos.st_ctim.tv_nsec && contenu == autre.contenu;
    }
};
Releve Relever(const QByteArray& chemin) {
    Releve releve;
    // Nothing at the path gives a record of zeros with no content, so two absences compare as
    // equal.
    if (::lstat(chemin.constData(), &releve.infos) != 0) return releve;
    if (S_ISLNK(releve.infos.st_mode)) {
        char cible[4096];
        const ssize_t n = ::readlink(chemin.constData(), cible, sizeof cible);
        // readlink does not terminate the text, so its length comes from the return value; -1 for
        // a failure becomes an empty content.
        releve.contenu = QByteArray(cible, n > 0 ? n : 0);
    } else {
        releve.contenu = LireOctets(QFile::decodeName(chemin));
    }
    return releve;
}

class Intouchable : public testing::TestWithParam<CasIntouchable> {};

TEST_P(Intouchable, TheSaveFailsSayingWhyAndLeavesItAsItIs) {
    const CasIntouchable& cas = GetParam();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Kwintel.conf"));
    ASSERT_TRUE(cas.preparer(QFile::encodeName(chemin)));
    const Releve avant = Relever(QFile::encodeName(chemin));
    // QDir::System is needed for links that lead nowhere, which QDir otherwise leaves out, and
    // Hidden for names starting with a dot. A new QDir on each call avoids a listing remembered
    // from before.
    const auto noms = [&] {
        return QDir(dossier.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList nomsAvant = noms();

    testing::internal::CaptureStderr();
    Registre registre(chemin);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), cas.niveauLu);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    EXPECT_FALSE(registre.Enregistrer());
    // The second attempt must fail like the first and add no second line.
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(registre.DerniereEcritureReussie());
    EXPECT_EQ(registre.DerniereCauseEchec(), cas.cause);
    EXPECT_TRUE(Relever(QFile::encodeName(chemin)) == avant) << "changed or replaced";
    EXPECT_EQ(noms(), nomsAvant) << "a lock or a temporary file was left";
    // Said once, naming the file and why.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(chemin.toStdString()), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find(cas.raison), std::string::npos) << erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Registre, Intouchable,
    testing::Values(CasIntouchable{"ReadOnlyFile", "read-only", CauseEchec::Ecriture, 4,
                                   [](const QByteArray& c) {
                                       EcrireOctets(QFile::decodeName(c),
                                                    "[General]\nNiveau_v1-1=4\n");
                                       // The mode is set after the content is written, since an
                                       // ordinary user could not open the file for writing once it
                                       // is 0444.
                                       return ::chmod(c.constData(), 0444) == 0;
                                   }},
                    CasIntouchable{"LinkToItself", "loop of symbolic links",
                                   CauseEchec::BoucleDeLiens, 1,
                                   [](const QByteArray& c) {
                                       // A relative target is resolved from the link's own folder,
                                       // so this link leads to itself.
                                       return ::symlink("Kwintel.conf", c.constData()) == 0;
                                   }},
                    CasIntouchable{"TwoLinksToEachOther", "loop of symbolic links",
                                   CauseEchec::BoucleDeLiens, 1,
                                   [](const QByteArray& c) {
                                       // The settings path leads to the .autre name and that one
                                       // leads back, so the loop only shows after two steps.
                                       const QByteArray autre = c + ".autre";
                                       return ::symlink(autre.constData(), c.constData()) == 0 &&
                                              ::symlink(c.constData(), autre.constData()) == 0;
                                   }}),
    [](const testing::TestParamInfo<CasIntouchable>& info) { return std::string(info.param.nom); });

// Run as root with a player's HOME: whatever the player put in the settings'
// place, root's own files stay as they are.
struct CasRacine {
    const char* nom;
    // Lays out `config` (the player's Kwintel folder's parent) around the
    // root-only folder `secret`, which holds Kwintel.conf.
    std::function<bool(const QString& config, const QString& secret)> preparer;
};
void PrintTo(const CasRacine& c, std::ostream* os) { *os << c.nom; }

class EnRoot : public testing::TestWithParam<CasRacine> {};

TEST_P(EnRoot, NeverWritesThroughALinkOrWhereAnotherUserCanRedirect) {
    // Without root's rights the chown below would fail and the ownership cases would prove
    // nothing.
    if (::geteuid() != 0) GTEST_SKIP() << "a run as root";
    QTemporaryDir dossier;
    const QString secret = dossier.filePath(QStringLiteral("secret"));
    const QString config = dossier.filePath(QStringLiteral("joueur/.config"));
    ASSERT_TRUE(QDir().mkpath(secret) && QDir().mkpath(config));
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0700), 0);
    const QString fichierSecret = secret + QStringLiteral("/Kwintel.conf");
    // The extra key racine shows whether the whole file was kept, not just the level.
    const QByteArray contenu = "[General]\nNiveau_v1-1=2\nracine=seule\n";
    EcrireOctets(fichierSecret, contenu);
    ASSERT_EQ(::chmod(QFile::encodeName(fichierSecret).constData(), 0600), 0);
    ASSERT_TRUE(GetParam().preparer(config, secret));
    const QString chemin = config + QStringLiteral("/Kwintel/Kwintel.conf");
    // Read through whatever the case laid out: for the two linked cases this is the content of
    // root's file, for the third the player's "Niveau_v1-1=3".
    const QByteArray avant = LireOctets(chemin);

    testing::internal::CaptureStderr();
    Registre registre(chemin);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();

    EXPECT_EQ(LireOctets(fichierSecret), contenu);
    EXPECT_EQ(LireOctets(chemin), avant);
    struct stat infos {};
    ASSERT_EQ(::stat(QFile::encodeName(fichierSecret).constData(), &infos), 0);
    // 07777 drops the file kind and keeps the permission bits, so a save that widened or reset the
    // mode is caught too.
    EXPECT_EQ(infos.st_mode & 07777, 0600u);
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(chemin.toStdString()), std::string::npos) << erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Registre, EnRoot,
    testing::Values(CasRacine{"FileLinkedToRootsFile",
                              [](const QString& config, const QString& secret) {
                                  return QDir().mkpath(config + QStringLiteral("/Kwintel")) &&
                                         QFile::link(secret + QStringLiteral("/Kwintel.conf"),
                                                     config +
                                                         QStringLiteral("/Kwintel/Kwintel.conf"));
                              }},
                    CasRacine{"FolderLinkedToRootsFolder",
                              [](const QString& config, const QString& secret) {
                                  // The settings file itself is no link here; the link is one
                                  // level up, in the folder, and must be noticed as well.
                                  return QFile::link(secret, config + QStringLiteral("/Kwintel"));
                              }},
                    CasRacine{"FolderOfAnotherUser",
                              [](const QString& config, const QString&) {
                                  const QString kwintel = config + QStringLiteral("/Kwintel");
                                  if (!QDir().mkpath(kwintel)) return false;
                                  QFile fichier(kwintel + QStringLiteral("/Kwintel.conf"));
                                  if (!fichier.open(QIODevice::WriteOnly)) return false;
                                  fichier.write("Niveau_v1-1=3\n");
                                  fichier.close();
                                  // Only the parent folder changes owner; the Kwintel folder and
                                  // its file stay root's. That is enough to refuse, since the
                                  // owner of a folder can rename what is in it and put a link
                                  // there instead.
                                  return ::chown(QFile::encodeName(config).constData(), 4242,
                                                 4242) == 0;
                              }}),
    [](const testing::TestParamInfo<CasRacine>& info) { return std::string(info.param.nom); });

} // namespace
} // namespace kwintel::test
