// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Textes.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <string_view>

namespace kwintel {

// First-run language from the system's: French for French of France, Belgium,
// Canada, Switzerland, Luxembourg and Monaco, and for Arabic of Algeria,
// Morocco and Tunisia (where French is the other language of the desktop);
// English for everything else, other French-speaking regions included.
int32_t LangueParDefaut(const QLocale& systeme);

// A text of the game's tables as the window shows it. The tables hold
// UTF-8 with no library behind them (the replay runner words the rules'
// messages from them too); the window converts where it uses a text.
inline QString TexteQt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// A number of swaps as the texts say it: "1 swap", "23 swaps".
QString NombreDeCoups(int32_t coups, int32_t langue);

// A number of stars as a screen reader says it: "1 star", "3 stars".
QString NombreDEtoiles(int etoiles, int32_t langue);

// A menu caption as a title shows it: its mnemonic's "&" taken out, "&&"
// read as the "&" it stands for ("&How to play" gives "How to play").
QString SansMnemonique(const QString& legende);

} // namespace kwintel
