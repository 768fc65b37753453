// SPDX-License-Identifier: GPL-3.0-or-later
#include "CartePause.h"

#include "Langue.h"
#include "Textes.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kwintel {

// Lays an opaque card over the board and turns a left click or a key press on it into a call of
// Reprendre. The card starts hidden and watches the board through an event filter, which keeps
// both geometries equal and swallows the board's mouse, wheel and key events while the card is
// visible. Montrer and Cacher pass the keyboard focus to the card and back, and both press
// handlers end in Demander. Asking to resume does not hide the card by itself: that takes a call
// to Cacher.
CartePause::CartePause(QWidget* plateau) : QWidget(plateau->parentWidget()), plateau_(plateau) {
    setObjectName(QStringLiteral("CartePause"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    plateau->installEventFilter(this);
    setGeometry(plateau->geometry());
    Traduire(LangueFrancais);
    hide();
}

void CartePause::Traduire(int32_t langue) {
    const TextesJeu& textes = TextesDuJeu(langue);
    titre_ = TexteQt(textes.PauseEnCours);
    consigne_ = TexteQt(textes.PauseReprendre);
    // A repaint is enough after a change of language, since paintEvent measures both texts afresh
    // each time.
    update();
}

void CartePause::Montrer() {
    if (plateau_) setGeometry(plateau_->geometry());
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

void CartePause::Cacher() {
    // Read before hide(), because a hidden widget loses the focus. The board gets the keyboard
    // back only if the card held it, so another widget the player moved to keeps it.
    const bool avaitLeClavier = hasFocus();
    hide();
    if (avaitLeClavier && plateau_) plateau_->setFocus(Qt::OtherFocusReason);
}

void CartePause::Demander() {
    if (Reprendre) Reprendre();
}

void CartePause::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    // The board hidden whole: a paused board is not for study.
    peintre.fillRect(rect(), QColor(18, 20, 34));

    QFont police = font();
    police.setBold(true);
    police.setPixelSize(34);
    const QFontMetrics mesureTitre(police);
    QFont petite = font();
    petite.setPixelSize(17);
    const QFontMetrics mesureConsigne(petite);

    const int marge = 28;
    // The wider text plus both margins, but at least 16 pixels clear on each side: in a 400-pixel
    // widget, a 300-pixel text gives min(368, 356) = 356, and a 500-pixel one gives 368.
    const int largeur =
        std::min(width() - 32, std::max(mesureTitre.horizontalAdvance(titre_),
                                        mesureConsigne.horizontalAdvance(consigne_)) +
                                   2 * marge);
    const int hauteur = mesureTitre.height() + mesureConsigne.height() + 2 * marge + 12;
    const QRectF carte((width() - largeur) / 2.0, (height() - hauteur) / 2.0, largeur, hauteur);
    QPainterPath contour;
    contour.addRoundedRect(carte, 14, 14);
    peintre.fillPath(contour, QColor(36, 42, 68));
    peintre.setPen(QPen(QColor(120, 140, 200), 2));
    peintre.drawPath(contour);

    peintre.setPen(Qt::white);
    peintre.setFont(police);
    const QRectF zoneTitre(carte.left(), carte.top() + marge, carte.width(), mesureTitre.height());
    peintre.drawText(zoneTitre, Qt::AlignCenter, titre_);
    peintre.setFont(petite);
    peintre.setPen(QColor(210, 215, 235));
    const QRectF zoneConsigne(carte.left() + 8, zoneTitre.bottom() + 12, carte.width() - 16,
                              mesureConsigne.height());
    peintre.drawText(zoneConsigne, Qt::AlignCenter | Qt::TextWordWrap, consigne_);
}

void CartePause::mousePressEvent(QMouseEvent* evenement) {
    evenement->accept();
    if (evenement->button() == Qt::LeftButton) Demander();
}

void CartePause::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: QWidget::keyPressEvent(evenement); return;
    default: break;
    }
    evenement->accept();
    // Auto-repeat is swallowed but does not resume, so a key still held down when the pause came
    // cannot end it at once.
    if (!evenement->isAutoRepeat()) Demander();
}

bool CartePause::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != plateau_) return false;
    switch (evenement->type()) {
    case QEvent::Move:
    // Returning false lets the board handle its own move or resize as well.
    case QEvent::Resize: setGeometry(plateau_->geometry()); return false;
    // Under the card the board takes nothing: no click, no drag, no key.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: return isVisible();
    default: return false;
    }
}

} // namespace kwintel
