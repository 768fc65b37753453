// SPDX-License-Identifier: GPL-3.0-or-later
#include "LigneEtat.h"

#include "Langue.h"
#include "Niveaux.h"

#include <QStringList>

namespace kwintel {

QString TexteEtat(const Progression& p, int32_t langue) {
    if (p.Niveau < 1) return {};
    const bool fr = langue == LangueFrancais;
    // French puts a no-break space before the colon.
    const QString deuxPoints = fr ? QStringLiteral("\u00a0: ") : QStringLiteral(": ");
    QStringList parties;
    parties << (fr ? QStringLiteral("Niveau %1 sur %2") : QStringLiteral("Level %1 of %2"))
                   .arg(p.Niveau)
                   .arg(NbNiveaux);
    if (p.Gagne) {
        parties << (fr ? QStringLiteral("terminé") : QStringLiteral("cleared"));
    } else {
        parties << (fr ? QStringLiteral("Couches à retirer") : QStringLiteral("Layers to clear")) +
                       deuxPoints + QString::number(p.Couches);
        if (p.AvecVerrous)
            parties << (fr ? QStringLiteral("Cadenas") : QStringLiteral("Locks")) + deuxPoints +
                           QString::number(p.Verrous);
        parties << (fr ? QStringLiteral("Coups possibles") : QStringLiteral("Swaps available")) +
                       deuxPoints + QString::number(p.Coups);
    }
    if (p.Robot)
        parties << (fr ? QStringLiteral("le robot joue") : QStringLiteral("robot playing"));
    return parties.join(QStringLiteral("  ·  "));
}

QString TexteBandeau(int32_t niveau, int32_t langue) {
    return (langue == LangueFrancais ? QStringLiteral("Niveau %1 terminé\u00a0!")
                                     : QStringLiteral("Level %1 cleared"))
        .arg(niveau);
}

LigneEtat::LigneEtat(QWidget* parent) : QLabel(parent) {
    setContentsMargins(8, 0, 8, 0);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    setTextFormat(Qt::PlainText);
}

void LigneEtat::Afficher(const Progression& progression, int32_t langue) {
    progression_ = progression;
    setText(TexteEtat(progression, langue));
}

Bandeau::Bandeau(QWidget* plateau) : QLabel(plateau) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    QFont police = font();
    police.setPixelSize(34);
    police.setBold(true);
    setFont(police);
    // Dark glass over any of the three backgrounds, white text on it.
    setStyleSheet(
        QStringLiteral("color: white; background-color: rgba(20, 24, 40, 190);"
                       "border-radius: 14px; padding: 14px 28px;"));
    hide();
}

void Bandeau::Montrer(const QString& texte) {
    setText(texte);
    adjustSize();
    const QWidget* plateau = parentWidget();
    move((plateau->width() - width()) / 2, (plateau->height() - height()) / 2);
    raise();
    show();
}

} // namespace kwintel
