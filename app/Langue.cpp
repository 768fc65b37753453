// SPDX-License-Identifier: GPL-3.0-or-later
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
    // French puts a no-break space before "?" and "!": the texts of our own
    // do, the first version's (above them) stay as they always were.
    if (langue == LangueFrancais)
        return {
            .MnuJeu = QStringLiteral("Jeu"),
            .MnuNouvellePartie = QStringLiteral("Nouvelle partie"),
            .MnuConseil = QStringLiteral("Conseil"),
            .MnuRobot = QStringLiteral("Robot"),
            .MnuQuitter = QStringLiteral("Quitter"),
            .MnuOptions = QStringLiteral("Options"),
            .MnuJeuFacile = QStringLiteral("Jeu facile (flèches)"),
            .MnuJeuRapide = QStringLiteral("Jeu rapide"),
            .MnuApropos = QStringLiteral("A propos..."),
            .TitreAPropos = QStringLiteral("A Propos de Kwintel"),
            .MnuRecommencerNiveau = QStringLiteral("Recommencer le niveau"),
            .MnuSon = QStringLiteral("Son"),
            .MnuLangue = QStringLiteral("Langue"),
            .MnuCommentJouer = QStringLiteral("Comment jouer"),
            .QuestionNouvellePartie = QStringLiteral(
                "Recommencer la partie au niveau 1\u00a0?\nLe niveau %1 atteint sera perdu."),
            .Oui = QStringLiteral("&Oui"),
            .Non = QStringLiteral("&Non"),
            .LicenceAPropos = QStringLiteral("Logiciel libre, GNU GPL v3 ou plus"),
            .EchecSauvegarde =
                QStringLiteral("La partie n'a pas pu être enregistrée (disque plein, ou droits "
                               "insuffisants)\u00a0: "
                               "la prochaine partie reprendra au dernier niveau enregistré."),
            .BoutonRecommencer = QStringLiteral("&Recommencer le niveau"),
            .AuteurAPropos = QStringLiteral("© 2026 Les auteurs de Kwintel"),
            .MnuNiveaux = QStringLiteral("Niveaux…"),
            .TitreNiveaux = QStringLiteral("Niveaux"),
            .NiveauNumero = QStringLiteral("Niveau %1"),
            .NiveauVerrouille = QStringLiteral("Verrouillé"),
            .NiveauSansRecord = QStringLiteral("Pas encore de record"),
            .RecordCoupsTemps = QStringLiteral("%1 · %2"),
            .Fermer = QStringLiteral("Fermer"),
            .BandeauCoups = QStringLiteral("Niveau %1 terminé en %2"),
            .BandeauRecord = QStringLiteral("Niveau %1 terminé en %2\u00a0: un record\u00a0!"),
            .BandeauTemps = QStringLiteral("en %1"),
            .BandeauTempsRecord = QStringLiteral("en %1\u00a0: record de temps\u00a0!"),
            .EtatRecord = QStringLiteral("Record\u00a0: %1, %2"),
            .UnCoup = QStringLiteral("1 coup"),
            .Coups = QStringLiteral("%1 coups"),
        };
    return {
        .MnuJeu = QStringLiteral("Game"),
        .MnuNouvellePartie = QStringLiteral("New game"),
        .MnuConseil = QStringLiteral("Advice"),
        .MnuRobot = QStringLiteral("Robot"),
        .MnuQuitter = QStringLiteral("Quit"),
        .MnuOptions = QStringLiteral("Options"),
        .MnuJeuFacile = QStringLiteral("Easy game (arrows)"),
        .MnuJeuRapide = QStringLiteral("Fast game"),
        .MnuApropos = QStringLiteral("About..."),
        .TitreAPropos = QStringLiteral("About Kwintel"),
        .MnuRecommencerNiveau = QStringLiteral("Restart level"),
        .MnuSon = QStringLiteral("Sound"),
        .MnuLangue = QStringLiteral("Language"),
        .MnuCommentJouer = QStringLiteral("How to play"),
        .QuestionNouvellePartie = QStringLiteral(
            "Start a new game from level 1?\nThe level %1 you reached will be lost."),
        .Oui = QStringLiteral("&Yes"),
        .Non = QStringLiteral("&No"),
        .LicenceAPropos = QStringLiteral("Free software, GNU GPL v3 or later"),
        .EchecSauvegarde = QStringLiteral("The game could not be saved (full disk, or no right to "
                                          "write): the next game will resume at the last level "
                                          "saved."),
        .BoutonRecommencer = QStringLiteral("&Restart the level"),
        .AuteurAPropos = QStringLiteral("© 2026 The Kwintel developers"),
        .MnuNiveaux = QStringLiteral("Levels…"),
        .TitreNiveaux = QStringLiteral("Levels"),
        .NiveauNumero = QStringLiteral("Level %1"),
        .NiveauVerrouille = QStringLiteral("Locked"),
        .NiveauSansRecord = QStringLiteral("No record yet"),
        .RecordCoupsTemps = QStringLiteral("%1 · %2"),
        .Fermer = QStringLiteral("Close"),
        .BandeauCoups = QStringLiteral("Level %1 cleared in %2"),
        .BandeauRecord = QStringLiteral("Level %1 cleared in %2: a record!"),
        .BandeauTemps = QStringLiteral("in %1"),
        .BandeauTempsRecord = QStringLiteral("in %1: a record time!"),
        .EtatRecord = QStringLiteral("Record: %1, %2"),
        .UnCoup = QStringLiteral("1 swap"),
        .Coups = QStringLiteral("%1 swaps"),
    };
}

QString NombreDeCoups(int32_t coups, int32_t langue) {
    const TextesInterface textes = TextesDeLangue(langue);
    return coups == 1 ? textes.UnCoup : textes.Coups.arg(coups);
}

} // namespace kwintel
