#include "Aides.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace kwintel::test {
namespace {

TEST(Registre, MissingValueGivesTheDefaultAndWritesItBack) {
    ReglagesTemporaires reglages;
    const Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_TRUE(registre.LireBooleen(QStringLiteral("Facile"), true));
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
}

struct CasValeur {
    QVariant stockee;
    bool lue;       // read as it is, or replaced by the default
    int32_t valeur; // what the read gives
};
void PrintTo(const CasValeur& c, std::ostream* os) {
    *os << c.stockee.toString().toStdString();
}

class ValeurStockee : public testing::TestWithParam<CasValeur> {};

TEST_P(ValeurStockee, IsReadOnlyWhenAPlain32BitDecimal) {
    const CasValeur& cas = GetParam();
    ReglagesTemporaires reglages{{"Langue", cas.stockee}};
    EXPECT_EQ(reglages.Registre().LireEntier(QStringLiteral("Langue"), 2), cas.valeur);
    // A value of another kind is replaced on disk by the default.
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
    const Registre registre = reglages.Registre();
    registre.EcrireBooleen(QStringLiteral("Rapide"), true);
    registre.EcrireBooleen(QStringLiteral("Facile"), false);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 17);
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
    const Registre registre(dossier.filePath(QStringLiteral("Kwintel/Kwintel.conf")));

    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    EXPECT_FALSE(registre.LireBooleen(QStringLiteral("Rapide"), false));
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 9);
    EXPECT_FALSE(registre.DerniereEcritureReussie());
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
}

TEST(Registre, ACorruptFileGivesDefaultsAndIsReplacedWhole) {
    ReglagesTemporaires reglages;
    QDir().mkpath(QFileInfo(reglages.Chemin()).path());
    QFile fichier(reglages.Chemin());
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(
        QByteArray("\xff\xfe[Gen\x00\x01=\n=\n[[[\nNiveau_v1-1=@Variant(\x00\x00\x00\x7f\n", 40));
    fichier.close();

    const Registre registre = reglages.Registre();
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 1);
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 12);
    EXPECT_EQ(registre.LireEntier(QStringLiteral("Niveau_v1-1"), 1), 12);
}

} // namespace
} // namespace kwintel::test
