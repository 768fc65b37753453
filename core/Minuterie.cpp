// SPDX-License-Identifier: GPL-3.0-or-later
#include "Minuterie.h"

#include <utility>

namespace kwintel {

// Holds one timer's flag and interval, and turns each real change into an arm or disarm call on
// the host.
Minuterie::Minuterie(Ordonnanceur& ordonnanceur, uint32_t intervalle,
                     std::function<void()> gestionnaire)
    : ordonnanceur_(ordonnanceur), intervalle_(intervalle), gestionnaire_(std::move(gestionnaire)) {
}

Minuterie::~Minuterie() {
    // Disabling has already disarmed the host, so only an enabled timer can leave it a tick to
    // drop.
    if (enabled_) ordonnanceur_.Desarmer(*this);
}

void Minuterie::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored first: Planifier reads the flag to choose between arming and disarming.
    enabled_ = enabled;
    Planifier();
}

void Minuterie::SetInterval(uint32_t intervalle) {
    if (intervalle == intervalle_) return;
    intervalle_ = intervalle;
    if (enabled_) Planifier();
}

void Minuterie::ActiverApres(uint32_t premier) {
    if (enabled_) return;
    enabled_ = true;
    // With an interval of 0, even a premier of 500 schedules no tick.
    if (intervalle_ > 0)
        ordonnanceur_.ArmerApres(*this, premier, intervalle_);
    else
        ordonnanceur_.Desarmer(*this);
}

void Minuterie::Declencher() {
    if (enabled_ && gestionnaire_) gestionnaire_();
}

void Minuterie::Planifier() {
    if (enabled_ && intervalle_ > 0)
        ordonnanceur_.Armer(*this, intervalle_);
    else
        ordonnanceur_.Desarmer(*this);
}

} // namespace kwintel
