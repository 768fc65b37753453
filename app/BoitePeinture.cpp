#include "BoitePeinture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kwintel {

namespace {

QRect RectCase(int colonne, int ligne) {
    return {(colonne - 1) * TailleCase, (ligne - 1) * TailleCase, TailleCase, TailleCase};
}

} // namespace

BoitePeinture::BoitePeinture(Jeu& jeu, Souris& souris, QWidget* parent)
    : QWidget(parent), jeu_(jeu), souris_(souris), peintre_(CreerPeintre(devicePixelRatioF())) {
    setFixedSize(LargeurPlateau, HauteurPlateau);
    // The image covers every pixel: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

BoitePeinture::~BoitePeinture() = default;

void BoitePeinture::Montrer(const QRect& zone) {
    if (!silence_) update(zone);
}

void BoitePeinture::DessinerCase(int colonne, int ligne) {
    peintre_->DessinerCase(jeu_, colonne, ligne);
    Montrer(RectCase(colonne, ligne));
}

void BoitePeinture::Repeindre() {
    const bool avant = silence_;
    silence_ = true;
    jeu_.FormPaint();
    silence_ = avant;
    Montrer(rect());
}

void BoitePeinture::DessinerCadreRotation() {
    peintre_->DessinerCadreRotation(jeu_);
    Montrer(RectCase(jeu_.RotOrig.Colonne, jeu_.RotOrig.Ligne)
                .united(RectCase(jeu_.RotDest.Colonne, jeu_.RotDest.Ligne)));
}

void BoitePeinture::DessinerConseil(int colonne, int ligne) {
    peintre_->DessinerConseil(colonne, ligne);
    Montrer(RectCase(colonne, ligne));
}

void BoitePeinture::DessinerCadresRobot(int c1, int l1, int c2, int l2) {
    peintre_->DessinerCadresRobot(c1, l1, c2, l2);
    // The 8-pixel pen straddles each cell's outline.
    constexpr int debord = 5;
    Montrer(RectCase(c1, l1).united(RectCase(c2, l2)).adjusted(-debord, -debord, debord, debord));
}

void BoitePeinture::paintEvent(QPaintEvent*) {
    if (peintre_->Ratio() != devicePixelRatioF()) {
        // Moved to a screen of another density: draw the board again at the
        // new one rather than scaling a blurred copy.
        peintre_ = CreerPeintre(devicePixelRatioF());
        const bool avant = silence_;
        silence_ = true;
        jeu_.FormPaint();
        silence_ = avant;
    }
    QPainter(this).drawImage(QPointF(0, 0), peintre_->Image());
    if (PremierePeinture && jeu_.Niveau != 0) {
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

void BoitePeinture::MajCurseur() {
    const Qt::CursorShape forme =
        souris_.CurseurCourant() == Curseur::Main ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != forme) setCursor(forme);
}

} // namespace kwintel
