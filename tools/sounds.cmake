# The sound tool: synthesises every sound the game names from the recipes in
# tools/sounds/ (seeded noise, filters, envelopes, tones). It never runs as
# part of a build: the WAV files it writes are committed under assets/sounds/.
# Refresh them with `cmake --build <dir> --target quarrow_sounds_update`.
add_executable(quarrow_sounds
  tools/sounds/main.cpp
  tools/sounds/synth.cpp
  core/sound.cpp)
target_include_directories(quarrow_sounds PRIVATE "${CMAKE_SOURCE_DIR}")

add_custom_target(quarrow_sounds_update
  COMMAND quarrow_sounds "${CMAKE_SOURCE_DIR}/assets"
  COMMENT "Synthesising assets/sounds"
  VERBATIM)
