// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

class QPushButton;

namespace kwintel {

// The web link of the About dialog: the hand cursor, underlined while the
// pointer moves over it, and a click opens the address in the browser (the
// dialog stays open; a failure to open is not reported).
class LabelLien : public QLabel {
public:
    LabelLien(const QString& texte, QUrl adresse, QWidget* parent);

    const QUrl& Adresse() const noexcept { return adresse_; }

    // How a click opens the address; QDesktopServices::openUrl unless a test
    // puts something else here.
    std::function<void(const QUrl&)> Ouvrir;

protected:
    void mouseMoveEvent(QMouseEvent* evenement) override;    // LabelLienMouseMove
    void leaveEvent(QEvent* evenement) override;             // LabelLienMouseLeave
    void mouseReleaseEvent(QMouseEvent* evenement) override; // LabelAboutSiteClick

private:
    void Souligner(bool souligne);

    QUrl adresse_;
};

// The About dialog: 217 x 137 (wider if its title needs it), fixed, the name, the version, the
// author, the web site and the licence, closed by OK (Enter and Escape alike). Created once with
// the main window and shown modally by the About command.
class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* LabelAboutProg;
    QLabel* LabelAboutVersion;
    QLabel* LabelAboutAuteur;
    LabelLien* LabelAboutSite;
    QLabel* LabelAboutLicence; // in the language of the game, set by the main window
    QPushButton* BtnOK;

    // Escape and the close box close it with the OK result, like the button.
    void reject() override;

    // The width its title needs in a window manager's title bar, beside the
    // close box: the dialog grows to it (never below 217) and keeps its
    // controls in the middle.
    static int LargeurPourTitre(const QString& titre);

protected:
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
};

inline constexpr const char* AdresseSite = "https://kwintel.example.org/";

} // namespace kwintel
