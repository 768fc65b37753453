// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoitePeinture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kwintel {

namespace {

// The renderer draws at 1 or 2 device pixels per board pixel: the @2x artwork
// for any screen denser than 1.
int EchellePour(qreal ratio) { return ratio > 1 ? 2 : 1; }

} // namespace

BoitePeinture::BoitePeinture(const Jeu& jeu, Souris& souris, Clavier& clavier, QWidget* parent)
    : QWidget(parent), jeu_(jeu), souris_(souris), clavier_(clavier) {
    setFixedSize(LargeurPlateau, HauteurPlateau);
    // The board covers every pixel: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The board takes the keys: keyboard play.
    setFocusPolicy(Qt::StrongFocus);
}

kwintel::Rendu& BoitePeinture::RenduAJour() {
    rendu_->DefinirCurseur(clavier_.Position());
    return *rendu_;
}

BoitePeinture::~BoitePeinture() = default;

void BoitePeinture::PreparerRendu() {
    rendu_ = std::make_unique<kwintel::Rendu>(devicePixelRatioF());
    RenduAJour().FormPaint(jeu_);
    update();
}

void BoitePeinture::Montrer(const QRect& zone) { update(zone); }

void BoitePeinture::DessinerCase(int colonne, int ligne) {
    if (!rendu_) return;
    RenduAJour().DessinerCase(jeu_, colonne, ligne);
    Montrer(Rendu::RectangleCase(colonne, ligne));
}

void BoitePeinture::Repeindre() {
    if (!rendu_) return;
    RenduAJour().FormPaint(jeu_);
    Montrer(rect());
}

void BoitePeinture::DessinerCadreRotation() {
    if (!rendu_) return;
    rendu_->DessinerCadreRotation(jeu_);
    Montrer(
        Rendu::RectangleCase(jeu_.Etat().RotOrig.Colonne, jeu_.Etat().RotOrig.Ligne)
            .united(Rendu::RectangleCase(jeu_.Etat().RotDest.Colonne, jeu_.Etat().RotDest.Ligne)));
}

void BoitePeinture::DessinerConseil(int colonne, int ligne) {
    if (!rendu_) return;
    rendu_->DessinerConseil(colonne, ligne);
    Montrer(Rendu::RectangleCase(colonne, ligne));
}

void BoitePeinture::DessinerCadresRobot(int c1, int l1, int c2, int l2) {
    if (!rendu_) return;
    rendu_->DessinerCadresRobot(c1, l1, c2, l2);
    // The 8-pixel pen straddles each cell's outline.
    constexpr int debord = 5;
    Montrer(Rendu::RectangleCase(c1, l1)
                .united(Rendu::RectangleCase(c2, l2))
                .adjusted(-debord, -debord, debord, debord));
}

void BoitePeinture::paintEvent(QPaintEvent* evenement) {
    if (!rendu_) return;
    if (rendu_->Echelle() != EchellePour(devicePixelRatioF())) {
        // Moved to a screen of another density: the board is drawn again
        // from the game's state rather than scaled into a blur.
        rendu_ = std::make_unique<kwintel::Rendu>(devicePixelRatioF());
        RenduAJour().FormPaint(jeu_);
    }
    const QRect zone = evenement->rect();
    const int echelle = rendu_->Echelle();
    QPainter(this).drawImage(zone, rendu_->Surface(),
                             QRect(zone.topLeft() * echelle, zone.size() * echelle));
    if (PremierePeinture && jeu_.Etat().Niveau != 0) {
        auto rappel = std::move(PremierePeinture);
        PremierePeinture = nullptr;
        rappel();
    }
}

void BoitePeinture::Glisser(QPoint point, EtatGlisser etat) {
    souris_.PbxJeuDragOver(point.x(), point.y(), etat);
}

void BoitePeinture::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return;
    const QPoint point = evenement->position().toPoint();
    clavier_.Masquer();
    // A drag whose release went elsewhere (a message box took the pointer)
    // simply gives way to the new one.
    glisse_ = true;
    dedans_ = true;
    Glisser(point, EtatGlisser::Entree);
    Glisser(point, EtatGlisser::Deplacement);
    MajCurseur();
}

void BoitePeinture::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint point = evenement->position().toPoint();
    // Qt also sends a move when the window changes under a resting pointer;
    // only a pointer that really moved takes the board back from the keys.
    if (point != dernierPoint_) {
        dernierPoint_ = point;
        clavier_.Masquer();
    }
    if (glisse_ && !(evenement->buttons() & Qt::LeftButton)) glisse_ = dedans_ = false;
    if (!glisse_) {
        souris_.PbxJeuMouseMove(point.x(), point.y());
    } else if (rect().contains(point)) {
        if (!dedans_) {
            dedans_ = true;
            Glisser(point, EtatGlisser::Entree);
        }
        Glisser(point, EtatGlisser::Deplacement);
    } else if (dedans_) {
        dedans_ = false;
        Glisser(point, EtatGlisser::Sortie);
    }
    MajCurseur();
}

void BoitePeinture::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton || !glisse_) return;
    const bool sortir = dedans_;
    glisse_ = dedans_ = false;
    // Off the board the leave was given when the pointer went out; a release
    // off the board with no motion before it leaves here.
    if (sortir) Glisser(evenement->position().toPoint(), EtatGlisser::Sortie);
    MajCurseur();
}

void BoitePeinture::keyPressEvent(QKeyEvent* evenement) {
    // Keys held with a modifier belong to the window's shortcuts.
    if (evenement->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(evenement);
        return;
    }
    ToucheClavier touche;
    switch (evenement->key()) {
    case Qt::Key_Left: touche = ToucheClavier::Gauche; break;
    case Qt::Key_Right: touche = ToucheClavier::Droite; break;
    case Qt::Key_Up: touche = ToucheClavier::Haut; break;
    case Qt::Key_Down: touche = ToucheClavier::Bas; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: touche = ToucheClavier::Appui; break;
    case Qt::Key_Escape: touche = ToucheClavier::Echappe; break;
    default: QWidget::keyPressEvent(evenement); return;
    }
    clavier_.Touche(touche);
}

void BoitePeinture::MajCurseur() {
    const Qt::CursorShape forme =
        souris_.CurseurCourant() == Curseur::Main ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != forme) setCursor(forme);
}

} // namespace kwintel
