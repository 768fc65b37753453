// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fils.h"

#include <initializer_list>

namespace kwintel::test {

// While it lives, every thread started at one of `lieux` is refused as the
// system refuses one at the user's task limit (std::system_error, EAGAIN);
// threads started elsewhere are made as usual. One at a time.
class FilsRefuses {
public:
    explicit FilsRefuses(std::initializer_list<LieuFil> lieux);
    ~FilsRefuses();
    FilsRefuses(const FilsRefuses&) = delete;
    FilsRefuses& operator=(const FilsRefuses&) = delete;

    // How many threads were refused so far.
    int Refus() const noexcept;

private:
    FabriqueFil precedente_;
};

} // namespace kwintel::test
