// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kwintel {

// The GUI application that fonts and pictures need, on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise; null when one exists
// already. Call it from the main thread only.
std::unique_ptr<QGuiApplication> ApplicationSansEcran();

} // namespace kwintel
