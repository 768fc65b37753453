// SPDX-License-Identifier: GPL-3.0-or-later
// kwintel-captures: the screenshots of the window that need a board no short
// play reaches at will (a board with no swap left, the last cells of a
// level) or frames a few milliseconds apart (the gems falling). It runs the
// real window, as the game does, with its settings in a scratch folder, and
// writes what the window shows.
//
// Usage: kwintel-captures <folder> <en|fr> <suffix>, under a display (the
// window-screenshots script runs it on a virtual X server, at 1x and, with
// QT_SCALE_FACTOR=2, at 2x). Writes stuck-<lang><suffix>.png,
// reminder-<lang><suffix>.png, level-start-<lang><suffix>.png,
// levels-<lang><suffix>.png (the levels window with a few records),
// record-<lang><suffix>.png (the banner of a record beaten, with its stars),
// useful-swap-<lang><suffix>.png (Shift+F3's mark), cascade-<lang><suffix>.png
// (frames of one cascade: the sprays, the "+N", the cascade word) and
// falling<suffix>.png.
#include "AccesInterne.h"
#include "Aide.h"
#include "BoitePeinture.h"
#include "Effets.h"
#include "FenetreNiveaux.h"
#include "Langue.h"
#include "LigneEtat.h"
#include "Niveaux.h"
#include "PlateauCascade.h"
#include "Registre.h"
#include "SuiviPartie.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace kwintel;
using kwintel::test::Modifier;

namespace {

// Runs events until `condition` holds, for `limite` ms at most.
bool Attendre(const std::function<bool()>& condition, int limite = 30000) {
    QElapsedTimer montre;
    montre.start();
    while (!condition()) {
        if (montre.elapsed() > limite) return false;
        QEventLoop boucle;
        QTimer::singleShot(5, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return true;
}

void Pause(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// A settings file for the game about to start.
struct FichierReglages {
    QTemporaryDir dossier;
    QString chemin;
    // `autres`: more lines for the file, "name=value\n" each.
    FichierReglages(int32_t langue, int niveau, const QString& autres = {})
        : chemin(dossier.filePath("Kwintel/Kwintel.conf")) {
        QDir().mkpath(dossier.filePath("Kwintel"));
        QFile fichier(chemin);
        if (fichier.open(QIODevice::WriteOnly))
            fichier.write(QStringLiteral("[General]\nLangue=%1\nNiveau_v1-1=%2\nRapide=0\nSon=0\n")
                              .arg(langue)
                              .arg(niveau)
                              .toUtf8() +
                          autres.toUtf8());
    }
};

void Demarrer(TForm1& fenetre, bool avecBandeau = false) {
    fenetre.show();
    Attendre([&] {
        return fenetre.Partie().Etat().Niveau != 0 && !fenetre.Partie().MoulinageEnCours();
    });
    // Past the few seconds the level's goal shows, unless that is the scene.
    if (!avecBandeau) fenetre.findChild<QWidget*>(QStringLiteral("BandeauNiveau"))->hide();
}

bool Ecrire(const QImage& image, const QString& fichier) {
    if (!image.save(fichier)) {
        std::fprintf(stderr, "kwintel-captures: cannot write %s\n", qPrintable(fichier));
        return false;
    }
    return true;
}

// The window with `dialogue` over its middle, as the player sees them.
QImage AvecDialogue(TForm1& fenetre, QWidget& dialogue) {
    QImage image = fenetre.grab().toImage();
    const QImage boite = dialogue.grab().toImage();
    QPainter peintre(&image);
    const QSize taille = boite.deviceIndependentSize().toSize();
    peintre.fillRect(QRect(QPoint((fenetre.width() - taille.width()) / 2 - 1,
                                  (fenetre.height() - taille.height()) / 2 - 1),
                           taille + QSize(2, 2)),
                     QColor(60, 60, 60));
    peintre.drawImage(
        QPoint((fenetre.width() - taille.width()) / 2, (fenetre.height() - taille.height()) / 2),
        boite);
    return image;
}

// The message box on screen, if any.
QMessageBox* MessageVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) return m;
    return nullptr;
}

// The message box the game has just opened, once it has shown for a moment;
// null when none came.
QMessageBox* MessageAffiche() {
    QMessageBox* boite = nullptr;
    Attendre([&] { return (boite = MessageVisible()) != nullptr; });
    if (boite) Pause(300);
    return boite;
}

// A board of level 4's cells with no swap that makes a line: the colours go
// in a pattern of period three along the rows and of two down the columns,
// found by trial among a few such patterns.
bool Bloquer(Jeu& jeu) {
    for (int a = 1; a <= 4; ++a) {
        for (int b = 1; b <= 4; ++b) {
            for (int c = 1; c <= NbColonnes; ++c)
                for (int l = 1; l <= NbLignes; ++l) {
                    const Case cellule = jeu.Etat().Plateau[c][l];
                    if (cellule.EstTrou()) continue;
                    Modifier(jeu).Plateau[c][l] = cellule.AvecCouleur((a * c + b * l) % 5 + 1);
                }
            if (jeu.ListerCoups().empty()) return true;
        }
    }
    return false;
}

// The useful swap (Shift+F3) on level 12 as it starts: both gems marked,
// the arrow between them.
bool CaptureEchangeUtile(int32_t langue, const QString& fichier) {
    FichierReglages reglages(langue, 12);
    TForm1 fenetre{Registre(reglages.chemin)};
    Demarrer(fenetre);
    fenetre.findChild<QAction*>(QStringLiteral("MnuEchangeUtile"))->trigger();
    if (!fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"))->EchangeMontre()) {
        std::fprintf(stderr, "kwintel-captures: no useful swap on level 12\n");
        return false;
    }
    Pause(300);
    const bool ok = Ecrire(fenetre.grab().toImage(), fichier);
    fenetre.close();
    return ok;
}

// Frames side by side, 4 pixels apart, at the screen's own density.
QImage Bande(const std::vector<QImage>& images, QSize taille) {
    const qreal ratio = images.front().devicePixelRatio();
    const int n = static_cast<int>(images.size());
    QImage bande(qRound((n * taille.width() + 4 * (n - 1)) * ratio),
                 qRound(taille.height() * ratio), QImage::Format_ARGB32);
    bande.setDevicePixelRatio(ratio);
    bande.fill(Qt::white);
    QPainter peintre(&bande);
    for (int i = 0; i < n; ++i)
        peintre.drawImage(QPoint(i * (taille.width() + 4), 0), images[static_cast<std::size_t>(i)]);
    return bande;
}

// When each removal cycle of the turn was told, on the effects' clock.
class HeuresCycles final : public EcouteurJeu {
public:
    HeuresCycles(Jeu& jeu, const Effets& effets) : jeu_(jeu), effets_(effets) {
        jeu_.AjouterEcouteur(*this);
    }
    ~HeuresCycles() override { jeu_.RetirerEcouteur(*this); }
    HeuresCycles(const HeuresCycles&) = delete;
    HeuresCycles& operator=(const HeuresCycles&) = delete;
    void CycleSuppression(const BilanCycle&) override { heures.push_back(effets_.Maintenant()); }
    std::vector<qint64> heures;

private:
    Jeu& jeu_;
    const Effets& effets_;
};

// One cascade on level 1, in four frames: the first cycle's sprays and
// shards under its "+3", the "+3" rising, the second cycle's lock springing
// off with the cascade word popping up, the word at its full size.
bool CaptureCascade(int32_t langue, const QString& fichier) {
    FichierReglages reglages(langue, 1);
    TForm1 fenetre{Registre(reglages.chemin)};
    Demarrer(fenetre);
    Jeu& jeu = fenetre.Partie();
    auto* boite = fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"));
    Attendre([&] { return !boite->ImagesEnCours(); });
    test::PlateauEnCascade(jeu);
    jeu.CalculerLstCoups();
    boite->Repeindre();
    HeuresCycles cycles(jeu, boite->EffetsPlateau());
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(test::CascadeA.Colonne),
                                       YDeLigne(test::CascadeA.Ligne));
    fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(test::CascadeB.Colonne),
                                       YDeLigne(test::CascadeB.Ligne));
    const QRect zone(70, 80, 460, 360);
    std::vector<QImage> images;
    for (const auto& [cycle, apres] : {std::pair{0, 60}, {0, 240}, {1, 70}, {1, 330}}) {
        const auto moment = static_cast<std::size_t>(cycle);
        if (!Attendre([&] {
                return cycles.heures.size() > moment &&
                       boite->EffetsPlateau().Maintenant() >= cycles.heures[moment] + apres;
            })) {
            std::fprintf(stderr, "kwintel-captures: the cascade stopped short\n");
            return false;
        }
        boite->repaint();
        images.push_back(boite->grab(zone).toImage());
    }
    const bool ok = Ecrire(Bande(images, zone.size()), fichier);
    fenetre.close();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kwintel-captures <folder> <en|fr> <suffix>\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString code = QString::fromLocal8Bit(argv[2]);
    const QString suffixe = QString::fromLocal8Bit(argv[3]);
    const int32_t langue = code == QLatin1String("fr") ? LangueFrancais : LangueAnglais;
    const auto fichier = [&](const QString& nom, bool avecLangue = true) {
        return dossier + QLatin1Char('/') + nom +
               (avecLangue ? QLatin1Char('-') + code : QString()) + suffixe +
               QStringLiteral(".png");
    };
    bool ok = true;

    // The level-start banner of level 28, which has a rule of its own.
    {
        FichierReglages reglages(langue, 28);
        TForm1 fenetre{Registre(reglages.chemin)};
        fenetre.Suivi().DureeDepartAvecRegle = 600000;
        Demarrer(fenetre, true);
        Pause(300);
        ok = Ecrire(fenetre.grab().toImage(), fichier(QStringLiteral("level-start"))) && ok;
        fenetre.close();
    }

    // No swap left on level 4: the message and its three buttons, then the
    // shuffle's gems halfway to their new cells.
    {
        FichierReglages reglages(langue, 4);
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        Jeu& jeu = fenetre.Partie();
        if (!Bloquer(jeu)) {
            std::fprintf(stderr, "kwintel-captures: no stuck board found\n");
            return 1;
        }
        jeu.CalculerLstCoups();
        fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"))->Repeindre();
        QTimer::singleShot(0, &fenetre, [&] {
            QMessageBox* boite = MessageAffiche();
            if (!boite) return;
            ok = Ecrire(AvecDialogue(fenetre, *boite), fichier(QStringLiteral("stuck"))) && ok;
            if (auto* melanger = boite->findChild<QAbstractButton*>(QStringLiteral("BtnMelanger")))
                melanger->click();
            else
                boite->button(QMessageBox::Ok)->click();
        });
        fenetre.findChild<QAction*>(QStringLiteral("MnuConseil"))->trigger();
        auto* plateau = fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"));
        if (Attendre([&] { return !plateau->ChutesEnCours().empty(); })) {
            Attendre([&] { return plateau->AvanceeChutes() >= 0.45; });
            ok = Ecrire(fenetre.grab().toImage(), fichier(QStringLiteral("shuffle"))) && ok;
        } else {
            std::fprintf(stderr, "kwintel-captures: the shuffle did not glide\n");
            ok = false;
        }
        fenetre.close();
    }

    // Level 28 with a grey cell walled in by holes: after the robot's first
    // turn, the message that the level can no longer be won.
    {
        FichierReglages reglages(langue, 28);
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        Jeu& jeu = fenetre.Partie();
        for (const auto& [c, l] : {std::pair{8, 7}, {10, 7}, {9, 6}, {9, 8}})
            jeu.Aff(c, l, Case(), true);
        jeu.CalculerLstCoups();
        // The message opens from inside the robot's own pauses: it is looked
        // for on a timer, which runs in whatever loop is on top.
        QTimer guet;
        guet.setInterval(20);
        QObject::connect(&guet, &QTimer::timeout, &fenetre, [&] {
            QMessageBox* boite = MessageVisible();
            if (!boite) return;
            guet.stop();
            Pause(300);
            ok = Ecrire(AvecDialogue(fenetre, *boite), fichier(QStringLiteral("unwinnable"))) && ok;
            boite->button(QMessageBox::Ok)->click();
        });
        guet.start();
        fenetre.findChild<QAction*>(QStringLiteral("MnuRobot"))->trigger();
        Attendre([&] { return !guet.isActive(); });
        fenetre.close();
    }

    // The last three cells of level 7, ringed.
    {
        FichierReglages reglages(langue, 7);
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        Jeu& jeu = fenetre.Partie();
        int gardees = 0;
        for (int l = NbLignes; l >= 1; --l)
            for (int c = 1; c <= NbColonnes; ++c) {
                const Case cellule = jeu.Etat().Plateau[c][l];
                if (!cellule.EstANettoyer()) continue;
                // Three cells kept, apart from each other.
                if (gardees < 3 && (c % 6 == 3)) {
                    ++gardees;
                    continue;
                }
                Modifier(jeu).Plateau[c][l] = Case::De(1, cellule.Couleur());
            }
        jeu.CalculerLstCoups(); // the status line counts the cells left
        auto* boite = fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"));
        boite->Repeindre();
        boite->MontrerRappel();
        Pause(BoitePeinture::DureePouls + 40); // at the pulse's strongest again
        ok = Ecrire(fenetre.grab().toImage(), fichier(QStringLiteral("reminder"))) && ok;
        fenetre.close();
    }

    // The levels window: nine levels reached, eight won, their stars as the
    // robot's medians give them.
    {
        QString records;
        // Each record as a share of the level's median, in hundredths.
        const int part[] = {0, 80, 100, 150, 190, 250, 90, 120, 300};
        for (int n = 1; n <= 8; ++n)
            records += QStringLiteral("Record_%1_Coups=%2\nRecord_%1_Temps=%3\n")
                           .arg(n, 2, 10, QLatin1Char('0'))
                           .arg(std::max(1, MedianeRobot(n) * part[n] / 100))
                           .arg(20000 + 7919 * n);
        FichierReglages reglages(langue, 9, records);
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        QTimer::singleShot(0, &fenetre, [&] {
            FenetreNiveaux* niveaux = nullptr;
            Attendre([&] {
                niveaux = dynamic_cast<FenetreNiveaux*>(
                    fenetre.findChild<QDialog*>(QStringLiteral("FormNiveaux")));
                return niveaux && niveaux->isVisible();
            });
            if (!niveaux) return;
            Pause(300);
            ok = Ecrire(niveaux->grab().toImage(), fichier(QStringLiteral("levels"))) && ok;
            niveaux->reject();
        });
        fenetre.MnuNiveauxClick();
        fenetre.close();
    }

    // A record beaten on level 1: one swap where the record was five, and in
    // less time. The board is made so that one swap clears its last layer.
    {
        FichierReglages reglages(langue, 1,
                                 QStringLiteral("Record_01_Coups=5\nRecord_01_Temps=95000\n"));
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        Jeu& jeu = fenetre.Partie();
        for (int c = 1; c <= NbColonnes; ++c)
            for (int l = 1; l <= NbLignes; ++l)
                Modifier(jeu).Plateau[c][l] = 10 + (c + 2 * l) % 4 + 1;
        Modifier(jeu).Plateau[1][5] = 25;
        Modifier(jeu).Plateau[2][5] = 15;
        Modifier(jeu).Plateau[3][6] = 15;
        fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"))->Repeindre();
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(3), YDeLigne(5));
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(3), YDeLigne(6));
        const auto* bandeau =
            dynamic_cast<Bandeau*>(fenetre.findChild<QWidget*>(QStringLiteral("BandeauNiveau")));
        if (!Attendre([&] { return bandeau->isVisible() && bandeau->Texte().contains('\n'); })) {
            std::fprintf(stderr, "kwintel-captures: no record banner\n");
            return 1;
        }
        Pause(300);
        ok = Ecrire(fenetre.grab().toImage(), fichier(QStringLiteral("record"))) && ok;
        fenetre.close();
    }

    ok = CaptureEchangeUtile(langue, fichier(QStringLiteral("useful-swap"))) && ok;
    ok = CaptureCascade(langue, fichier(QStringLiteral("cascade"))) && ok;

    // Gems falling after a line: frames 10 ms apart of the cells around it.
    if (code == QLatin1String("en")) {
        FichierReglages reglages(langue, 3);
        TForm1 fenetre{Registre(reglages.chemin)};
        Demarrer(fenetre);
        Jeu& jeu = fenetre.Partie();
        auto* boite = fenetre.findChild<BoitePeinture*>(QStringLiteral("PbxJeu"));
        const Coup coup = jeu.Etat().LstCoups.front();
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(coup.Colonne), YDeLigne(coup.Ligne));
        fenetre.Pointeur().PbxJeuMouseDown(XDeColonne(coup.ColonneDestination()),
                                           YDeLigne(coup.LigneDestination()));
        Attendre([&] { return !boite->ChutesEnCours().empty(); });
        // Around the first gem seen falling, from the start of its tick.
        const Chute chute = boite->ChutesEnCours().front();
        const int x0 = std::max(0, (chute.Arrivee.Colonne - 2) * TailleCase);
        const int y0 = std::max(0, (chute.Arrivee.Ligne - 3) * TailleCase);
        const QRect zone(x0, y0, 3 * TailleCase, 4 * TailleCase);
        std::vector<QImage> images;
        QElapsedTimer montre;
        montre.start();
        for (int i = 0; i < 7; ++i) {
            while (montre.elapsed() < 10 * i) QCoreApplication::processEvents();
            boite->repaint();
            images.push_back(boite->grab(zone).toImage());
        }
        ok = Ecrire(Bande(images, zone.size()), fichier(QStringLiteral("falling"), false)) && ok;
        fenetre.close();
    }
    return ok ? 0 : 1;
}
