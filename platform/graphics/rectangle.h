#pragma once

// An area of a surface in pixels. Right and bottom lie one past the last
// column and row, so the width is right - left. Made for one copy.
class Rectangle {
  public:
    // Takes the values as they stand. One graphics operation, "create
    // rectangle" (fault_injection.h): only an injected failure throws.
    Rectangle(int left, int top, int right, int bottom);

    int left;
    int top;
    int right;
    int bottom;
};
