// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-sim render: a level's board after its first fill, as a PNG.
#include "RenduNiveau.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kwintel {
namespace {

// Runs the command in-process. `mots` is taken by value so that argv can point into writable
// strings that live until the call returns. The array holds neither a program name nor a closing
// null pointer, so the count alone bounds it. Error text is handed back only when the caller asks
// for it.
int Commande(std::vector<std::string> mots, std::string* erreurs = nullptr) {
    std::vector<char*> argv;
    for (std::string& mot : mots) argv.push_back(mot.data());
    std::ostringstream flux;
    const int statut = RendreNiveauCommande(static_cast<int>(argv.size()), argv.data(), flux);
    if (erreurs) *erreurs = flux.str();
    return statut;
}

TEST(RenduNiveau, EcritLePlateauALaTailleDeLEchelle) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string un = dossier.filePath("un.png").toStdString();
    const std::string deux = dossier.filePath("deux.png").toStdString();

    // No scale is given, and the size expected below is that of scale 1.
    ASSERT_EQ(Commande({"7", un, "--seed", "3"}), 0);
    ASSERT_EQ(Commande({"7", deux, "--seed", "3", "--scale", "2"}), 0);

    const QImage a(QString::fromStdString(un));
    const QImage b(QString::fromStdString(deux));
    EXPECT_EQ(a.size(), QSize(760, 520));
    EXPECT_EQ(b.size(), QSize(1520, 1040));
}

// Compares decoded pictures rather than file bytes. The run with seed 6 shows that the seed really
// changes the board, which two equal runs alone would not.
TEST(RenduNiveau, LaMemeGraineDonneLeMemePlateau) {
    QTemporaryDir dossier;
    const std::string a = dossier.filePath("a.png").toStdString();
    const std::string b = dossier.filePath("b.png").toStdString();
    const std::string c = dossier.filePath("c.png").toStdString();
    ASSERT_EQ(Commande({"2", a, "--seed", "5"}), 0);
    ASSERT_EQ(Commande({"2", b, "--seed", "5"}), 0);
    ASSERT_EQ(Commande({"2", c, "--seed", "6"}), 0);
    EXPECT_EQ(QImage(QString::fromStdString(a)), QImage(QString::fromStdString(b)));
    EXPECT_NE(QImage(QString::fromStdString(a)), QImage(QString::fromStdString(c)));
}

TEST(RenduNiveau, LeModeFacileAjouteDesFleches) {
    QTemporaryDir dossier;
    const std::string sans = dossier.filePath("sans.png").toStdString();
    const std::string avec = dossier.filePath("avec.png").toStdString();
    // The two commands differ only by the easy option.
    ASSERT_EQ(Commande({"1", sans}), 0);
    ASSERT_EQ(Commande({"1", avec, "--easy"}), 0);
    EXPECT_NE(QImage(QString::fromStdString(sans)), QImage(QString::fromStdString(avec)));
}

TEST(RenduNiveau, RefuseUneLigneDeCommandeIllisible) {
    QTemporaryDir dossier;
    const std::string f = dossier.filePath("x.png").toStdString();
    // In order: no arguments, no output file, a level too low, too high and not a number, then an
    // unsupported scale, a seed without its value and a negative seed.
    for (const auto& mots : std::vector<std::vector<std::string>>{{},
                                                                  {"1"},
                                                                  {"0", f},
                                                                  {"32", f},
                                                                  {"x", f},
                                                                  {"1", f, "--scale", "3"},
                                                                  {"1", f, "--seed"},
                                                                  {"1", f, "--seed", "-1"}}) {
        std::string erreurs;
        // Status 2 marks a command line that was refused, as distinct from 1 for a picture that
        // could not be written.
        EXPECT_EQ(Commande(mots, &erreurs), 2) << testing::PrintToString(mots);
        EXPECT_NE(erreurs.find("usage"), std::string::npos);
    }
    // An option nobody knows is named.
    std::string erreurs;
    EXPECT_EQ(Commande({"1", f, "--fast"}, &erreurs), 2);
    EXPECT_NE(erreurs.find("Unknown option '--fast'"), std::string::npos) << erreurs;
    // All the refused commands that name a file share this path, so one check at the end shows
    // that none of them wrote a picture.
    EXPECT_FALSE(QDir().exists(QString::fromStdString(f)));
}

TEST(RenduNiveau, SignaleUnFichierQuiNePeutEtreEcrit) {
    std::string erreurs;
    // The arguments are valid and only the folder is missing, so the failure comes from writing,
    // and the message must name the path.
    EXPECT_EQ(Commande({"1", "/nonexistent-dir/x.png"}, &erreurs), 1);
    EXPECT_NE(erreurs.find("/nonexistent-dir/x.png"), std::string::npos);
}

} // namespace
} // namespace kwintel
