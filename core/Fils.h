// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace kwintel {

// The places that start a thread of their own. Each of them does without one
// when the system has none to give (at the user's task limit, a container's
// pids limit, out of address space): the game goes on silent or draws on its
// main thread, the analyzer says so.
enum class LieuFil { Mixeur, Rendu, Analyse, Essai };

// How a thread is made: std::jthread's own constructor, unless a test has put
// another in its place. It throws as that constructor does: std::system_error
// when the system refuses the thread, std::bad_alloc when the memory for its
// start is missing.
using FabriqueFil = std::jthread (*)(LieuFil lieu, std::function<void()> tache);

// The maker in use; DefinirFabriqueFil(nullptr) puts std::jthread's back.
// Returns the one it replaces. For tests, which make threads fail at will.
FabriqueFil DefinirFabriqueFil(FabriqueFil fabrique) noexcept;
FabriqueFil FabriqueFilActuelle() noexcept;

// Runs `tache` on a thread of its own, made at `lieu`. When none can be made,
// nothing runs: the thread returned is not joinable and `raison` says why.
template <typename Tache>
std::jthread LancerFil(LieuFil lieu, Tache&& tache, std::error_code& raison) noexcept {
    raison.clear();
    try {
        return FabriqueFilActuelle()(lieu, std::function<void()>(std::forward<Tache>(tache)));
    } catch (const std::system_error& e) {
        raison = e.code();
    } catch (const std::bad_alloc&) {
        raison = std::make_error_code(std::errc::not_enough_memory);
    }
    return {};
}

// How many threads the system gives right now, up to `voulus`: they are made
// and held all together, then let go. Fewer than `voulus` when one is
// refused, with the refusal in `raison`. Qt makes threads of its own that it
// cannot do without and never checks (the display's reader, the session
// bus, the image pool): counting first tells whether there is room for them.
int FilsDisponibles(int voulus, std::error_code& raison) noexcept;

} // namespace kwintel
