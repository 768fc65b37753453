// SPDX-License-Identifier: GPL-3.0-or-later
// Kwintel: the program. Everything but the start lives in kwintel_app.
#include "Demarrage.h"
#include "LigneCommandeJeu.h"
#include "SignauxArret.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    using namespace kwintel;
    if (const auto statut = RepondreLigneCommande(argc, argv)) return *statut;
    const Demarrage demarrage(argc, argv);
    if (const auto statut = demarrage.VerifierOptionsQt()) return *statut;
    if (!demarrage.AffichageDisponible()) return demarrage.SignalerSansAffichage();

    demarrage.DebutOuvertureAffichage();
    QApplication application(argc, argv);
    demarrage.FinOuvertureAffichage();
    demarrage.PreparerApplication();
    // The window is destroyed (and the settings saved) only once exec() has
    // returned, that is once every handler it was running has returned too.
    TForm1 fenetre;
    // The end of a session or a kill closes the window as Quit does.
    const SignauxArret signaux([&fenetre] { fenetre.MnuQuitterClick(); });
    demarrage.Mesurer(fenetre);
    fenetre.show();
    return application.exec();
}
