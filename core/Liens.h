// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace kwintel {

// The file a path names once its symbolic links are followed, for whoever
// replaces it (the settings, kwintel-sim's outputs): the path itself when it
// is no link; the file the links lead to when it is there (its real path, or
// the link itself where no path names it, as for a pipe under /proc); else
// the name the last link gives, in that link's folder, where the file is to
// be made. Nothing for a loop of links, which names no file at all.
std::optional<std::filesystem::path> AuBoutDesLiens(const std::filesystem::path& chemin);

} // namespace kwintel
