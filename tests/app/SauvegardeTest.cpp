// SPDX-License-Identifier: GPL-3.0-or-later
// When and how the window saves: at each level start and at the end, each
// save one read of the file under the writers' lock and at most one write of
// it whole, other programs' keys kept, the owner of the file kept, a failure
// told, another window's progress left alone.
#include "Aides.h"

#include "HoteQt.h"
#include "Langue.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kwintel::test {
namespace {

// Counts, through the kernel, the reads and the replacements of one file: a
// read is a run of read() calls on one opening (the kernel merges them), a
// replacement a file renamed onto it (an atomic save) or a run of writes in
// place.
class Guetteur {
public:
    explicit Guetteur(const QString& chemin)
        : nom_(QFileInfo(chemin).fileName().toStdString()), fd_(::inotify_init1(IN_NONBLOCK)) {
        ::inotify_add_watch(fd_, QFile::encodeName(QFileInfo(chemin).path()).constData(),
                            IN_ACCESS | IN_MODIFY | IN_MOVED_TO);
    }
    ~Guetteur() { ::close(fd_); }

    void Relever() {
        alignas(inotify_event) char tampon[64 * 1024];
        for (;;) {
            const ssize_t lu = ::read(fd_, tampon, sizeof tampon);
            if (lu <= 0) return;
            for (ssize_t i = 0; i < lu;) {
                const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->len == 0 || nom_ != e->name) continue;
                if (e->mask & IN_ACCESS) ++lectures;
                if (e->mask & (IN_MOVED_TO | IN_MODIFY)) ++ecritures;
            }
        }
    }

    int lectures = 0;
    int ecritures = 0;

private:
    std::string nom_;
    int fd_;
};

TEST(Sauvegarde, ALargeFileIsReadOnceAndWrittenOncePerSaveKeepingOtherKeys) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 4}, {"Rapide", 1}};
    {
        // Other programs' keys, some megabytes of them.
        QSettings autres(reglages.Chemin(), QSettings::IniFormat);
        const QString remplissage(200, QLatin1Char('x'));
        for (int i = 0; i < 20000; ++i)
            autres.setValue(QStringLiteral("Autre%1/cle%2").arg(i % 50).arg(i), remplissage);
    }
    ASSERT_GT(QFileInfo(reglages.Chemin()).size(), 4'000'000);
    Guetteur guetteur(reglages.Chemin());
    {
        TForm1 fenetre(reglages.Registre());
        MontrerEtAttendreRepos(fenetre);
        guetteur.Relever();
        // At start, then again under the lock by the level start's save,
        // which writes the four values missing.
        EXPECT_EQ(guetteur.lectures, 2);
        EXPECT_EQ(guetteur.ecritures, 1);
        // Changed after the level start: the end writes it.
        Controle<QAction>(fenetre, "MnuJeuFacile")->trigger();
        fenetre.close();
    }
    guetteur.Relever();
    EXPECT_EQ(guetteur.lectures, 3);
    EXPECT_EQ(guetteur.ecritures, 2);

    QSettings relu(reglages.Chemin(), QSettings::IniFormat);
    EXPECT_EQ(relu.allKeys().size(), 20000 + 6); // theirs and the game's six
    EXPECT_EQ(relu.value(QStringLiteral("Autre7/cle12357")).toString().size(), 200);
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("4"));
    EXPECT_EQ(reglages.Lire("Rapide"), QStringLiteral("1"));
    EXPECT_FALSE(reglages.Lire("Langue").isEmpty());
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
    EXPECT_EQ(reglages.Lire("TaillePlateau"), QStringLiteral("100"));
}

TEST(Sauvegarde, TheLevelIsSavedWhenItStartsNotOnlyAtTheEnd) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 6}, {"Rapide", 1}};
    TForm1 fenetre(reglages.Registre());
    MontrerEtAttendreRepos(fenetre);
    fenetre.Partie().BtnTricheNiveauClick(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.Partie().MoulinageEnCours(); }, 20000));
    // Read by another process while the game still runs, as after a power cut.
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("9"));
}

TEST(Sauvegarde, ClosedBeforeTheFirstLevelLoadsKeepsTheStoredLevel) {
    // A session that ends the game as it starts: nothing was played yet.
    ReglagesTemporaires reglages{{"Niveau_v1-1", 12}};
    { TForm1 fenetre(reglages.Registre()); }
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("12"));
}

TEST(Sauvegarde, RunByRootTheFileKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another owner";
    ReglagesTemporaires reglages{{"Niveau_v1-1", 3}};
    const QByteArray chemin = QFile::encodeName(reglages.Chemin());
    ASSERT_EQ(::chown(chemin.constData(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(chemin.constData(), 0604), 0);

    Registre registre = reglages.Registre();
    registre.EcrireEntier(QStringLiteral("Niveau_v1-1"), 8);
    ASSERT_TRUE(registre.Enregistrer());

    struct stat infos {};
    ASSERT_EQ(::stat(chemin.constData(), &infos), 0);
    EXPECT_EQ(infos.st_uid, 4242u);
    EXPECT_EQ(infos.st_gid, 4343u);
    EXPECT_EQ(infos.st_mode & 07777, 0604u);
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("8"));
}

TEST(Sauvegarde, AnIdleWindowClosedLastKeepsTheOtherWindowsProgress) {
    ReglagesTemporaires reglages{{"Niveau_v1-1", 1}, {"Rapide", 1}};
    auto a = std::make_unique<TForm1>(reglages.Registre());
    auto b = std::make_unique<TForm1>(reglages.Registre());
    MontrerEtAttendreRepos(*a);
    MontrerEtAttendreRepos(*b);
    a->Partie().BtnTricheNiveauClick(3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a->Partie().Etat().Niveau == 3 && !a->Partie().MoulinageEnCours(); }, 20000));
    a->close();
    a.reset();
    ASSERT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("3"));
    // The idle window changed an option, and nothing else.
    Controle<QAction>(*b, "MnuJeuFacile")->trigger();
    b->close();
    b.reset();
    EXPECT_EQ(reglages.Lire("Niveau_v1-1"), QStringLiteral("3"));
    EXPECT_EQ(reglages.Lire("Facile"), QStringLiteral("1"));
}

// The message boxes the window has shown so far, closed as they come.
struct Messages {
    QStringList textes;
    QTimer guet;
    Messages() {
        QObject::connect(&guet, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* boite = qobject_cast<QMessageBox*>(w); boite && boite->isVisible()) {
                    textes << boite->text();
                    boite->done(QMessageBox::Ok);
                }
        });
        guet.start(10);
    }
};

// A window on the settings at `chemin`, whose saves fail: the failure is told
// once on stderr, naming the file, and once to the player, as `texte`.
void EchecDitUneFois(const QString& chemin, std::string_view texte) {
    Messages messages;
    testing::internal::CaptureStderr();
    {
        TForm1 fenetre{Registre(chemin)};
        MontrerEtAttendreRepos(fenetre);
        // Checked without leaving: stderr is still being captured.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.textes.isEmpty(); }, 5000));
        // Another level start, another failed save: nothing more is shown.
        fenetre.Partie().BtnTricheNiveauClick(2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fenetre.Partie().MoulinageEnCours(); }, 20000));
        QTest::qWait(100);
        fenetre.close();
    }
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.textes.join(u'\n').toStdString(), std::string(texte));
    // Qt's own warnings aside, the game's lines.
    int lignes = 0;
    for (std::size_t i = erreurs.find("kwintel: "); i != std::string::npos;
         i = erreurs.find("kwintel: ", i + 1))
        ++lignes;
    EXPECT_EQ(lignes, 1) << erreurs;
    EXPECT_NE(erreurs.find(chemin.toStdString()), std::string::npos) << erreurs;
}

const TextesJeu& TextesDuSysteme() { return TextesDuJeu(LangueParDefaut(QLocale::system())); }

TEST(Sauvegarde, AFailedSaveIsToldOnceOnStderrAndOnceToThePlayer) {
    // A folder that cannot be made, even by root: its parent is a file.
    QTemporaryDir dossier;
    QFile bouchon(dossier.filePath(QStringLiteral("Kwintel")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    EchecDitUneFois(dossier.filePath(QStringLiteral("Kwintel/Kwintel.conf")),
                    TextesDuSysteme().EchecSauvegarde);
}

// A file its owner made read-only is a save that fails like any other; a loop
// of links in the file's place is named as such to the player, for whom "full
// disk, or no right to write" would send them looking in the wrong place.
struct CasEchecNomme {
    const char* nom;
    std::function<bool(const QByteArray& chemin)> preparer;
    std::string_view TextesJeu::*texte;
};
void PrintTo(const CasEchecNomme& c, std::ostream* os) { *os << c.nom; }

class EchecNomme : public testing::TestWithParam<CasEchecNomme> {};

TEST_P(EchecNomme, IsToldOnceOnStderrAndOnceToThePlayer) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Kwintel.conf"));
    ASSERT_TRUE(GetParam().preparer(QFile::encodeName(chemin)));
    EchecDitUneFois(chemin, TextesDuSysteme().*GetParam().texte);
}

INSTANTIATE_TEST_SUITE_P(
    Sauvegarde, EchecNomme,
    testing::Values(CasEchecNomme{"ReadOnlyFile",
                                  [](const QByteArray& c) {
                                      QFile fichier(QFile::decodeName(c));
                                      if (!fichier.open(QIODevice::WriteOnly)) return false;
                                      fichier.write("[General]\nNiveau_v1-1=1\n");
                                      fichier.close();
                                      return ::chmod(c.constData(), 0444) == 0;
                                  },
                                  &TextesJeu::EchecSauvegarde},
                    CasEchecNomme{"LoopOfLinks",
                                  [](const QByteArray& c) {
                                      return ::symlink("Kwintel.conf", c.constData()) == 0;
                                  },
                                  &TextesJeu::EchecSauvegardeBoucle}),
    [](const testing::TestParamInfo<CasEchecNomme>& info) { return std::string(info.param.nom); });

} // namespace
} // namespace kwintel::test
