// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Plateforme.h"

namespace kwintel {

// A platform for a game that is never played, only set up: no time passes,
// no timer ticks, nothing is drawn or heard. What the board then holds (a
// level's layout, a few cells) is all a picture of it needs.
class PlateformeMuette final : public Plateforme {
public:
    void Armer(Minuterie&, uint32_t) override {}
    void Desarmer(Minuterie&) override {}
    void Attendre(int32_t) override {}
    void AfficherMessage(Message) override {}
    void DefinirTitre(int32_t) override {}
    void JouerSon(Son) override {}
    bool EstCoche(Commande) const override { return false; }
    void Cocher(Commande, bool) override {}
    void DessinerCase(int, int) override {}
    void Repeindre() override {}
    void DessinerCadreRotation() override {}
    void DessinerConseil(int, int) override {}
    void DessinerCadresRobot(int, int, int, int) override {}
};

} // namespace kwintel
