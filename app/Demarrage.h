#pragma once

#include <QElapsedTimer>

namespace kwintel {

class TForm1;

// What main() does before and around the window: the check for a display,
// the application's identity, and the hidden start-up timing
// (--measure-startup prints, on stderr, the milliseconds from the process's
// start to the first painted board).
class Demarrage {
public:
    Demarrage(int argc, char* argv[]);

    // False on a desktop platform with no display to open (no DISPLAY, no
    // WAYLAND_DISPLAY and no QT_QPA_PLATFORM): Qt would abort there.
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

    // Name, version, desktop file and icon of the running application.
    void PreparerApplication() const;
    void Mesurer(TForm1& fenetre) const;

private:
    QElapsedTimer depuisMain_;
    bool mesure_ = false;
};

// The application id: the desktop file, the icons and the metainfo bear it.
inline constexpr const char* IdApplication = "org.example.Kwintel";

} // namespace kwintel
