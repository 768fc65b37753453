// SPDX-License-Identifier: GPL-3.0-or-later
#include "Aide.h"

#include "Jeu.h"
#include "Langue.h"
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

namespace kwintel {

namespace {

struct TextesAide {
    QString but;
    std::array<QString, CodesLegende.size()> legendes;
    QString commandes;
};

TextesAide TextesDe(int32_t langue) {
    if (langue == LangueFrancais)
        return {
            QStringLiteral(
                "<p>Échangez deux gemmes voisines pour aligner trois gemmes ou plus de la "
                "même couleur, en ligne ou en colonne. Une ligne disparaît, et chaque case "
                "qu'elle traverse perd une couche. Les gemmes au-dessus tombent et de "
                "nouvelles arrivent par le haut\u00a0; un échange qui ne forme pas de ligne est "
                "annulé.</p><p><b>Le niveau est gagné quand il ne reste plus aucune "
                "couche.</b> Il y a 31 niveaux.</p>"),
            {QStringLiteral("Une gemme, sur une case sans couche"),
             QStringLiteral("Une couche à retirer (gris clair)\u00a0: une ligne"),
             QStringLiteral("Deux couches (gris foncé)\u00a0: deux lignes"),
             QStringLiteral("Un cadenas\u00a0: la gemme ne bouge pas\u00a0; une ligne l'ouvre"),
             QStringLiteral("Deux cadenas\u00a0: deux lignes pour les ouvrir"),
             QStringLiteral("Un trou\u00a0: hors du plateau, les gemmes passent à côté")},
            QStringLiteral(
                "<p><b>Souris</b>\u00a0: cliquez une gemme puis sa voisine, ou faites glisser "
                "une gemme sur sa voisine. Cliquez la gemme choisie pour la lâcher.</p>"
                "<p><b>Clavier</b>\u00a0: les flèches déplacent le curseur, Espace ou Entrée "
                "cliquent, Échap lâche la gemme choisie.</p>"
                "<table cellspacing=\"2\">"
                "<tr><td><b>F1</b></td><td>cette aide</td></tr>"
                "<tr><td><b>F2</b></td><td>nouvelle partie, au niveau 1</td></tr>"
                "<tr><td><b>Ctrl+R</b></td><td>recommencer le niveau</td></tr>"
                "<tr><td><b>Ctrl+L</b></td><td>les niveaux, vos records et vos étoiles</td></tr>"
                "<tr><td><b>F3</b></td><td>conseil\u00a0: un échange possible clignote</td></tr>"
                "<tr><td><b>F4</b></td><td>le robot joue seul (F4 encore pour l'arrêter)</td></tr>"
                "<tr><td><b>F9</b></td><td>jeu facile\u00a0: une flèche sur chaque échange "
                "possible</td></tr>"
                "<tr><td><b>F10</b></td><td>jeu rapide</td></tr>"
                "<tr><td><b>Ctrl+Q</b></td><td>quitter (le niveau est gardé)</td></tr>"
                "</table>"),
        };
    return {
        QStringLiteral(
            "<p>Swap two neighbouring gems to line up three or more gems of one colour, "
            "across or down. A line vanishes, and every cell it crosses loses one layer. "
            "The gems above fall and new ones drop in from the top; a swap that makes no "
            "line is undone.</p><p><b>A level is won when no layer is left.</b> There are "
            "31 levels.</p>"),
        {QStringLiteral("A gem, on a cell with no layer"),
         QStringLiteral("One layer to clear (light grey): one line"),
         QStringLiteral("Two layers (dark grey): two lines"),
         QStringLiteral("A lock: the gem cannot move; a line opens it"),
         QStringLiteral("Two locks: two lines to open them"),
         QStringLiteral("A hole: not part of the board, gems fall past it")},
        QStringLiteral(
            "<p><b>Mouse</b>: click a gem, then its neighbour, or drag a gem onto its "
            "neighbour. Click the selected gem to let it go.</p>"
            "<p><b>Keyboard</b>: the arrow keys move the cursor, Space or Enter clicks, "
            "Escape lets the selected gem go.</p>"
            "<table cellspacing=\"2\">"
            "<tr><td><b>F1</b></td><td>this help</td></tr>"
            "<tr><td><b>F2</b></td><td>new game, from level 1</td></tr>"
            "<tr><td><b>Ctrl+R</b></td><td>restart the level</td></tr>"
            "<tr><td><b>Ctrl+L</b></td><td>the levels, your records and stars</td></tr>"
            "<tr><td><b>F3</b></td><td>advice: one possible swap flashes</td></tr>"
            "<tr><td><b>F4</b></td><td>the robot plays by itself (F4 again to stop it)</td></tr>"
            "<tr><td><b>F9</b></td><td>easy game: an arrow on every possible swap</td></tr>"
            "<tr><td><b>F10</b></td><td>fast game</td></tr>"
            "<tr><td><b>Ctrl+Q</b></td><td>quit (the level is kept)</td></tr>"
            "</table>"),
    };
}

} // namespace

std::array<QImage, CodesLegende.size()> DessinerLegende(qreal ratio) {
    PlateformeMuette muette;
    Jeu jeu(muette, 0);
    Rendu rendu(ratio);
    std::array<QImage, CodesLegende.size()> images;
    for (std::size_t i = 0; i < CodesLegende.size(); ++i) {
        // Side by side in the top row; level 0 has the first background.
        const int colonne = static_cast<int>(i) + 1;
        jeu.Aff(colonne, 1, CodesLegende[i], false);
        rendu.DessinerCase(jeu, colonne, 1);
        const int cote = TailleCase * rendu.Echelle();
        images[i] = rendu.Surface().copy((colonne - 1) * cote, 0, cote, cote);
        images[i].setDevicePixelRatio(rendu.Echelle());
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
    const int largeurTexte = LargeurAide - layout()->contentsMargins().left() -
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

void DialogueAide::Preparer(int32_t langue) {
    const TextesAide textes = TextesDe(langue);
    setWindowTitle(TextesDeLangue(langue).MnuCommentJouer);
    but_->setText(textes.but);
    commandes_->setText(textes.commandes);
    const auto images = DessinerLegende(devicePixelRatioF());
    for (std::size_t i = 0; i < CodesLegende.size(); ++i) {
        legendes_[i]->setText(textes.legendes[i]);
        Images[i]->setPixmap(QPixmap::fromImage(images[i]));
    }
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    Ajuster(ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768));
}

} // namespace kwintel
