// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include "Langue.h"
#include "Version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace kwintel {

namespace {

// The dialog's labels: text centred in a fixed box, Tahoma 8 pt in black on
// no background. Liberation Sans stands in where Tahoma is missing.
QFont PoliceEtiquette() {
    QFont police(QStringLiteral("Tahoma"), 8);
    // The list replaces the family given to the constructor, so Tahoma is named again at its head
    // to stay the first choice.
    police.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    return police;
}

void Disposer(QLabel* label, int gauche, int haut) {
    // With a left edge of 8, a 201-wide box leaves 8 pixels on the right of the 217-wide dialog,
    // so centred text is centred in the window too.
    label->setGeometry(gauche, haut, 201, 13);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(PoliceEtiquette());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

} // namespace

LabelLien::LabelLien(const QString& texte, QUrl adresse, QWidget* parent)
    : QLabel(texte, parent), Ouvrir([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      adresse_(std::move(adresse)) {
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // underline the link.
    setMouseTracking(true);
}

void LabelLien::Souligner(bool souligne) {
    QFont police = font();
    // Moves come in a stream while the pointer is over the label; the font is set only when the
    // state really changes.
    if (police.underline() == souligne) return;
    police.setUnderline(souligne);
    setFont(police);
}

void LabelLien::mouseMoveEvent(QMouseEvent* evenement) {
    Souligner(true);
    QLabel::mouseMoveEvent(evenement);
}

void LabelLien::leaveEvent(QEvent* evenement) {
    Souligner(false);
    QLabel::leaveEvent(evenement);
}

void LabelLien::mouseReleaseEvent(QMouseEvent* evenement) {
    // The button may be released after the pointer has left the label, which cancels the click. An
    // empty Ouvrir is skipped because calling it would throw.
    if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint()) &&
        Ouvrir)
        Ouvrir(adresse_);
    QLabel::mouseReleaseEvent(evenement);
}

// CustomizeWindowHint turns off the default title bar hints, so only those listed here are
// requested. The controls are children of the dialog, which deletes them.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setFixedSize(217, 137);
    setModal(true);

    LabelAboutProg = new QLabel(QStringLiteral("Kwintel"), this);
    Disposer(LabelAboutProg, 8, 22);
    LabelAboutVersion =
        new QLabel(QStringLiteral("Version %1").arg(QString::fromLatin1(NumeroVersion)), this);
    Disposer(LabelAboutVersion, 8, 37);
    // In English until the main window applies its language.
    LabelAboutAuteur = new QLabel(TexteQt(TextesDuJeu(LangueAnglais).AuteurAPropos), this);
    Disposer(LabelAboutAuteur, 8, 52);
    LabelAboutSite = new LabelLien(QString::fromLatin1(AdresseSite), QUrl(AdresseSite), this);
    Disposer(LabelAboutSite, 8, 67);
    LabelAboutLicence = new QLabel(this);
    Disposer(LabelAboutLicence, 8, 82);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setGeometry(72, 106, 73, 25);
    BtnOK->setDefault(true);
    BtnOK->setAutoDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog brings both Escape and the close box here; going through done() ends the dialog with
// accepted() rather than rejected().
void TForm2::reject() { done(QDialog::Accepted); }

int TForm2::LargeurPourTitre(const QString& titre) {
    // Title bars set their text in bold, often a point or two larger than
    // the dialog's own font; the close box, the icon and the margins take
    // some 110 pixels more.
    QFont police = QGuiApplication::font();
    police.setBold(true);
    // A font sized in pixels reports a point size of -1, and is then measured at its own size.
    if (police.pointSizeF() > 0) police.setPointSizeF(police.pointSizeF() + 1);
    return std::max(217, QFontMetrics(police).horizontalAdvance(titre) + 110);
}

void TForm2::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    if (evenement->type() != QEvent::WindowTitleChange) return;
    const int largeur = LargeurPourTitre(windowTitle());
    if (largeur == width()) return;
    // Taken before the resize, while width() is still the old one. Going from 217 to 260 shifts
    // the controls by 21; going straight back gives -21, as the division truncates towards zero.
    const int decalage = (largeur - width()) / 2;
    setFixedSize(largeur, 137);
    for (QWidget* controle :
         {static_cast<QWidget*>(LabelAboutProg), static_cast<QWidget*>(LabelAboutVersion),
          static_cast<QWidget*>(LabelAboutAuteur), static_cast<QWidget*>(LabelAboutSite),
          static_cast<QWidget*>(LabelAboutLicence), static_cast<QWidget*>(BtnOK)})
        controle->move(controle->x() + decalage, controle->y());
}

void TForm2::showEvent(QShowEvent* evenement) {
    // Centred on the screen, not over the main window.
    if (const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    // The dialog is reused, so focus returns to OK at each showing.
    BtnOK->setFocus();
    QDialog::showEvent(evenement);
}

} // namespace kwintel
