#pragma once

namespace KorvelScripts {

// Plays the default button sound on the shared audio's UI source (nothing when either is missing).
void PlayButtonSound();

} // namespace KorvelScripts
