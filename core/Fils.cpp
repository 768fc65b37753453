// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fils.h"

#include <atomic>

namespace kwintel {

namespace {

std::jthread FilDuSysteme(LieuFil, std::function<void()> tache) {
    return std::jthread(std::move(tache));
}

std::atomic<FabriqueFil> fabrique{FilDuSysteme};

} // namespace

FabriqueFil DefinirFabriqueFil(FabriqueFil nouvelle) noexcept {
    return fabrique.exchange(nouvelle ? nouvelle : FilDuSysteme);
}

FabriqueFil FabriqueFilActuelle() noexcept { return fabrique.load(); }

} // namespace kwintel
