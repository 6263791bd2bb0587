// play-module [--loop] FILE...: plays modules (any format the sound layer
// loads) one after another through the sound layer alone, as a terminal
// module player does: each song's title, format, length and channels, then a
// line with where it is, and keys to pause, seek, skip and quit. The layer's
// settings and SDL_AUDIODRIVER apply as in the demo.

#include "platform/command_line/option_reader.h"
#include "platform/sound/midas.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: play-module [--loop] FILE...\n"
    "Plays the music modules FILE... (XM, MOD, S3M, IT or any other format libopenmpt\n"
    "reads) one after another through the demo's sound layer, each to its end.\n"
    "  --loop       repeats each song until a key moves on\n"
    "  -h, --help   this text; --version: the version\n"
    "It shows each song's title, format, length and channels. On a terminal a line\n"
    "below shows the time and the position (order, pattern, row), and keys work:\n"
    "  space        pauses and resumes\n"
    "  left, right  5 seconds back, forward\n"
    "  n, p         the next, the previous file\n"
    "  q, Enter     quits (as Ctrl+C does)\n"
    "Elsewhere it plays without the position line; Enter on its input quits.\n"
    "A FILE whose name starts with - is given as ./-name. MIRRAVEL_AUDIO_DEVICE,\n"
    "MIRRAVEL_AUDIO_RATE and SDL_AUDIODRIVER apply as in the demo. Exit code: 0,\n"
    "1 when a file could not be played or the sound could not start, 2 for a wrong\n"
    "command line.\n";

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr int pollMilliseconds = 100;
constexpr double seekSeconds = 5.0;
// A title or file name longer than this is cut: the line stays readable.
constexpr std::size_t longestText = 120;

struct Options {
    bool loop = false;
    std::vector<const char*> files;
};

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && argument == "--loop") {
            options.loop = true;
        } else if (!optionsEnd && argument.starts_with('-')) {
            error = unknownOption(argument);
            return std::nullopt;
        } else {
            options.files.push_back(argv[i]);
        }
    }
    if (options.files.empty()) {
        error = "give at least one module file";
        return std::nullopt;
    }
    return options;
}

// text as a terminal may show it: control characters (C0, DEL and C1, which
// could move the cursor or retitle the window) become '?', and a text too
// long is cut at a character's start.
std::string printable(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                  static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && shown.size() >= longestText) {
            return shown + "...";
        }
        if (byte < 0x20 || byte == 0x7F || c1) {
            shown += '?';
            i += c1 ? 1 : 0;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// m:ss.t
std::string clock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        return "?";
    }
    long tenths = std::lround(seconds * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

volatile std::sig_atomic_t quitRequested = 0;

extern "C" void requestQuit(int /*signal*/) {
    quitRequested = 1;
}

// Standard input as it was, and whether the player has it raw, for the
// handlers too.
termios originalInput{};
termios rawInput{};
volatile std::sig_atomic_t inputRaw = 0;

// Ctrl+Z: the shell gets its terminal back as it was, and the keys work again
// once the player is continued.
extern "C" void suspend(int /*signal*/) {
    int savedErrno = errno;
    if (inputRaw != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &originalInput);
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Continued.
    stop.sa_handler = suspend;
    sigaction(SIGTSTP, &stop, nullptr);
    if (inputRaw != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &rawInput);
    }
    errno = savedErrno;
}

// Installed before the sound layer starts SDL, which then leaves them alone:
// Ctrl+C and SIGTERM end the player cleanly, the terminal restored.
void handleSignals() {
    struct sigaction quit {};
    quit.sa_handler = requestQuit;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
    struct sigaction stop {};
    stop.sa_handler = suspend;
    sigaction(SIGTSTP, &stop, nullptr);
}

enum class Key { pause, quit, next, previous, back, forward };

// The keys that come on standard input: a key at a time from a terminal,
// which is put back as it was at the end, or what a pipe or file holds.
class Keyboard {
  public:
    Keyboard() {
        if (isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &originalInput) == 0) {
            rawInput = originalInput;
            // Keys one by one, not echoed; Ctrl+C and Ctrl+Z still signal.
            rawInput.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            rawInput.c_cc[VMIN] = 0;
            rawInput.c_cc[VTIME] = 0;
            inputRaw = tcsetattr(STDIN_FILENO, TCSANOW, &rawInput) == 0 ? 1 : 0;
        }
    }
    ~Keyboard() {
        if (inputRaw != 0) {
            inputRaw = 0;
            tcsetattr(STDIN_FILENO, TCSANOW, &originalInput);
        }
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits up to a poll interval for input; the keys that came.
    std::vector<Key> keys() {
        if (!open_) {
            poll(nullptr, 0, pollMilliseconds);
            return {};
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, pollMilliseconds) > 0) {
            char bytes[64];
            ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
            if (got > 0) {
                pending_.append(bytes, static_cast<std::size_t>(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                // The end of a pipe or file: the songs play on to their end.
                open_ = false;
            }
        }
        return decode();
    }

  private:
    // The keys in pending_, leaving an escape sequence not yet whole there.
    std::vector<Key> decode() {
        std::vector<Key> keys;
        std::size_t at = 0;
        while (at < pending_.size()) {
            char byte = pending_[at];
            if (byte == '\x1b') {
                // Arrows come as ESC [ C or ESC O C, with parameters maybe
                // (ESC [ 1 ; 5 C); a sequence ends at a byte from @ to ~.
                if (at + 1 >= pending_.size()) {
                    break;
                }
                if (pending_[at + 1] != '[' && pending_[at + 1] != 'O') {
                    ++at;
                    continue;
                }
                std::size_t end = at + 2;
                while (end < pending_.size() && (pending_[end] < '@' || pending_[end] > '~')) {
                    ++end;
                }
                if (end >= pending_.size()) {
                    break;
                }
                if (pending_[end] == 'C') {
                    keys.push_back(Key::forward);
                } else if (pending_[end] == 'D') {
                    keys.push_back(Key::back);
                }
                at = end + 1;
                continue;
            }
            switch (byte) {
                case ' ':
                    keys.push_back(Key::pause);
                    break;
                case 'q':
                case 'Q':
                case '\n':
                case '\r':
                    keys.push_back(Key::quit);
                    break;
                case 'n':
                case 'N':
                    keys.push_back(Key::next);
                    break;
                case 'p':
                case 'P':
                    keys.push_back(Key::previous);
                    break;
                default:
                    break;
            }
            ++at;
        }
        pending_.erase(0, at);
        return keys;
    }

    std::string pending_;
    bool open_ = true;
};

int failure(const char* step) {
    std::fprintf(stderr, "play-module: %s: %s\n", step, MIDASgetErrorMessage(MIDASgetLastError()));
    return exitFailure;
}

// What the player says on standard output: each song's details, and on a
// terminal the position line below them.
class Screen {
  public:
    Screen() : terminal_(isatty(STDOUT_FILENO) != 0) {}

    void song(const char* file, std::size_t number, std::size_t count,
              const MIDASmoduleInfo& info) {
        endLine();
        std::printf("Playing %s", printable(file).c_str());
        if (count > 1) {
            std::printf(" (%zu of %zu)", number, count);
        }
        std::string title = printable(info.title);
        std::printf("\n  title     %s\n  format    %s (%s)\n  length    %s\n  channels  %d\n",
                    title.empty() ? "(none)" : title.c_str(), printable(info.format).c_str(),
                    printable(info.type).c_str(), clock(info.lengthSeconds).c_str(), info.channels);
        std::fflush(stdout);
    }

    void position(const MIDASplayStatus& status, double length, int orders) {
        if (!terminal_) {
            return;
        }
        char line[160];
        std::snprintf(line, sizeof line, "  %s / %s  order %d/%d  pattern %d  row %d/%d%s",
                      clock(status.seconds).c_str(), clock(length).c_str(), status.order + 1,
                      orders, status.pattern, status.row, status.rows,
                      status.paused != 0 ? "  paused" : "");
        // Written again only when it changes: a paused player stays quiet.
        if (!lineOpen_ || line != shown_) {
            std::printf("\r\x1b[K%s", line);
            std::fflush(stdout);
            shown_ = line;
            lineOpen_ = true;
        }
    }

    // Ends the position line, if one is shown.
    void endLine() {
        if (lineOpen_) {
            std::fputs("\n", stdout);
            std::fflush(stdout);
            lineOpen_ = false;
        }
    }

  private:
    bool terminal_;
    bool lineOpen_ = false;
    std::string shown_;
};

enum class Outcome { ended, next, previous, quit };

// Plays the loaded module until its song ends (never, looping) or a key
// says otherwise.
Outcome play(MIDASplayHandle play, const MIDASmoduleInfo& info, Keyboard& keyboard,
             Screen& screen) {
    while (quitRequested == 0 && MIDASisPlaying(play) != 0) {
        MIDASplayStatus status{};
        if (MIDASgetPlayStatus(play, &status) != 0) {
            screen.position(status, info.lengthSeconds, info.orders);
        }
        for (Key key : keyboard.keys()) {
            switch (key) {
                case Key::quit:
                    return Outcome::quit;
                case Key::next:
                    return Outcome::next;
                case Key::previous:
                    return Outcome::previous;
                case Key::pause:
                    MIDASpauseModule(play, status.paused == 0 ? 1 : 0);
                    status.paused = status.paused == 0 ? 1 : 0;
                    break;
                case Key::back:
                case Key::forward:
                    // From where the last position line stood, so that keys
                    // pressed together add up.
                    status.seconds += key == Key::forward ? seekSeconds : -seekSeconds;
                    MIDASsetPosition(play, status.seconds);
                    break;
            }
        }
    }
    return quitRequested != 0 ? Outcome::quit : Outcome::ended;
}

class Player {
  public:
    explicit Player(const Options& options)
        : options_(options), unreadable_(options.files.size(), false) {}

    int run() {
        std::size_t count = options_.files.size();
        long index = 0;
        long direction = 1;
        long last = 0;  // the file played last, where going back past the first stops
        while (index >= 0 && index < static_cast<long>(count) && quitRequested == 0) {
            auto at = static_cast<std::size_t>(index);
            MIDASmodule module = unreadable_[at] ? 0 : MIDASloadModule(options_.files[at]);
            if (module == 0) {
                if (!unreadable_[at]) {
                    screen_.endLine();
                    failure("loading");
                    unreadable_[at] = true;
                    failed_ = true;
                }
                index += direction;
                if (index < 0) {
                    index = last;
                    direction = 1;
                }
                continue;
            }
            // The device opens once there is something to play: a file that
            // cannot be read is reported as such, also without sound.
            if (!soundStarted_ && !startSound()) {
                return exitFailure;
            }
            Outcome outcome = playModule(module, at);
            MIDASfreeModule(module);
            last = index;
            if (outcome == Outcome::quit) {
                break;
            }
            direction = outcome == Outcome::previous ? -1 : 1;
            index = outcome == Outcome::previous && index == 0 ? 0 : index + direction;
        }
        screen_.endLine();
        return failed_ ? exitFailure : 0;
    }

  private:
    bool startSound() {
        if (!MIDASinit()) {
            failure("audio driver");
            return false;
        }
        if (!MIDASstartBackgroundPlay(0)) {
            failure("audio device");
            return false;
        }
        soundStarted_ = true;
        return true;
    }

    Outcome playModule(MIDASmodule module, std::size_t at) {
        MIDASmoduleInfo info{};
        if (!MIDASgetModuleInfo(module, &info)) {
            failure("module");
            failed_ = true;
            return Outcome::next;
        }
        screen_.song(options_.files[at], at + 1, options_.files.size(), info);
        MIDASplayHandle handle = MIDASplayModule(module, options_.loop ? 0 : 1);
        if (handle == 0) {
            failure("playing");
            failed_ = true;
            return Outcome::quit;
        }
        Outcome outcome = play(handle, info, keyboard_, screen_);
        MIDASstopModule(handle);
        return outcome;
    }

    const Options& options_;
    std::vector<bool> unreadable_;
    Keyboard keyboard_;
    Screen screen_;
    bool soundStarted_ = false;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<int> answered = answerHelpOrVersion(argc, argv, "play-module", usage)) {
        return *answered;
    }
    // Checked before the sound layer starts: a wrong command line touches no device.
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "play-module: %s\n", error.c_str());
        std::fputs(usage, stderr);
        return exitUsage;
    }
    handleSignals();
    if (!MIDASstartup()) {
        return failure("startup");
    }
    if (!MIDASconfig()) {
        MIDASclose();
        return failure("settings");
    }
    int exitCode = Player(*options).run();
    MIDASclose();
    return exitCode;
}
