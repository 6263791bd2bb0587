#pragma once

// Counts the operations of the graphics layer that can fail, and fails one on
// request, so that a test host can prove every failure path of its program.
// Not used by the demo itself. The operations are the members that the
// layer's headers mark "failable" (and the pixel format and rectangle
// constructors); each counts once when it is called, before it does anything,
// and an injected failure throws DynamicError("injected failure in <name>").

// Makes the n-th operation from now (counted from 1) throw DynamicError;
// 0 turns injection off.
void failGraphicsOperationAt(long n);

// The number of operations begun so far.
[[nodiscard]] long graphicsOperationCount();
