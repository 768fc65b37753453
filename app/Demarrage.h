// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

#include <optional>
#include <string>

namespace kwintel {

class TForm1;

// What main() does before and around the window: the check for a display,
// the application's identity, and the hidden start-up timing
// (--measure-startup prints, on stderr, the milliseconds from the process's
// start to the first painted board).
class Demarrage {
public:
    Demarrage(int argc, char* argv[]);

    // Refuses, before Qt reads them, the values of Qt's own options that would
    // hurt: a -stylesheet that is not a regular file (a device or a FIFO would
    // be read without end). One line on stderr and status 2; nullopt when all
    // is well.
    std::optional<int> VerifierOptionsQt() const;

    // False on a desktop platform with no display to open (no DISPLAY, no
    // WAYLAND_DISPLAY, no QT_QPA_PLATFORM and no -platform): Qt would abort
    // there.
    bool AffichageDisponible() const;
    // Says so in one line on stderr; the exit status to return.
    int SignalerSansAffichage() const;

    // Around the creation of the QApplication: a display that is set but
    // cannot be reached (a dead X server or compositor, an unknown platform
    // plugin) makes Qt abort there. Between these two calls that abort becomes
    // the same one line and status 1 as no display at all; the warnings Qt
    // gives meanwhile are held back, and passed on once the display is open.
    void DebutOuvertureAffichage() const;
    void FinOuvertureAffichage() const;

    // Before the QApplication: counts the threads the system still gives
    // (FilsDisponibles). Qt starts threads it cannot do without and waits on
    // them for ever when they fail to start: the display's event reader, the
    // session bus's connection (the desktop's global menu, the screen
    // reader's bridge) and the workers of its pool, which converts large
    // pictures in slices. With fewer than FilsMinimum to be had, one line on
    // stderr and status 1, before anything is read or written: the game
    // could not show its board.
    std::optional<int> VerifierFils();
    static constexpr int FilsMinimum = 3; // the reader, the bus, one worker
    static constexpr int FilsVoulus = 4;  // ... and a second worker

    // Name, version, desktop file and icon of the running application; Qt's
    // threads made while they can be (see VerifierFils): the session bus's
    // connection and the pool's workers, which are then kept for the whole
    // run, so no drawing ever waits on a thread that the user's task limit,
    // reached later, refused.
    void PreparerApplication() const;
    void Mesurer(TForm1& fenetre) const;

private:
    QElapsedTimer depuisMain_;
    bool mesure_ = false;
    int filsDisponibles_ = FilsVoulus;
    // Qt's options as given on the command line, empty when absent.
    std::optional<std::string> plateforme_, affichage_, feuilleStyle_;
};

// The application id: the desktop file, the icons and the metainfo bear it.
inline constexpr const char* IdApplication = "org.example.Kwintel";

} // namespace kwintel
