// SPDX-License-Identifier: GPL-3.0-or-later
#include "FenetreNiveaux.h"

#include "Jeu.h"
#include "Langue.h"
#include "Niveaux.h"
#include "PlateformeMuette.h"
#include "Rendu.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace kwintel {

namespace {

// Builds a throwaway game on a silent platform, jumps it to the level and has the shared renderer
// paint that state, so the game in play is not involved. `muette` is declared first and so is
// destroyed after the game built on it.
QImage ApercuNiveau(int32_t niveau, Rendu& rendu, qreal ratio) {
    PlateformeMuette muette;
    Jeu jeu(muette, 1);
    // The level jump of the debug buttons: the layout, and no more.
    jeu.BtnTricheNiveauClick(niveau);
    rendu.FormPaint(jeu);
    // Scaled to physical pixels: at a ratio of 2 the image has twice as many pixels each way as
    // the tile's preview area.
    QImage apercu =
        rendu.Surface().scaled(QSize(CaseNiveau::LargeurApercu, CaseNiveau::HauteurApercu) * ratio,
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Changes no pixel, only the size the image claims: dividing by the ratio brings it back to
    // the preview's logical size.
    apercu.setDevicePixelRatio(ratio);
    return apercu;
}

// Keep this list in step with the switch in FenetreNiveaux::Naviguer: a key named here but not
// there would be accepted by the tile and do nothing. Space is left out, so it reaches
// QAbstractButton and presses the tile as usual.
bool ToucheDeNavigation(int touche) {
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
    }
}

} // namespace

// ---- One level ---------------------------------------------------------------------

CaseNiveau::CaseNiveau(int32_t niveau, QWidget* parent) : QAbstractButton(parent), niveau_(niveau) {
    // Padded to two digits: level 7 is "CaseNiveau07".
    setObjectName(QStringLiteral("CaseNiveau%1").arg(niveau, 2, 10, QLatin1Char('0')));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void CaseNiveau::DefinirApercu(const QImage& apercu) {
    apercu_ = apercu;
    update();
}

void CaseNiveau::Decrire(const QString& titre, const QString& detail, int etoiles, bool enCours) {
    titre_ = titre;
    detail_ = detail;
    etoiles_ = etoiles;
    enCours_ = enCours;
    setText(titre); // what tests read; a screen reader hears the name the window gives
    // paintEvent cuts the detail short when the tile is too narrow; the tooltip keeps it whole.
    setToolTip(detail);
    update();
}

// Has to follow the layout in paintEvent: 8 px above the preview, 6 below it, two lines of text 2
// px apart. With 16 px lines this asks for HauteurApercu + 56, and the second line ends at
// HauteurApercu + 47.
QSize CaseNiveau::sizeHint() const {
    const int ligne = fontMetrics().height();
    return {LargeurApercu + 16, HauteurApercu + 16 + 2 * ligne + 8};
}

void CaseNiveau::keyPressEvent(QKeyEvent* evenement) {
    // Arrows and Enter from the numeric keypad carry KeypadModifier, so that one is let through;
    // with Ctrl, Shift or Alt held, or with no callback set, the key goes to the base class.
    if (Naviguer && ToucheDeNavigation(evenement->key()) &&
        !(evenement->modifiers() & ~Qt::KeypadModifier)) {
        Naviguer(evenement->key());
        evenement->accept();
        return;
    }
    QAbstractButton::keyPressEvent(evenement);
}

void CaseNiveau::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    // Inset by half the widest pen used below (3 px), so that the frame's stroke stays inside the
    // widget instead of being clipped.
    const QRectF cadre = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fond = p.color(QPalette::Base);
    if (isEnabled() && (isDown() || underMouse())) fond = p.color(QPalette::AlternateBase);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(fond);
    peintre.drawRoundedRect(cadre, 8, 8);

    const QRect image((width() - LargeurApercu) / 2, 8, LargeurApercu, HauteurApercu);
    if (!apercu_.isNull()) {
        // A locked level shows its shape, faded: something to look forward to.
        peintre.setOpacity(isEnabled() ? 1.0 : 0.3);
        peintre.drawImage(image, apercu_);
        peintre.setOpacity(1.0);
    }

    // The level in play, and the one the keys are on, are framed.
    if (enCours_ || hasFocus()) {
        // Focus wins when a tile is both focused and in play: the thick highlight hides the
        // thinner mark until the keys move on.
        QPen trait(hasFocus() ? p.color(QPalette::Highlight) : p.color(QPalette::Mid));
        trait.setWidthF(hasFocus() ? 3.0 : 2.0);
        peintre.setPen(trait);
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRoundedRect(cadre, 8, 8);
    }

    const int ligne = fontMetrics().height();
    // Title and stars share this rectangle, one aligned left and the other right; it then moves
    // down a line for the detail.
    QRect texte(8, image.bottom() + 6, width() - 16, ligne);
    QFont gras = font();
    gras.setBold(true);
    peintre.setFont(gras);
    peintre.setPen(p.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    peintre.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter, titre_);
    if (etoiles_ > 0) {
        // Gold on any theme: earned stars read at a glance.
        peintre.setPen(QColor(0xd4, 0x9a, 0x06));
        peintre.drawText(texte, Qt::AlignRight | Qt::AlignVCenter, TexteEtoiles(etoiles_));
    }
    // Back to the plain font before the detail: fontMetrics() measures with the widget's own font,
    // so eliding would misjudge the width if bold were still set.
    peintre.setFont(font());
    peintre.setPen(p.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    texte.translate(0, ligne + 2);
    peintre.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(detail_, Qt::ElideRight, texte.width()));
}

// ---- The window --------------------------------------------------------------------

FenetreNiveaux::FenetreNiveaux(QWidget* parent)
    : QDialog(parent), defilement_(new QScrollArea(this)), fermer_(new QPushButton(this)) {
    auto* grille = new QWidget(defilement_);
    auto* disposition = new QGridLayout(grille);
    disposition->setSpacing(8);
    for (int32_t niveau = 1; niveau <= NbNiveaux; ++niveau) {
        auto* c = new CaseNiveau(niveau, grille);
        // Keys and clicks both end in Choisir, which alone decides whether the level may be
        // chosen.
        c->Naviguer = [this, niveau](int touche) { Naviguer(niveau, touche); };
        connect(c, &QAbstractButton::clicked, this, [this, niveau] { Choisir(niveau); });
        // Levels count from 1, cells and the array from 0: at four a row, level 6 goes to row 1,
        // column 1, and to index 5.
        disposition->addWidget(c, (niveau - 1) / Colonnes, (niveau - 1) % Colonnes);
        cases_[static_cast<std::size_t>(niveau - 1)] = c;
    }
    defilement_->setWidget(grille);
    defilement_->setWidgetResizable(true);
    defilement_->setFrameShape(QFrame::NoFrame);
    defilement_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    fermer_->setObjectName(QStringLiteral("BtnFermerNiveaux"));
    // Enter chooses the level the keys are on, never closes.
    fermer_->setAutoDefault(false);
    connect(fermer_, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(defilement_);
    colonne->addWidget(fermer_, 0, Qt::AlignRight);

    // Four levels a row and as many rows as an 800 x 600 screen leaves room
    // for; the rest scrolls.
    grille->ensurePolished();
    // The hint depends only on constants and the font, so the first tile stands for them all.
    const QSize tuile = cases_[0]->sizeHint();
    // The horizontal scroll bar is off, so the width must hold a full row plus the vertical bar;
    // any less would cut off the last column with no way to reach it.
    const int largeur = Colonnes * tuile.width() + (Colonnes - 1) * disposition->spacing() +
                        disposition->contentsMargins().left() +
                        disposition->contentsMargins().right() +
                        defilement_->verticalScrollBar()->sizeHint().width();
    defilement_->setMinimumWidth(largeur);
    // Three rows plus 120 px for the rest, capped at 540: tiles 130 px high give 510, tiles of 170
    // px would give 630 and get 540.
    resize(largeur + colonne->contentsMargins().left() + colonne->contentsMargins().right(),
           std::min(540, 3 * tuile.height() + 120));
}

// Null outside 1 to NbNiveaux. Choisir checks for it; showEvent and Naviguer dereference the
// result directly and rely on having clamped the number beforehand.
CaseNiveau* FenetreNiveaux::Case(int32_t niveau) const {
    if (niveau < 1 || niveau > NbNiveaux) return nullptr;
    return cases_[static_cast<std::size_t>(niveau - 1)];
}

// Refreshes every text, lock and star for the given records and language, and clears the last
// choice, so that closing without choosing leaves `choisi_` at 0. The previews depend on none of
// this and are left alone.
void FenetreNiveaux::Preparer(const Records& records, int32_t atteint, int32_t courant,
                              int32_t langue) {
    const TextesJeu& textes = TextesDuJeu(langue);
    setWindowTitle(TexteQt(textes.TitreNiveaux));
    fermer_->setText(TexteQt(textes.Fermer));
    choisi_ = 0;
    courant_ = std::clamp(courant, 1, NbNiveaux);
    // At least 1, so the first level is open whatever is passed in; showEvent and Naviguer fall
    // back on it.
    atteint = std::clamp(atteint, 1, NbNiveaux);
    for (CaseNiveau* c : cases_) {
        const int32_t niveau = c->Niveau();
        const bool ouvert = niveau <= atteint;
        const Record record = records.De(niveau);
        QString detail = TexteQt(textes.NiveauSansRecord);
        if (!ouvert)
            detail = TexteQt(textes.NiveauVerrouille);
        else if (record.Existe())
            detail = TexteQt(textes.RecordCoupsTemps)
                         .arg(NombreDeCoups(record.Coups, langue))
                         .arg(TexteDuree(record.TempsMs));
        // A locked level gets no stars, even if a record exists for it; its detail and spoken name
        // put the lock before the record too.
        const int etoiles = ouvert ? Etoiles(record.Coups, MedianeRobot(niveau)) : 0;
        c->setEnabled(ouvert);
        c->Decrire(TexteQt(textes.NiveauNumero).arg(niveau), detail, etoiles, niveau == courant_);
        // A screen reader says it all in the name, the stars in words, and
        // which level is in play in the description.
        QString nom = TexteQt(textes.NomCaseSansRecord).arg(niveau);
        // Each arg() fills the lowest-numbered marker left, so a translation must number level,
        // moves, time and stars in that order, wherever it places them in the sentence.
        if (!ouvert)
            nom = TexteQt(textes.NomCaseVerrouillee).arg(niveau);
        else if (record.Existe())
            nom = TexteQt(textes.NomCaseRecord)
                      .arg(niveau)
                      .arg(NombreDeCoups(record.Coups, langue))
                      .arg(TexteDuree(record.TempsMs))
                      .arg(NombreDEtoiles(etoiles, langue));
        c->setAccessibleName(nom);
        c->setAccessibleDescription(niveau == courant_ ? TexteQt(textes.CaseEnCours) : QString());
    }
}

void FenetreNiveaux::DessinerApercus() {
    const qreal ratio = devicePixelRatioF();
    // A preview varies only with its level and the screen's pixel ratio, so showing the window
    // again at the same ratio reuses the images.
    if (ratio == ratioApercus_) return;
    ratioApercus_ = ratio;
    Rendu rendu(ratio);
    // Level by level of each background: the renderer keeps one background
    // decoded, so each is decoded once.
    std::vector<CaseNiveau*> parFond(cases_.begin(), cases_.end());
    // Sorts a copy of the pointers: `cases_` itself must stay in level order, since Case finds a
    // tile by its index.
    std::stable_sort(parFond.begin(), parFond.end(), [](CaseNiveau* a, CaseNiveau* b) {
        return NumeroFond(a->Niveau()) < NumeroFond(b->Niveau());
    });
    for (CaseNiveau* c : parFond) c->DefinirApercu(ApercuNiveau(c->Niveau(), rendu, ratio));
}

void FenetreNiveaux::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    DessinerApercus();
    CaseNiveau* depart = Case(courant_);
    // The level in play may lie beyond the last one reached, and a disabled tile cannot take the
    // focus.
    if (!depart->isEnabled()) depart = cases_[0];
    depart->setFocus(Qt::OtherFocusReason);
    defilement_->ensureWidgetVisible(depart);
}

// The one place that records a choice: a locked or unknown level is ignored and the window stays
// open, otherwise the dialog closes as accepted.
void FenetreNiveaux::Choisir(int32_t niveau) {
    const CaseNiveau* c = Case(niveau);
    if (!c || !c->isEnabled()) return;
    choisi_ = niveau;
    accept();
}

// Moves by level number rather than by place in the grid, so Left from the start of a row goes to
// the end of the row above. At four a row, Up from level 2 gives -2, clamped to 1; Down from level
// 5 gives 9, and with seven levels reached steps back to 7.
void FenetreNiveaux::Naviguer(int32_t depuis, int touche) {
    int32_t vers = depuis;
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Choisir(depuis); return;
    case Qt::Key_Left: vers = depuis - 1; break;
    case Qt::Key_Right: vers = depuis + 1; break;
    case Qt::Key_Up: vers = depuis - Colonnes; break;
    case Qt::Key_Down: vers = depuis + Colonnes; break;
    case Qt::Key_Home: vers = 1; break;
    case Qt::Key_End: vers = NbNiveaux; break;
    default: return;
    }
    // Past the levels reached, the keys stop at the last one reached.
    vers = std::clamp(vers, 1, NbNiveaux);
    while (vers > 1 && !Case(vers)->isEnabled()) --vers;
    CaseNiveau* cible = Case(vers);
    cible->setFocus(Qt::OtherFocusReason);
    defilement_->ensureWidgetVisible(cible);
}

} // namespace kwintel
