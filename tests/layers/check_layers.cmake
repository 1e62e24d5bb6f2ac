# Each game-rules library compiles with an include tree that holds only the
# folders below it (CMakeLists.txt, "Game rules"). For every case below a
# one-line file is compiled against a library's tree: an include of a folder
# it may use must compile, one of a folder above it must fail for want of
# the file.
# Run: cmake -D CXX=... -D LAYERS=build/layers -D WORK=dir -P check_layers.cmake
set(cases
  # library   header                  expected
  core        core/view.h             accepted
  core        worldgen/daycycle.h     refused
  core        platform/platform.h     refused
  worldgen    core/world.h            accepted
  worldgen    render/light.h          refused
  worldgen    game/items.h            refused
  save        platform/platform.h     accepted
  save        game/items.h            refused
  save        render/visit.h          refused
  render      worldgen/daycycle.h     accepted
  render      game/targeting.h        refused
  render      save/paths.h            refused
  game        worldgen/newgame.h      accepted
  game        render/visit.h          refused
  game        save/journal.h          refused
  game        app/frame.h             refused
  app         render/visit.h          accepted
  app         game/targeting.h        accepted
)
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR h "${i} + 1")
  math(EXPR e "${i} + 2")
  list(GET cases ${i} library)
  list(GET cases ${h} header)
  list(GET cases ${e} expected)
  string(MAKE_C_IDENTIFIER "${library}_${header}" name)
  file(WRITE "${WORK}/${name}.cpp" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" -std=c++17 -fsyntax-only -I "${LAYERS}/${library}" "${WORK}/${name}.cpp"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expected STREQUAL "accepted" AND NOT status EQUAL 0)
    string(APPEND failures "${library} should include ${header}:\n${errors}\n")
  elseif(expected STREQUAL "refused")
    # Refused because the file is not there for it, not for some other error.
    string(REGEX MATCH "${header}'?:? (No such file or directory|file not found)" missing "${errors}")
    if(status EQUAL 0 OR NOT missing)
      string(APPEND failures "${library} should not find ${header}:\n${errors}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
