// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's reader on any bytes. It must never hang or crash; a text
// it accepts must write back to exactly itself (so nothing was half read),
// and the game it holds must restore and play on: a second of its level 25
// timer, a swap of its first move to rest.
#include "EtatPartie.h"
#include "HoteVirtuel.h"
#include "Jeu.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    using namespace kwintel;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    std::string pourquoi;
    const std::optional<PartieSauvee> partie = LireEtatPartie(texte, pourquoi);
    if (!partie) {
        if (pourquoi.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (EcrireEtatPartie(*partie) != texte) {
        std::fprintf(stderr, "accepted text does not write back to itself\n");
        std::abort();
    }
    HoteVirtuel hote;
    // Past what any turn takes: the game must come to rest.
    hote.Borner(partie->Horloge + 600'000, 2'000'000);
    hote.ReprendreHorloge(partie->Horloge);
    Jeu jeu(hote, 1);
    jeu.Restaurer(partie->Jeu);
    try {
        hote.Avancer(1500);
        if (!jeu.Etat().LstCoups.empty()) {
            const Coup coup = jeu.Etat().LstCoups.front();
            jeu.DemarrerRotation({coup.Colonne, coup.Ligne},
                                 {coup.ColonneDestination(), coup.LigneDestination()});
            hote.JusquAuRepos(jeu, 300'000);
        }
    } catch (const HoteVirtuel::BudgetEpuise&) {
        // A board the reader accepts may still cascade long (a slowed-down
        // pacing): running out of budget is no fault of the reader's.
    }
    return 0;
}
