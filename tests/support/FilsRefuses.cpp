// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilsRefuses.h"

#include <atomic>
#include <cerrno>
#include <utility>

namespace kwintel::test {

namespace {

// One bit per place refused.
std::atomic<unsigned> refuses{0};

// Refusals since the last FilsRefuses was built.
std::atomic<int> refus{0};
// The maker the other places use.
std::atomic<FabriqueFil> suivante{nullptr};

unsigned Bit(LieuFil lieu) { return 1u << static_cast<unsigned>(lieu); }

// A refusal is counted and thrown before any thread exists, so `tache` never runs; other places go
// to the saved maker.
std::jthread Fabriquer(LieuFil lieu, std::function<void()> tache) {
    if (refuses & Bit(lieu)) {
        ++refus;
        throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
    }
    return suivante.load()(lieu, std::move(tache));
}

} // namespace

FilsRefuses::FilsRefuses(std::initializer_list<LieuFil> lieux) {
    unsigned bits = 0;
    for (const LieuFil lieu : lieux) bits |= Bit(lieu);
    refuses = bits;
    refus = 0;
    precedente_ = FabriqueFilActuelle();
    suivante = precedente_;
    // Installed last, because Fabriquer reads the mask, the count and `suivante`, which is null
    // until the first object sets it.
    DefinirFabriqueFil(Fabriquer);
}

FilsRefuses::~FilsRefuses() {
    DefinirFabriqueFil(precedente_);
    refuses = 0;
}

int FilsRefuses::Refus() const noexcept { return refus; }

} // namespace kwintel::test
