#include "OutilsCommande.h"

#include <charconv>

namespace kwintel {

std::optional<int64_t> NombreEntre(std::string_view texte, int64_t min, int64_t max) {
    int64_t valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || ec != std::errc{} || fin != texte.data() + texte.size() || valeur < min ||
        valeur > max)
        return std::nullopt;
    return valeur;
}

std::unique_ptr<QGuiApplication> ApplicationSansEcran() {
    if (QGuiApplication::instance()) return nullptr;
    // Qt keeps references to both for the application's lifetime.
    static int argc = 1;
    static char nom[] = "kwintel-sim";
    static char* argv[] = {nom, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace kwintel
