#include "gfx/subtitles.h"

#include "gfx/timeline.h"

std::vector<CueFrames> cueFrames(double step, std::optional<long> keyAt) {
    std::vector<CueFrames> cue(cueCount);
    float sceneTime = 0.0f;
    // The demo's scene loop: no frame once a key waits or the scene's time is up.
    for (long frame = 1; !(keyAt && frame > *keyAt) && sceneTime < backgroundSceneSeconds;
         ++frame) {
        sceneTime = advancedSceneTime(sceneTime, step);
        int position = scrollPosition(sceneTime);
        for (int k = 0; k < cueCount; ++k) {
            if (cueShown(k, position)) {
                cue[k] = {k, cue[k].first != 0 ? cue[k].first : frame, frame};
            }
        }
    }
    std::vector<CueFrames> shown;
    for (const CueFrames& frames : cue) {
        if (frames.first != 0) {
            shown.push_back(frames);
        }
    }
    return shown;
}
