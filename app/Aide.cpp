// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aide.h"

#include "Jeu.h"
#include "Langue.h"
#include "Niveaux.h"
#include "PlateformeMuette.h"
#include "Rendu.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kwintel {

static_assert(CodesLegende.size() == NbLegendes, "one line of the legend per cell drawn");

std::array<QImage, CodesLegende.size()> DessinerLegende(qreal ratio, double echelle) {
    if (!(echelle > 0)) echelle = 1.0;
    PlateformeMuette muette;
    Jeu jeu(muette, 0);
    Rendu rendu(ratio * echelle);
    // The screen's pixels a cell takes at this scale.
    const int cible = static_cast<int>(std::lround(TailleCase * echelle * ratio));
    std::array<QImage, CodesLegende.size()> images;
    for (std::size_t i = 0; i < CodesLegende.size(); ++i) {
        // Side by side in the top row; level 0 has the first background.
        const int colonne = static_cast<int>(i) + 1;
        jeu.Aff(colonne, 1, CodesLegende[i], false);
        rendu.DessinerCase(jeu, colonne, 1);
        const int cote = TailleCase * rendu.Echelle();
        images[i] = rendu.Surface().copy((colonne - 1) * cote, 0, cote, cote);
        if (echelle == 1.0) {
            images[i].setDevicePixelRatio(rendu.Echelle());
            continue;
        }
        if (cible != cote)
            images[i] =
                images[i].scaled(cible, cible, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        images[i].setDevicePixelRatio(cible / (TailleCase * echelle));
    }
    return images;
}

DialogueAide::DialogueAide(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setModal(true);
    auto* cadre = new QVBoxLayout(this);
    // The text scrolls when the screen is too short for it (a small screen,
    // or a large one at twice the scale); the OK button stays in view.
    Defilement = new QScrollArea(this);
    Defilement->setObjectName(QStringLiteral("DefilementAide"));
    Defilement->setWidgetResizable(true);
    Defilement->setFrameShape(QFrame::NoFrame);
    Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contenu = new QWidget(Defilement);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    but_ = new QLabel(this);
    but_->setWordWrap(true);
    colonne->addWidget(but_);

    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    for (std::size_t i = 0; i < CodesLegende.size(); ++i) {
        Images[i] = new QLabel(this);
        Images[i]->setFixedSize(TailleCase, TailleCase);
        Images[i]->setObjectName(QStringLiteral("Legende%1").arg(i));
        legendes_[i] = new QLabel(this);
        legendes_[i]->setWordWrap(true);
        // Two columns of three: the legend stays short beside the text.
        const int ligne = static_cast<int>(i % 3);
        const int rang = static_cast<int>(i / 3) * 2;
        grille->addWidget(Images[i], ligne, rang);
        grille->addWidget(legendes_[i], ligne, rang + 1);
    }
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(3, 1);
    colonne->addLayout(grille);

    commandes_ = new QLabel(this);
    commandes_->setWordWrap(true);
    colonne->addWidget(commandes_);

    Defilement->setWidget(contenu);
    cadre->addWidget(Defilement);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    cadre->addWidget(boutons);
    setFixedWidth(LargeurAide);
}

void DialogueAide::Ajuster(const QRect& disponible) {
    // The whole text when it fits, with room left for the window's frame and
    // title bar; otherwise as tall as the screen allows, and the text scrolls.
    constexpr int cadreFenetre = 48;
    QWidget* contenu = Defilement->widget();
    const int largeurTexte = maximumWidth() - layout()->contentsMargins().left() -
                             layout()->contentsMargins().right() -
                             Defilement->verticalScrollBar()->sizeHint().width();
    const int hauteurTexte = contenu->layout()->hasHeightForWidth()
                                 ? contenu->layout()->totalHeightForWidth(largeurTexte)
                                 : contenu->sizeHint().height();
    const int reste = sizeHint().height() - Defilement->sizeHint().height();
    const int voulue = hauteurTexte + reste + 2;
    const int plafond = std::max(200, disponible.height() - cadreFenetre);
    setFixedHeight(std::min(voulue, plafond));
}

void DialogueAide::Preparer(int32_t langue, double echelle) {
    if (!(echelle > 0)) echelle = 1.0;
    const TextesJeu& textes = TextesDuJeu(langue);
    // The legend's cells as large as the board's; the dialog widens by as
    // much for its two columns of them.
    const int cote = static_cast<int>(std::lround(TailleCase * echelle));
    for (QLabel* image : Images) image->setFixedSize(cote, cote);
    setFixedWidth(LargeurAide + 2 * (cote - TailleCase));
    setWindowTitle(SansMnemonique(TexteQt(textes.MnuCommentJouer)));
    but_->setText(TexteQt(textes.AideBut).arg(NbNiveaux));
    commandes_->setText(TexteQt(textes.AideCommandes));
    const auto images = DessinerLegende(devicePixelRatioF(), echelle);
    for (std::size_t i = 0; i < CodesLegende.size(); ++i) {
        legendes_[i]->setText(TexteQt(textes.AideLegendes[i]));
        Images[i]->setPixmap(QPixmap::fromImage(images[i]));
    }
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    Ajuster(ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768));
}

} // namespace kwintel
