#pragma once

// SDL's message box as the demo shows it on every host but the web page:
// the text broken into lines of a readable width, and, where a box runs in a
// process of its own (SDL's on X does), a box that a SIGTERM or SIGINT
// dismisses and that never outlives the program.

#include <cstddef>
#include <string>

// The text with its spaces turned into line breaks wherever a line would pass
// width characters; a word longer than that keeps a line of its own.
[[nodiscard]] std::string wrapMessage(const std::string& text, std::size_t width);

// The width the box's lines are broken at: some 60 characters.
inline constexpr std::size_t messageBoxLineWidth = 60;

// Shows a box with one OK button and waits until it is dismissed, or a
// SIGTERM or SIGINT ends the wait. False where SDL could show no box; the
// caller then writes the text where it can.
bool showMessageBox(bool error, const char* caption, const char* text);
