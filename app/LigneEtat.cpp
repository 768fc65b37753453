// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneEtat.h"

#include <cmath>

#include "Langue.h"
#include "Niveaux.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include <string_view>

namespace kwintel {

QString TexteEtat(const Progression& p, int32_t langue) {
    if (p.Niveau < 1) return {};
    const TextesJeu& textes = TextesDuJeu(langue);
    QStringList parties;
    parties << TexteQt(textes.EtatNiveau).arg(p.Niveau).arg(NbNiveaux);
    if (p.Gagne) {
        parties << TexteQt(textes.EtatTermine);
    } else {
        parties << TexteQt(textes.EtatCouches).arg(p.Couches);
        if (p.AvecVerrous) parties << TexteQt(textes.EtatVerrous).arg(p.Verrous);
        // While the board refills the list is being rebuilt: no count rather
        // than the one of a board that is gone.
        if (p.CoupsConnus) parties << TexteQt(textes.EtatCoups).arg(p.Coups);
        if (p.SansEchangeUtile) parties << TexteQt(textes.EtatSansEchangeUtile);
    }
    if (p.RecordCoups > 0)
        parties << TexteQt(textes.EtatRecord)
                       .arg(NombreDeCoups(p.RecordCoups, langue))
                       .arg(TexteDuree(p.RecordTempsMs));
    if (p.Robot) parties << TexteQt(textes.EtatRobot);
    return parties.join(QStringLiteral("  ·  "));
}

QString TexteBandeau(int32_t niveau, int32_t langue) {
    return TexteQt(TextesDuJeu(langue).BandeauTermine).arg(niveau);
}

QString TexteBandeauVictoire(const Victoire& v, int32_t langue, bool lu) {
    const TextesJeu& textes = TextesDuJeu(langue);
    // A first win has no record to beat: it says what it took, plainly.
    const bool recordCoups = v.CoupsBattu && !v.Premiere();
    const bool recordTemps = v.TempsBattu && !v.Premiere();
    return TexteQt(recordCoups ? textes.BandeauRecord : textes.BandeauCoups)
               .arg(v.Niveau)
               .arg(NombreDeCoups(v.Coups, langue)) +
           QLatin1Char('\n') +
           (lu ? NombreDEtoiles(v.Etoiles, langue) + QStringLiteral(", ")
               : TexteEtoiles(v.Etoiles) + QStringLiteral("   ")) +
           TexteQt(recordTemps ? textes.BandeauTempsRecord : textes.BandeauTemps)
               .arg(TexteDuree(v.TempsMs));
}

QString TexteDepartNiveau(int32_t niveau, int32_t langue) {
    const TextesJeu& textes = TextesDuJeu(langue);
    // The goal is the same on every level; the cells that hold a layer are
    // the grey ones, light or dark.
    QString texte = TexteQt(textes.DepartNiveau).arg(niveau);
    std::string_view regle;
    switch (RegleDuNiveau(niveau)) {
    case RegleNiveau::RecolorationDesDoublesCouches: regle = textes.RegleRecoloration; break;
    case RegleNiveau::CoucheUseeEnTrou: regle = textes.RegleCoucheEnTrou; break;
    case RegleNiveau::BordsQuiSeResserrent: regle = textes.RegleResserrement; break;
    case RegleNiveau::Aucune: break;
    }
    if (!regle.empty()) texte += QLatin1Char('\n') + TexteQt(regle);
    return texte;
}

LigneEtat::LigneEtat(QWidget* parent) : QLabel(parent) {
    setContentsMargins(8, 0, 8, 0);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    setTextFormat(Qt::PlainText);
}

void LigneEtat::Afficher(const Progression& progression, int32_t langue) {
    progression_ = progression;
    QString texte = TexteEtat(progression, langue);
    if (perdu_ && !texte.isEmpty())
        texte += QStringLiteral("  ·  ") + TexteQt(TextesDuJeu(langue).EtatNiveauPerdu);
    setText(texte);
    // Qt tells a screen reader of each change of the description.
    if (accessibleDescription() != texte) setAccessibleDescription(texte);
    if (TexteChange) TexteChange(texte);
}

void LigneEtat::DefinirPerdu(bool perdu, int32_t langue) {
    if (perdu == perdu_) return;
    perdu_ = perdu;
    Afficher(progression_, langue);
}

namespace {

// The banner as a screen reader sees it: a notification, which readers
// announce as it shows (a label is only read when reached).
class BandeauAccessible : public QAccessibleWidget {
public:
    explicit BandeauAccessible(QWidget* bandeau)
        : QAccessibleWidget(bandeau, QAccessible::Notification) {}
};

QAccessibleInterface* FabriqueBandeau(const QString&, QObject* objet) {
    if (auto* bandeau = dynamic_cast<Bandeau*>(objet)) return new BandeauAccessible(bandeau);
    return nullptr;
}

} // namespace

Bandeau::Bandeau(QWidget* plateau) : QLabel(plateau), minuterie_(new QTimer(this)) {
    static const bool fabriqueInstallee = [] {
        QAccessible::installFactory(FabriqueBandeau);
        return true;
    }();
    (void)fabriqueInstallee;
    minuterie_->setSingleShot(true);
    connect(minuterie_, &QTimer::timeout, this, &QWidget::hide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    QFont police = font();
    police.setBold(true);
    setFont(police);
    Habiller();
    hide();
}

int Bandeau::APlat(int pixels) const { return static_cast<int>(std::lround(pixels * echelle_)); }

void Bandeau::Habiller() {
    // Dark glass over any of the three backgrounds, white text on it.
    setStyleSheet(QStringLiteral("color: white; background-color: rgba(20, 24, 40, 190);"
                                 "border-radius: %1px; padding: %1px %2px;")
                      .arg(APlat(14))
                      .arg(APlat(28)));
    QFont police = font();
    police.setPixelSize(APlat(34));
    setFont(police);
}

void Bandeau::DefinirEchelle(double echelle) {
    if (!(echelle > 0)) echelle = 1.0;
    if (echelle == echelle_) return;
    echelle_ = echelle;
    Habiller();
    // What it says is laid out again at the new size, where it stands.
    if (!texte_.isEmpty()) Changer(texte_, accessibleDescription());
}

void Bandeau::Montrer(const QString& texte, int duree, const QString& lu) {
    minuterie_->stop();
    if (duree > 0) minuterie_->start(duree);
    Changer(texte, lu);
    raise();
    show();
    // Readers say an alert as it comes: the banner does not stay to be found.
    QAccessibleEvent annonce(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&annonce);
}

void Bandeau::Changer(const QString& texte, const QString& lu) {
    texte_ = texte;
    const QString description = lu.isEmpty() ? texte : lu;
    if (accessibleDescription() != description) setAccessibleDescription(description);
    const QWidget* plateau = parentWidget();
    // A second line, the level's own rule, reads as a note under the title.
    // Both shrink, should a long level name or a long rule not fit the board.
    const qsizetype saut = texte.indexOf(QLatin1Char('\n'));
    for (int pas = 34; pas >= 16; pas -= 2) {
        const int taille = APlat(pas);
        if (saut < 0) {
            QFont police = font();
            police.setPixelSize(taille);
            setFont(police);
            setTextFormat(Qt::PlainText);
            setText(texte);
        } else {
            setTextFormat(Qt::RichText);
            setText(
                QStringLiteral("<span style=\"font-size: %1px;\">%2</span><br>"
                               "<span style=\"font-size: %3px; font-weight: normal;\">%4</span>")
                    .arg(taille - 4)
                    .arg(texte.left(saut).toHtmlEscaped())
                    .arg((taille * 3) / 5)
                    .arg(texte.mid(saut + 1).toHtmlEscaped()));
        }
        adjustSize();
        if (width() <= plateau->width() - APlat(16)) break;
    }
    move((plateau->width() - width()) / 2, (plateau->height() - height()) / 2);
}

} // namespace kwintel
