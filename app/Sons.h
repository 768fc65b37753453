#pragma once

#include "Plateforme.h"

#include <QObject>
#include <QString>

#include <array>

class QSoundEffect;

namespace kwintel {

// The seven sound slots. Only the error slot holds a sound (the resource
// ":/erreur.wav", a PCM WAV); the six others are empty, and playing one of
// them only silences what is still playing, so any later cue cuts the error
// sound short.
//
// Without a sound device the game is simply silent: playing never blocks and
// never fails loudly.
class Sons : public QObject {
public:
    explicit Sons(QObject* parent = nullptr);
    ~Sons() override;

    // Fills the slots: the error sound from `sonErreur`; a file that is
    // missing leaves its slot empty.
    void Charger(const QString& sonErreur = QStringLiteral(":/erreur.wav"));

    // Stops whatever is playing, then plays the slot if it holds a sound.
    void Jouer(Son son);

    bool EstVide(Son son) const { return slots_[static_cast<int>(son)] == nullptr; }

private:
    std::array<QSoundEffect*, NbSons> slots_{};
};

} // namespace kwintel
