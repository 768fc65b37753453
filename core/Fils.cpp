// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fils.h"

#include <atomic>
#include <vector>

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

int FilsDisponibles(int voulus, std::error_code& raison) noexcept {
    raison.clear();
    std::atomic<bool> lacher{false};
    std::vector<std::jthread> tenus;
    try {
        tenus.reserve(static_cast<std::size_t>(voulus > 0 ? voulus : 0));
    } catch (const std::bad_alloc&) {
        raison = std::make_error_code(std::errc::not_enough_memory);
        return 0;
    }
    while (static_cast<int>(tenus.size()) < voulus) {
        // Each waits to be let go, so every thread counted lives at once.
        std::jthread fil = LancerFil(
            LieuFil::Essai, [&lacher] { lacher.wait(false); }, raison);
        if (!fil.joinable()) break;
        tenus.push_back(std::move(fil));
    }
    lacher = true;
    lacher.notify_all();
    return static_cast<int>(tenus.size()); // the threads end and are joined here
}

} // namespace kwintel
