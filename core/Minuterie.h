// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace kwintel {

class Minuterie;

// What a host offers to run periodic timers. The host only schedules; the
// enabled flag, the interval and the rules for re-arming live in Minuterie, so
// the window and the virtual clock keep the same contract.
class Ordonnanceur {
public:
    virtual ~Ordonnanceur() = default;
    // Schedule the next tick of `minuterie` one interval from now, replacing
    // any tick already scheduled for it; further ticks follow every interval.
    virtual void Armer(Minuterie& minuterie, uint32_t intervalle) = 0;
    // Drop any scheduled tick of `minuterie`.
    virtual void Desarmer(Minuterie& minuterie) = 0;
    // As Armer, with the first tick `premier` ms from now: a timer restored
    // with a game keeps the rhythm it had. A host that cannot place the first
    // tick apart gives a whole interval.
    virtual void ArmerApres(Minuterie& minuterie, uint32_t premier, uint32_t intervalle) {
        (void)premier;
        Armer(minuterie, intervalle);
    }
    // Milliseconds until the next tick of `minuterie`, or -1 when none is
    // scheduled or the host cannot tell.
    virtual int64_t Restant(const Minuterie& minuterie) const {
        (void)minuterie;
        return -1;
    }
};

// A periodic timer on the one game thread: an enabled flag, an interval in
// milliseconds and one handler per tick.
//  - enabling a disabled timer arms it: the first tick comes one interval later;
//  - a different interval on an enabled timer re-arms it;
//  - setting the flag or the interval to the value it already has changes nothing;
//  - an interval of 0 gives no ticks.
// All timers start disabled.
class Minuterie {
public:
    Minuterie(Ordonnanceur& ordonnanceur, uint32_t intervalle, std::function<void()> gestionnaire);
    ~Minuterie();
    Minuterie(const Minuterie&) = delete;
    Minuterie& operator=(const Minuterie&) = delete;

    bool Enabled() const noexcept { return enabled_; }
    uint32_t Interval() const noexcept { return intervalle_; }
    void SetEnabled(bool enabled);
    void SetInterval(uint32_t intervalle);

    // Enables a disabled timer with its first tick `premier` ms from now
    // (a saved game's rhythm); an enabled one is left as it runs.
    void ActiverApres(uint32_t premier);
    // Milliseconds until the next tick, -1 when the host cannot tell.
    int64_t Restant() const { return enabled_ ? ordonnanceur_.Restant(*this) : -1; }

    // Called by the host when a tick falls due. A disabled timer ignores it.
    void Declencher();

private:
    void Planifier();

    Ordonnanceur& ordonnanceur_;
    uint32_t intervalle_;
    bool enabled_ = false;
    std::function<void()> gestionnaire_;
};

} // namespace kwintel
