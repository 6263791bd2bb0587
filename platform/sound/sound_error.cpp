/*
 * Holds the last error of the sound layer as a code and an optional detailed text. Failing calls
 * pass through soundFailure, which replaces both; MIDASgetErrorMessage later gives the detailed
 * text for that code and a constant one for others. Nothing here resets the code to MIDAS_OK, so a
 * failure stays on record until the next one.
 */
#include "platform/sound/internal/sound_error.h"

#include <iterator>

namespace {

struct ErrorText {
    MIDASerrorCode code;
    const char* text;
};

constexpr ErrorText errorTexts[] = {
    {MIDAS_OK, "No error"},
    {MIDAS_ERROR_NOT_STARTED, "The sound layer has not been started"},
    {MIDAS_ERROR_CALL_ORDER, "Sound layer calls made out of order"},
    {MIDAS_ERROR_BAD_ARGUMENT, "Invalid argument to a sound layer call"},
    {MIDAS_ERROR_BAD_SETTING, "Bad sound setting"},
    {MIDAS_ERROR_AUDIO_DRIVER, "No audio driver could be started"},
    {MIDAS_ERROR_AUDIO_DEVICE, "The audio device could not be opened"},
    {MIDAS_ERROR_FILE_READ, "The module file could not be read"},
    {MIDAS_ERROR_NOT_A_MODULE, "The file is not a music module"},
    {MIDAS_ERROR_NO_PATTERNS, "The module has no patterns to play"},
    {MIDAS_ERROR_TRUNCATED_MODULE, "The module file is cut short"},
    {MIDAS_ERROR_DAMAGED_MODULE, "The module file is damaged"},
    {MIDAS_ERROR_OUT_OF_MEMORY, "Out of memory in the sound layer"},
    {MIDAS_ERROR_UNKNOWN_MODULE, "No such module"},
    {MIDAS_ERROR_UNKNOWN_PLAY, "No such play of a module"},
    {MIDAS_ERROR_INJECTED, "Injected failure"},
};

constexpr const char* unknownCodeText = "Unknown sound layer error code";

int lastErrorCode = MIDAS_OK;
// The full text of the last error; empty when it has no details (or they did
// not fit in memory), and the code's own text stands.
std::string lastErrorText;

const char* codeText(int code) {
    for (const ErrorText& entry : errorTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return nullptr;
}

}  // namespace

int soundFailure(MIDASerrorCode code, const std::string& detail) {
    // Sixteen texts match the codes 0 to 15. The check relies on MIDAS_ERROR_INJECTED staying the
    // last code, so a new code goes before it and needs its own entry in the table.
    static_assert(std::size(errorTexts) == MIDAS_ERROR_INJECTED + 1, "a code without a text");
    lastErrorCode = code;
    lastErrorText.clear();
    if (!detail.empty()) {
        // Building the text may itself run out of memory. The code is already stored by then, so
        // the failure is still reported, with the code's constant text and no exception.
        try {
            lastErrorText = std::string(codeText(code)) + ": " + detail;
        } catch (...) {
            lastErrorText.clear();
        }
    }
    return 0;
}

int soundFailure(const SoundProblem& problem) {
    return soundFailure(problem.code, problem.detail);
}

int MIDASgetLastError() {
    return lastErrorCode;
}

const char* MIDASgetErrorMessage(int errorCode) {
    // The pointer goes into lastErrorText, which the next failure overwrites; a caller that needs
    // the text longer has to copy it.
    if (errorCode == lastErrorCode && !lastErrorText.empty()) {
        return lastErrorText.c_str();
    }
    const char* text = codeText(errorCode);
    return text != nullptr ? text : unknownCodeText;
}
