/*
 * Checks where a recording may go, fills a part file beside that place and moves it there in one
 * step. The constructor resolves symlinks first, so that the later checks, the part file and the
 * rename all work on the real target. publish() repeats the target check, since time has passed,
 * and then renames. Until that succeeds partPath_ stays set, and the destructor removes the file
 * through discard().
 */
#include "platform/recorder/output_file.h"

#include "platform/command_line/option_reader.h"
#include "platform/recorder/video_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int longestSymlinkChain = 40;  // as the kernel allows
constexpr int partNameTries = 100;

std::string reason(int error) {
    return std::strerror(error);
}

[[noreturn]] void refuse(const std::string& what) {
    throw RecordingError(what);
}

// The file a symlink OUTPUT leads to, each link read relative to its own
// folder; OUTPUT itself when it is none.
fs::path followedTarget(const fs::path& output) {
    fs::path path = output;
    for (int links = 0;; ++links) {
        std::error_code error;
        fs::file_status status = fs::symlink_status(path, error);
        // A path that does not exist also ends the walk, so a dangling link yields the missing
        // file it names, which can then be created.
        if (error || !fs::is_symlink(status)) {
            return path;
        }
        // Forty links are followed and a forty-first is refused, which also ends a loop such as a
        // to b to a.
        if (links == longestSymlinkChain) {
            refuse(shownValue(output.string()) + ": too many levels of symbolic links");
        }
        fs::path link = fs::read_symlink(path, error);
        if (error) {
            refuse("cannot read the symlink " + shownValue(path.string()) + ": " + error.message());
        }
        // A link /v/out.mkv holding ../w/a.mkv becomes /v/../w/a.mkv, whatever the working
        // directory is.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// Letters for the part file's unique part.
std::string uniqueSuffix(std::mt19937_64& random) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        // The minus one leaves out the string's closing zero byte.
        suffix += letters[random() % (sizeof letters - 1)];
    }
    return suffix;
}

}  // namespace

// Each refusal comes while no part file exists, so a constructor that throws, and whose destructor
// therefore never runs, leaves nothing behind.
OutputFile::OutputFile(const std::string& output, bool overwrite) : overwrite_(overwrite) {
    const std::string shown = shownValue(output);
    fs::path target = followedTarget(output);
    target_ = target.string();
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            refuse(shown + " is a folder: give a file name in it");
        }
        if (!S_ISREG(existing.st_mode)) {
            refuse(shown +
                   " exists and is not a regular file (a device, FIFO or socket): "
                   "it is never replaced; give a file path");
        }
        if (!overwrite) {
            refuse(shown + " exists: give -y (--overwrite) to replace it");
        }
    } else if (errno != ENOENT) {
        refuse("cannot write " + shown + ": " + reason(errno));
    }
    // A bare name such as video.mkv has an empty parent, which stat would not find.
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0) {
        refuse("cannot write " + shown + ": its folder " + shownValue(folder.string()) + ": " +
               reason(errno));
    }
    if (!S_ISDIR(folderStatus.st_mode)) {
        refuse("cannot write " + shown + ": " + shownValue(folder.string()) + " is not a folder");
    }
    // O_EXCL: never through a file or symlink someone put there, and never
    // shared with another recording to the same OUTPUT.
    std::mt19937_64 random(std::random_device{}());
    // Only a name already taken is worth another try; any other error ends the loop at once. Tries
    // count from 0, so the 101st clash gives up.
    for (int tries = 0; descriptor_ < 0; ++tries) {
        partPath_ = target_ + "." + uniqueSuffix(random) + ".part";
        descriptor_ = ::open(partPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && (errno != EEXIST || tries == partNameTries)) {
            // Saved first, as building the message may change errno.
            int error = errno;
            partPath_.clear();
            refuse("cannot write " + shown + ": cannot create a file in " +
                   shownValue(folder.string()) + ": " + reason(error));
        }
    }
}

OutputFile::~OutputFile() {
    discard();
}

// The -1 and the empty path mark what is already released, so this may run again, or after
// publish(), without effect.
void OutputFile::discard() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!partPath_.empty()) {
        ::unlink(partPath_.c_str());
        partPath_.clear();
    }
}

void OutputFile::publish() {
    // close() can report a write error that was held back, so it is checked before the file gets
    // its final name.
    int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        refuse("write " + partPath_ + ": " + reason(errno));
    }
    // Checked again: OUTPUT may have appeared or changed while recording.
    struct stat existing {};
    // lstat, not stat: a symlink put at the target meanwhile counts as not regular and is refused.
    if (::lstat(target_.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            refuse(shownValue(target_) + " is no longer a regular file: it is never replaced");
        }
        if (!overwrite_) {
            refuse(shownValue(target_) +
                   " appeared while recording: give -y (--overwrite) to replace it");
        }
    }
    // A file could still appear after the check above, so without overwriting the kernel itself
    // must refuse to replace one.
    int renamed = overwrite_ ? std::rename(partPath_.c_str(), target_.c_str())
                             : ::renameat2(AT_FDCWD, partPath_.c_str(), AT_FDCWD, target_.c_str(),
                                           RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL && !overwrite_) {
        // A file system without renameat2's flags: a hard link never replaces either.
        renamed = ::link(partPath_.c_str(), target_.c_str());
        // Both names now lead to the same file, and only the part name goes.
        if (renamed == 0) {
            ::unlink(partPath_.c_str());
        }
    }
    if (renamed != 0) {
        refuse("cannot rename " + partPath_ + " to " + shownValue(target_) + ": " + reason(errno));
    }
    partPath_.clear();
}
