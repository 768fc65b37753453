#pragma once

#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kwintel {

// A whole decimal number within min .. max, or nothing: no sign "+", no
// spaces, no trailing text.
std::optional<int64_t> NombreEntre(std::string_view texte, int64_t min, int64_t max);

// The GUI application that fonts and pictures need, on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise; null when one exists
// already. Call it from the main thread only.
std::unique_ptr<QGuiApplication> ApplicationSansEcran();

} // namespace kwintel
