#pragma once

namespace kit {

// What the media keys (or a headset's buttons) ask for.
enum class RemoteControlEvent { TogglePlayPause, Play, Pause, Stop, NextTrack, PreviousTrack };

} // namespace kit
