// SPDX-License-Identifier: GPL-3.0-or-later
// The timer contract on the virtual clock: arming, re-arming, same-value
// writes, interval 0, same-instant order and nested waits.
#include "HoteVirtuel.h"
#include "Minuterie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kwintel;

namespace {

// Shared by the tests below: each one gets a fresh host, whose clock starts at 0, and an empty
// journal. Entries read "label@time", so comparing one vector checks which handlers ran, in what
// order and at what instant.
struct Horloge : testing::Test {
    HoteVirtuel hote;
    std::vector<std::string> journal;
    void Noter(const std::string& quoi) {
        journal.push_back(quoi + "@" + std::to_string(hote.Maintenant()));
    }
};

TEST_F(Horloge, EnablingArmsOneIntervalLaterThenEveryInterval) {
    Minuterie m(hote, 30, [&] { Noter("m"); });
    hote.Avancer(5);
    // Armed at 5, not at construction, so the ticks fall at 35, 65 and 95; the next, at 125, lies
    // past the end at 105.
    m.SetEnabled(true);
    hote.Avancer(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@35", "m@65", "m@95"}));
    EXPECT_EQ(hote.Maintenant(), 105);
}

TEST_F(Horloge, ANewIntervalReArmsButTheSameValueChangesNothing) {
    Minuterie m(hote, 50, [&] { Noter("m"); });
    m.SetEnabled(true);
    hote.Avancer(40);
    m.SetInterval(50); // same value: the tick stays due at 50
    // Enabling a timer that is already enabled must not restart its interval either: a re-arm at
    // 40 would move the tick from 50 to 90.
    m.SetEnabled(true);
    hote.Avancer(10);
    m.SetInterval(20); // re-armed at 50: next at 70
    hote.Avancer(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@50", "m@70"}));
}

TEST_F(Horloge, IntervalZeroGivesNoTicksUntilANonZeroOne) {
    Minuterie m(hote, 0, [&] { Noter("m"); });
    m.SetEnabled(true);
    hote.Avancer(1000);
    EXPECT_TRUE(journal.empty());
    // The timer is still enabled, so the new interval alone arms it, counted from 1000.
    m.SetInterval(10);
    hote.Avancer(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@1010"}));
}

TEST_F(Horloge, AHandlerThatChangesItsOwnTimerReplacesTheNextTick) {
    // The handler needs the timer's address before the timer exists; it is captured by reference
    // and must be set before the first tick.
    Minuterie* self = nullptr;
    Minuterie m(hote, 10, [&] {
        Noter("m");
        // Set during the tick at 10, the new interval gives 35 instead of 20.
        if (journal.size() == 1) self->SetInterval(25);
        if (journal.size() == 2) self->SetEnabled(false);
    });
    self = &m;
    m.SetEnabled(true);
    hote.Avancer(200);
    EXPECT_EQ(journal, (std::vector<std::string>{"m@10", "m@35"}));
}

TEST_F(Horloge, EventsDueAtTheSameInstantRunInSchedulingOrder) {
    Minuterie a(hote, 20, [&] { Noter("a"); });
    Minuterie b(hote, 10, [&] { Noter("b"); });
    b.SetEnabled(true); // due at 10, 20, ...
    a.SetEnabled(true); // due at 20, scheduled after b's first but before b's second
    hote.Planifier(20, [&] { Noter("x"); });
    hote.Avancer(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@10", "a@20", "x@20", "b@20"}));
}

TEST_F(Horloge, WaitsNestInsideHandlersAndNeverTurnTheClockBack) {
    Minuterie* lent = nullptr;
    Minuterie rapide(hote, 10, [&] { Noter("r"); });
    Minuterie attente(hote, 15, [&] {
        // Without this, the timer would come due again at 30, inside its own handler's wait.
        lent->SetEnabled(false);
        Noter("debut");
        hote.Attendre(30); // dispatches rapide's ticks inside
        Noter("fin");
    });
    lent = &attente;
    rapide.SetEnabled(true);
    attente.SetEnabled(true);
    hote.Avancer(20); // the handler at 15 waits until 45, past the 20 asked for
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r@10", "debut@15", "r@20", "r@30", "r@40", "fin@45"}));
    EXPECT_EQ(hote.Maintenant(), 45);
}

TEST_F(Horloge, AWaitOfZeroDispatchesWhatIsDueOnce) {
    hote.Planifier(0, [&] { Noter("x"); });
    hote.Planifier(1, [&] { Noter("y"); });
    hote.Attendre(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"x@0"}));
}

TEST_F(Horloge, ADisabledTimerAndADestroyedOneLeaveNothingScheduled) {
    {
        Minuterie m(hote, 10, [&] { Noter("m"); });
        m.SetEnabled(true);
    }
    Minuterie n(hote, 10, [&] { Noter("n"); });
    n.SetEnabled(true);
    n.SetEnabled(false);
    // False means nothing was left to run, which covers both m, destroyed while enabled, and n,
    // disabled before its first tick.
    EXPECT_FALSE(hote.ExecuterProchain());
}

} // namespace
