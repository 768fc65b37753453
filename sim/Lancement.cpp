/*
 * Runs the start-up calls in order: option marks before initTimers, the language before the title
 * that is built from it, FormActivate last.
 */
#include "Lancement.h"

#include "Jeu.h"
#include "Textes.h"

namespace kwintel {

void DemarrerCommeLaFenetre(Jeu& jeu, bool facile, bool rapide, int32_t langue, int32_t niveau) {
    Plateforme& hote = jeu.Hote();
    hote.Cocher(Commande::JeuFacile, facile);
    hote.Cocher(Commande::JeuRapide, rapide);
    jeu.initTimers();
    jeu.DefinirLangue(langue);
    hote.DefinirTitre(TitreFenetre(jeu.Etat().Langue, jeu.Etat().Niveau));
    jeu.FormActivate(niveau);
}

} // namespace kwintel
