// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kwintel {

// SIGTERM, SIGHUP and SIGINT (a session ending, kill, Ctrl+C in a terminal)
// end the game as its Quit command does, so the level reached is saved
// instead of lost. The handler only writes a byte to a pipe; `fermer` runs
// from the event loop, like any command, nested pauses included. The first
// signal puts the default handling back: a second one ends the game at once,
// should the orderly end itself hang.
//
// One at a time per process; the handlers are put back as they were when it
// goes. Where there are no such signals it does nothing.
class SignauxArret : public QObject {
public:
    explicit SignauxArret(std::function<void()> fermer, QObject* parent = nullptr);
    ~SignauxArret() override;

    SignauxArret(const SignauxArret&) = delete;
    SignauxArret& operator=(const SignauxArret&) = delete;

private:
    void Recevoir();

    std::function<void()> fermer_;
    QSocketNotifier* avis_ = nullptr;
};

} // namespace kwintel
