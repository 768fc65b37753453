#include "Langue.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kwintel {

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
    const std::pair cle{systeme.language(), systeme.territory()};
    return std::find(francophones.begin(), francophones.end(), cle) != francophones.end()
               ? LangueFrancais
               : LangueAnglais;
}

TextesInterface TextesDeLangue(int32_t langue) {
    if (langue == LangueFrancais)
        return {
            QStringLiteral("Jeu"),
            QStringLiteral("Nouvelle partie"),
            QStringLiteral("Conseil"),
            QStringLiteral("Robot"),
            QStringLiteral("Quitter"),
            QStringLiteral("Options"),
            QStringLiteral("Jeu facile (flèches)"),
            QStringLiteral("Jeu rapide"),
            QStringLiteral("A propos..."),
            QStringLiteral("A Propos de Kwintel"),
            QStringLiteral("Logiciel libre, GNU GPL v3 ou plus"),
            QStringLiteral("La partie n'a pas pu être enregistrée (disque plein, ou droits "
                           "insuffisants) : la prochaine partie reprendra au dernier niveau "
                           "enregistré."),
        };
    return {
        QStringLiteral("Game"),
        QStringLiteral("New game"),
        QStringLiteral("Advice"),
        QStringLiteral("Robot"),
        QStringLiteral("Quit"),
        QStringLiteral("Options"),
        QStringLiteral("Easy game (arrows)"),
        QStringLiteral("Fast game"),
        QStringLiteral("About..."),
        QStringLiteral("About Kwintel"),
        QStringLiteral("Free software, GNU GPL v3 or later"),
        QStringLiteral("The game could not be saved (full disk, or no right to write): the next "
                       "game will resume at the last level saved."),
    };
}

} // namespace kwintel
