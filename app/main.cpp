// SPDX-License-Identifier: GPL-3.0-or-later
// Kwintel: the program. Everything but the start lives in kwintel_app.
#include "Demarrage.h"
#include "LigneCommandeJeu.h"
#include "SignauxArret.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    using namespace kwintel;
    // Before anything is written: a reader of our output that goes away must
    // not end the game.
    IgnorerTubesFermes();
    if (const auto statut = RepondreLigneCommande(argc, argv)) return *statut;
    Demarrage demarrage(argc, argv);
    if (const auto statut = demarrage.VerifierOptionsQt()) return *statut;
    if (!demarrage.AffichageDisponible()) return demarrage.SignalerSansAffichage();
    if (const auto statut = demarrage.VerifierFils()) return *statut;

    demarrage.DebutOuvertureAffichage();
    QApplication application(argc, argv);
    demarrage.FinOuvertureAffichage();
    demarrage.PreparerApplication();
    // The window is destroyed only once exec() has returned, that is once
    // every handler it was running has returned too.
    TForm1 fenetre;
    // The end of a session or a kill closes the window as Quit does; an end
    // that unwinds nothing (the display gone) still saves.
    SignauxArret signaux([&fenetre] { fenetre.MnuQuitterClick(); },
                         [&fenetre] { fenetre.SauvegarderFin(); });
    demarrage.Mesurer(fenetre);
    fenetre.show();
    const int statut = application.exec();
    // Saved while the signals that may follow are still held back.
    fenetre.SauvegarderFin();
    signaux.SauvegardeFaite();
    return statut;
}
