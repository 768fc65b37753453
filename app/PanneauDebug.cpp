// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanneauDebug.h"

#include <QPainter>

namespace kwintel {

namespace {

// Row pitch in logical pixels, shared by both columns: row 3 starts 45 pixels down.
constexpr int Interligne = 15;
// Ends the rows as well as separating groups: `Ecrire` draws over its previous picture without
// clearing it, so when "Combo=12" becomes "Combo=9" the trailing spaces paint over what the longer
// text left.
const QString Blanc = QStringLiteral("     ");

QString Etat(bool actif) { return actif ? QStringLiteral("True") : QStringLiteral("False"); }

// Liberation Sans stands in where Arial is not installed.
QFont PolicePanneau() {
    QFont police(QStringLiteral("Arial"), 7);
    police.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return police;
}

} // namespace

PanneauDebug::PanneauDebug(QWidget* parent) : QWidget(parent) {
    // The strip right of the board, from the window's x = 760, over the full
    // height of the enlarged client area.
    setGeometry(LargeurPlateau, 0, 250, HauteurPlateau + 20);
    // Qt then erases nothing before a paint, so `paintEvent` has to cover the panel itself, blank
    // or not.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Builds the left column as text only. An entry's index is its row in `Ecrire`, so a line added
// here moves all those below it; pairs read column, then row.
QStringList PanneauDebug::Valeurs(const Jeu& jeu, bool debugActif) {
    auto ligne = [](const QString& texte) { return texte + Blanc; };
    auto n = [](int64_t v) { return QString::number(v); };
    QStringList lignes{
        ligne(QStringLiteral("Niveau=") + n(jeu.Etat().Niveau)),
        ligne(QStringLiteral("Combo=") + n(jeu.Etat().Combo)),
        ligne(QStringLiteral("Survol=") + n(jeu.Etat().Survol.Colonne) + u',' +
              n(jeu.Etat().Survol.Ligne)),
        ligne(QStringLiteral("Selection=") + n(jeu.Etat().Selection.Colonne) + u',' +
              n(jeu.Etat().Selection.Ligne)),
        ligne(QStringLiteral("RotOrig=") + n(jeu.Etat().RotOrig.Colonne) + u',' +
              n(jeu.Etat().RotOrig.Ligne) + QStringLiteral("->") +
              n(jeu.Etat().RotOrig.Code.Code())),
        ligne(QStringLiteral("RotDest=") + n(jeu.Etat().RotDest.Colonne) + u',' +
              n(jeu.Etat().RotDest.Ligne) + QStringLiteral("->") +
              n(jeu.Etat().RotDest.Code.Code())),
        ligne(QStringLiteral("RotSens=") + n(jeu.Etat().RotSens)),
        Blanc,
        ligne(QStringLiteral("Rot.Enabled=") + Etat(jeu.TmrRotation().Enabled())),
        ligne(QStringLiteral("Sup.Enabled=") + Etat(jeu.TmrSuppression().Enabled())),
        ligne(QStringLiteral("Des.Enabled=") + Etat(jeu.TmrDescente().Enabled())),
        ligne(QStringLiteral("Debug.Enabled=") + Etat(debugActif)),
        ligne(QStringLiteral("Niv25.Enabled=") + Etat(jeu.TmrNiveau25().Enabled())),
        Blanc,
        ligne(QStringLiteral("InitNiveauEnCours=") + Etat(jeu.Etat().InitNiveauEnCours)),
        ligne(QStringLiteral("ConseilEnCours=") + Etat(jeu.Etat().ConseilEnCours)),
        Blanc,
        ligne(QStringLiteral("Rot.Interval=") + n(jeu.TmrRotation().Interval())),
        ligne(QStringLiteral("Sup.Interval=") + n(jeu.TmrSuppression().Interval())),
        ligne(QStringLiteral("Des.Interval=") + n(jeu.TmrDescente().Interval())),
        ligne(QStringLiteral("Rot_CptLargeur=") + n(jeu.Etat().Rot_CptLargeur)),
        ligne(QStringLiteral("Sup_Cpt=") + n(jeu.Etat().Sup_Cpt)),
        ligne(QStringLiteral("Des_CptPiecesDesc=") + n(jeu.Etat().Des_CptPiecesDesc)),
        Blanc,
        ligne(QStringLiteral("LstCoups=") + n(static_cast<int64_t>(jeu.Etat().LstCoups.size()))),
        Blanc,
    };
    // Numbered from 1 on two digits: index 0 shows as AutoControle_01. The three spaces at the end
    // serve as `Blanc` does.
    const auto controles = jeu.Etat().Controles.Valeurs();
    for (int i = 0; i < static_cast<int>(controles.size()); ++i)
        lignes << QStringLiteral("AutoControle_%1=%2   ")
                      .arg(i + 1, 2, 10, QLatin1Char('0'))
                      .arg(controles[i]);
    return lignes;
}

void PanneauDebug::Effacer() {
    // A blank panel needs no picture: most games never show it, and its
    // picture would hold half a megabyte for nothing.
    image_ = QImage();
    update();
}

// Brings the kept picture up to date; `paintEvent` only copies it, so the values shown are those
// of the last call, until `Effacer` drops them.
void PanneauDebug::Ecrire(const Jeu& jeu, bool debugActif) {
    const qreal ratio = devicePixelRatioF();
    // Made again when the panel changed height with the board's size.
    if (image_.isNull() || image_.devicePixelRatio() != ratio ||
        image_.deviceIndependentSize().toSize() != size()) {
        // Sized in device pixels to stay sharp: at a ratio of 2, a panel 250 wide gets 500 pixels
        // across.
        image_ = QImage(size() * ratio, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the text covers only part of them.
        image_.fill(palette().color(QPalette::Window));
    }
    QPainter p(&image_);
    p.setFont(PolicePanneau());
    p.setPen(palette().color(QPalette::WindowText));
    // Each text paints its own background, which is what replaces the old values.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(palette().window());
    // `drawText` places the baseline, so the ascent is added to put a row's top at its multiple of
    // `Interligne`. Read after `setFont`, as it depends on the font.
    const int ascent = p.fontMetrics().ascent();
    const QStringList lignes = Valeurs(jeu, debugActif);
    // The x positions are given in window coordinates; taking off `LargeurPlateau`, the panel's
    // left edge, makes them the panel's own.
    for (int i = 0; i < lignes.size(); ++i)
        p.drawText(QPoint(Gauche - LargeurPlateau, i * Interligne + ascent), lignes[i]);
    // Entries below the bottom edge fall outside the image and are dropped.
    const int hauteur = height();
    // Stops at the first row starting at or past the bottom: with a height of 600, row 39 (585) is
    // drawn and row 40 is not, however long the list.
    for (int i = 0; i < static_cast<int>(jeu.Etat().LstCoups.size()) && i * Interligne < hauteur;
         ++i)
        p.drawText(QPoint(GaucheCoups - LargeurPlateau, i * Interligne + ascent),
                   QStringLiteral("LstCoups[%1]=%2   ")
                       .arg(i)
                       .arg(QString::fromStdString(jeu.Etat().LstCoups[i].Texte())));
    // Only schedules the repaint, which comes once `p` has finished with the image.
    update();
}

void PanneauDebug::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    if (image_.isNull())
        peintre.fillRect(rect(), palette().color(QPalette::Window));
    else
        peintre.drawImage(QPointF(0, 0), image_);
}

} // namespace kwintel
