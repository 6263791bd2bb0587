#pragma once

// Where a recording goes: OUTPUT, a plain file path (never a URL), written
// first to a part file of a unique name in OUTPUT's folder, created
// exclusively, and renamed to OUTPUT once complete. A symlink OUTPUT is
// followed: the file it points to is written. An OUTPUT that exists and is
// not a regular file is never replaced, nor an existing file unless
// overwriting was asked for.
//
//   OutputFile file("video.mkv", false);  // checks, creates video.mkv.k3Xz9Q.part
//   write(file.descriptor(), ...);
//   file.publish();  // the part file becomes video.mkv
//
// Failures throw RecordingError; an unpublished part file goes with the object.

#include <string>

class OutputFile {
  public:
    OutputFile(const std::string& output, bool overwrite);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    [[nodiscard]] int descriptor() const { return descriptor_; }
    [[nodiscard]] const std::string& partPath() const { return partPath_; }

    // Closes the part file and renames it to OUTPUT (or the file a symlink
    // OUTPUT points to).
    void publish();
    // Closes and removes the part file.
    void discard();

  private:
    std::string target_;  // OUTPUT, or the file its symlinks lead to
    std::string partPath_;
    bool overwrite_;
    int descriptor_ = -1;
};
