// Keeps Settings.data and Options.txt up to date while the game runs: when
// the rendering distance, the language, a player option or fullscreen has
// changed since they were last written, both files are written again, so a
// crash loses nothing the player set. The window's plain size is not
// watched (it changes on every step of a drag); it goes along with any
// other write and at shutdown.
#pragma once

// What start-up loaded counts as written: the first frames write nothing.
void RememberLoadedSettings();
// Once a frame, after the input step: both files when anything watched
// differs from what was last written. Costs a comparison otherwise.
void SaveSettingsIfChanged();
// Forgets what was written (as at the start of the program).
void ResetSettingsWatch();
