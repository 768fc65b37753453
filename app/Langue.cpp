// SPDX-License-Identifier: GPL-3.0-or-later
#include "Langue.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kwintel {

// Matches the system locale against a fixed table, and turns counts and menu captions into display
// strings; the functions share no state.
int32_t LangueParDefaut(const QLocale& systeme) {
    using L = QLocale;
    static constexpr std::array<std::pair<L::Language, L::Territory>, 9> francophones{{
        {L::French, L::France},
        {L::French, L::Belgium},
        {L::French, L::Canada},
        {L::French, L::Switzerland},
        {L::French, L::Luxembourg},
        {L::French, L::Monaco},
        {L::Arabic, L::Algeria},
        {L::Arabic, L::Morocco},
        {L::Arabic, L::Tunisia},
    }};
    // Both halves must match one entry, so Arabic of Egypt or English of Canada gives English.
    const std::pair cle{systeme.language(), systeme.territory()};
    return std::find(francophones.begin(), francophones.end(), cle) != francophones.end()
               ? LangueFrancais
               : LangueAnglais;
}

QString NombreDeCoups(int32_t coups, int32_t langue) {
    const TextesJeu& textes = TextesDuJeu(langue);
    // Only 1 takes the singular text, used as it stands; 0 takes the plural with its number filled
    // in.
    return coups == 1 ? TexteQt(textes.UnCoup) : TexteQt(textes.Coups).arg(coups);
}

QString NombreDEtoiles(int etoiles, int32_t langue) {
    const TextesJeu& textes = TextesDuJeu(langue);
    return etoiles == 1 ? TexteQt(textes.UneEtoile) : TexteQt(textes.Etoiles).arg(etoiles);
}

QString SansMnemonique(const QString& legende) {
    QString texte;
    texte.reserve(legende.size());
    for (qsizetype i = 0; i < legende.size(); ++i) {
        if (legende[i] == QLatin1Char('&')) {
            // A final lone "&" is dropped, as reading past it would leave the string.
            if (i + 1 >= legende.size()) break;
            // The character after "&" is copied untested, so "A && &B" gives "A & B".
            ++i;
        }
        texte += legende[i];
    }
    return texte;
}

} // namespace kwintel
