#pragma once

#include <string>
#include <utility>

// The one error the graphics layer raises: every operation that fails throws a
// DynamicError carrying the reason. The demo catches it once, in its driver,
// and hands it to report().
class DynamicError {
  public:
    explicit DynamicError(std::string message) : message_(std::move(message)) {}

    [[nodiscard]] const std::string& message() const { return message_; }

    // Writes "Mirravel: <message>" to standard error and, where a display is
    // available, also shows the message in an error box that waits for the
    // user. Defined by each window backend (display_window.h); never throws.
    void report() const;

  private:
    std::string message_;
};
