// SPDX-License-Identifier: GPL-3.0-or-later
#include "Textes.h"

namespace kwintel {

namespace {

constexpr TextesJeu Francais{
    .DebutTitre = "Kwintel [niveau ",
    .PlusDeCoups = "Il n'y a plus de mouvements possibles.",
    .FinDuJeu = "Bravo ! Cette fois-ci, c'est vraiment fini !",
    .ErreurSuppression = "Erreur ValeurApresSuppression",
};

constexpr TextesJeu Anglais{
    .DebutTitre = "Kwintel [level ",
    .PlusDeCoups = "There are no more movements.",
    .FinDuJeu = "Well done ! This time, it's really over !",
    // An internal error: it reads the same in both languages.
    .ErreurSuppression = "Erreur ValeurApresSuppression",
};

} // namespace

const TextesJeu& TextesDuJeu(int32_t langue) noexcept { return langue == 1 ? Francais : Anglais; }

std::string TitreFenetre(int32_t langue, int32_t niveau) {
    return std::string(TextesDuJeu(langue).DebutTitre) + std::to_string(niveau) + "]";
}

std::string_view TexteMessage(Message message, int32_t langue) noexcept {
    const TextesJeu& textes = TextesDuJeu(langue);
    switch (message) {
    case Message::PlusDeCoups: return textes.PlusDeCoups;
    case Message::FinDuJeu: return textes.FinDuJeu;
    case Message::ErreurSuppression: return textes.ErreurSuppression;
    }
    return {};
}

} // namespace kwintel
