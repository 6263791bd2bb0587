#include "music/music.h"

namespace {
constexpr const char* musicFile = "Mirravel.xm";
// MIDASstartBackgroundPlay: the default device buffer.
constexpr unsigned defaultBuffer = 0;
// MIDASplayModule: repeat the song for as long as the play lasts.
constexpr int repeatForever = 0;

MIDASmodule musicModule = 0;
MIDASplayHandle musicPlayHandle = 0;

}  // namespace

MusicHandles musicHandles() {
    return {musicModule, musicPlayHandle};
}

bool startMusic() {
    if (!MIDASstartup()) {
        return false;
    }
    if (!MIDASconfig()) {
        return false;
    }
    if (!MIDASinit()) {
        return false;
    }
    if (!MIDASstartBackgroundPlay(defaultBuffer)) {
        return false;
    }
    musicModule = MIDASloadModule(musicFile);
    if (musicModule == 0) {
        return false;
    }
    // A play that fails to start is no failure: the demo then runs silent.
    musicPlayHandle = MIDASplayModule(musicModule, repeatForever);
    return true;
}

void stopMusic() {
    if (musicPlayHandle != 0) {
        MIDASstopModule(musicPlayHandle);
        musicPlayHandle = 0;
    }
    if (musicModule != 0) {
        MIDASfreeModule(musicModule);
        musicModule = 0;
    }
    MIDASstopBackgroundPlay();
    MIDASclose();
}
