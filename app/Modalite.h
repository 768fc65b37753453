// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QDialog;
class QWidget;

namespace kwintel {

// Shows `dialogue` as a modal dialog over `fenetre` and returns its result
// once it has closed: meanwhile `fenetre` takes no input (pointer, keys,
// shortcuts, drags), while timers, painting and other events go on.
//
// Why not QDialog::exec(): Qt drops a window manager's close request (the
// close button) on a window that a modal dialog blocks, so the player could
// not close the game while About or a message box was open. Here the window
// is not blocked in Qt's sense, only its input is refused, and a close
// request reaches it; closing the game then ends the dialog.
int ExecuterModal(QDialog& dialogue, QWidget* fenetre);

// A monotonic clock in milliseconds that stands still while a dialog run by
// ExecuterModal is open (About, help, a message, a question, the levels):
// the game's play time, which a player reading a dialog is not spending on
// the board. Only differences between two readings mean anything.
int64_t HorlogeHorsDialogues();

} // namespace kwintel
