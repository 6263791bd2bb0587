/*
 * Replays the first scene's clock frame by frame, without drawing anything, to find the first and
 * last frame that shows each cue.
 */
#include "gfx/subtitles.h"

#include "gfx/timeline.h"

#include <cstddef>

std::vector<CueFrames> cueFrames(double step, std::optional<long> keyAt) {
    std::vector<CueFrames> cue(static_cast<std::size_t>(cueCount));
    float sceneTime = 0.0f;
    // The demo's scene loop: no frame once a key waits or the scene's time is up.
    for (long frame = 1; !(keyAt && frame > *keyAt) && sceneTime < backgroundSceneSeconds;
         ++frame) {
        sceneTime = advancedSceneTime(sceneTime, step);
        int position = scrollPosition(sceneTime);
        for (std::size_t k = 0; k < cue.size(); ++k) {
            auto number = static_cast<int>(k);
            if (cueShown(number, position)) {
                // Frames count from 1, so a first of 0 means not yet seen; later hits keep first
                // and move only last.
                cue[k] = {number, cue[k].first != 0 ? cue[k].first : frame, frame};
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
