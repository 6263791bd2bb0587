#pragma once

#include <string>

// Writes a true-colour raw picture file of width x height pixels with a
// pattern in every byte, and returns its path; the file goes when the
// process ends.
std::string writeRawPictureFile(int width, int height);
