/*
 * Keeps the four edges in the order given, then announces the graphics operation.
 */
#include "platform/graphics/rectangle.h"

#include "platform/graphics/internal/operation.h"

Rectangle::Rectangle(int left_, int top_, int right_, int bottom_)
    : left(left_), top(top_), right(right_), bottom(bottom_) {
    beginGraphicsOperation("create rectangle");
}
