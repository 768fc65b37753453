// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kwintel {

// The ways the game is ended from outside, each kept from losing the level
// reached.
//
// SIGTERM, SIGHUP and SIGINT (a session ending, kill, Ctrl+C in a terminal)
// end the game as its Quit command does: the handler only writes the signal's
// number to a pipe, and `fermer` runs from the event loop, like any command,
// nested pauses included. The signals that follow (a session sends SIGTERM
// then SIGHUP at once) are absorbed until the close save is written and
// SauvegardeFaite says so; from then on a signal has its default effect. A
// second Ctrl+C before that runs `sauver` and ends the process, for a game
// whose end hangs.
//
// The process may also end through exit() from inside Qt, which unwinds no
// stack (the X server gone: Qt's display plugin exits at once): while this
// object lives and the close save is not written, `sauver` runs then.
//
// A closed pipe on stderr (the game's output piped into a program that has
// ended) must not end the game either: SIGPIPE is ignored for good, and a
// diagnostic that cannot be written is dropped.
//
// One at a time per process; the handlers are put back as they were when it
// goes. Where there are no such signals only the exit() guard is kept.
class SignauxArret : public QObject {
public:
    SignauxArret(std::function<void()> fermer, std::function<void()> sauver,
                 QObject* parent = nullptr);
    ~SignauxArret() override;

    SignauxArret(const SignauxArret&) = delete;
    SignauxArret& operator=(const SignauxArret&) = delete;

    // The close save is written: signals end the process again, and an exit()
    // has nothing more to save.
    void SauvegardeFaite();

private:
    void Recevoir();
    void RemettreLesAnciens();
    static void ALaSortie();

    std::function<void()> fermer_;
    std::function<void()> sauver_;
    QSocketNotifier* avis_ = nullptr;
    bool ferme_ = false;
    bool sauvegarde_ = false;
    bool anciensRemis_ = false;
};

// SIGPIPE ignored, as early as possible in main.
void IgnorerTubesFermes();

} // namespace kwintel
