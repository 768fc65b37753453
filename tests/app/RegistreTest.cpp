// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aides.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace kwintel::test {
namespace {

TEST(Registre, MissingValueGivesTheDefaultAndReadingWritesNothing) {
    ReglagesTemporaires reglages{{"Langue", 2}};
    const Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), true));
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QString());
    EXPECT_EQ(reglages.Lire("Facile"), QString());
}

struct CasValeur {
    QVariant stockee;
    bool lue;       // read as it is, or replaced by the default
    int32_t valeur; // what the read gives
};
void PrintTo(const CasValeur& c, std::ostream* os) { *os << c.stockee.toString().toStdString(); }

class ValeurStockee : public testing::TestWithParam<CasValeur> {};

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
    QFile bouchon(dossier.filePath(QStringLiteral("Kwintel")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    Registre registre(dossier.filePath(QStringLiteral("Kwintel/Kwintel.conf")));

    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_FALSE(registre.LireBooleen(QStringLiteral("Rapide"), false));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(registre.Enregistrer());
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(registre.DerniereEcritureReussie());
    // Said once, naming the file.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_NE(erreurs.find(registre.Chemin().toStdString()), std::string::npos) << erreurs;
}

TEST(Registre, ACorruptFileGivesDefaultsAndIsReplacedWhole) {
    ReglagesTemporaires reglages;
    QDir().mkpath(QFileInfo(reglages.Chemin()).path());
    QFile fichier(reglages.Chemin());
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(
        QByteArray("\xff\xfe[Gen\x00\x01=\n=\n[[[\nNiveau_v1-1=@Variant(\x00\x00\x00\x7f\n", 40));
    fichier.close();

    Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 12);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 12);
    ASSERT_TRUE(registre.Enregistrer());
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("12"));
}

// Something other than a regular file where the settings file should be,
// reached through a link as players do it to keep a game from saving.
struct CasNonFichier {
    const char* nom;
    const char* genre; // as the message on stderr names it
    std::function<bool(const QByteArray& chemin)> creer;
};
void PrintTo(const CasNonFichier& c, std::ostream* os) { *os << c.nom; }

mode_t Genre(const QByteArray& chemin, bool suivre) {
    struct stat infos {};
    if ((suivre ? ::stat : ::lstat)(chemin.constData(), &infos) != 0) return 0;
    return infos.st_mode & S_IFMT;
}

class NonFichier : public testing::TestWithParam<CasNonFichier> {};

TEST_P(NonFichier, IsLeftUntouchedAndTheGameRunsOnDefaults) {
    const CasNonFichier& cas = GetParam();
    QTemporaryDir dossier;
    const QByteArray cible = QFile::encodeName(dossier.filePath(QStringLiteral("cible")));
    if (!cas.creer(cible)) GTEST_SKIP() << cas.nom << " cannot be made here";
    const mode_t genre = Genre(cible, false);
    const QString chemin = dossier.filePath(QStringLiteral("Kwintel.conf"));
    ASSERT_EQ(::symlink(cible.constData(), QFile::encodeName(chemin).constData()), 0);

    testing::internal::CaptureStderr();
    Registre registre(chemin);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Langue"), 2), 2);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), true));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    EXPECT_FALSE(registre.Enregistrer());
    const std::string erreurs = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(registre.DerniereEcritureReussie());
    EXPECT_EQ(Genre(cible, false), genre);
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
                          sockaddr_un adresse{};
                          adresse.sun_family = AF_UNIX;
                          if (c.size() >= static_cast<qsizetype>(sizeof adresse.sun_path))
                              return false;
                          std::memcpy(adresse.sun_path, c.constData(), c.size());
                          const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                          const bool lie =
                              ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
                          ::close(s);
                          return lie;
                      }},
        CasNonFichier{"folder", "a folder",
                      [](const QByteArray& c) { return ::mkdir(c.constData(), 0700) == 0; }}),
    [](const testing::TestParamInfo<CasNonFichier>& info) { return std::string(info.param.nom); });

TEST(Registre, ALockNeverFreedCostsTheWritesNotTheGame) {
    for (const bool dossierVerrou : {true, false}) {
        SCOPED_TRACE(dossierVerrou ? "a folder left as the lock" : "a lock held by a writer");
        ReglagesTemporaires reglages{{"Langue", 1}};
        QLockFile autre(reglages.Chemin() + QStringLiteral(".lock"));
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

        EXPECT_EQ(reglages.Lire("Langue"), QStringLiteral("1"));
        EXPECT_EQ(reglages.Lire("Facile"), QString());
        EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
        EXPECT_NE(erreurs.find("locked"), std::string::npos) << erreurs;
    }
}

} // namespace
} // namespace kwintel::test
