# The package's copyright file in Debian's machine-readable format, made
# from the licence texts the project keeps (LICENSE, dist/Carlito-OFL.txt)
# so that each text is written once.

# A text as the body of a DEP-5 field: each line indented by one space, an
# empty line written " .".
function(quarrow_dep5_body text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(body "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND body " .\n")
    else()
      string(APPEND body " ${line}\n")
    endif()
  endforeach()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

function(quarrow_write_copyright out)
  # The MIT text is LICENSE up to its "---" line, without the title and
  # the copyright line, which DEP-5 keeps in fields of their own.
  file(READ "${CMAKE_SOURCE_DIR}/LICENSE" license)
  string(FIND "${license}" "\n---" cut)
  string(SUBSTRING "${license}" 0 ${cut} mit)
  string(REGEX REPLACE "^MIT License\n\nCopyright [^\n]*\n\n" "" mit "${mit}")
  # The font's licence text follows its "----" banner.
  file(READ "${CMAKE_SOURCE_DIR}/dist/Carlito-OFL.txt" ofl)
  string(FIND "${ofl}" "SIL OPEN FONT LICENSE Version 1.1" start)
  string(SUBSTRING "${ofl}" ${start} -1 ofl)
  string(REGEX REPLACE "-----------------------------------------------------------\n" "" ofl "${ofl}")
  quarrow_dep5_body("${mit}" mit_body)
  quarrow_dep5_body("${ofl}" ofl_body)
  file(WRITE "${out}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quarrow
Upstream-Contact: ${QUARROW_MAINTAINER}

Files: *
Copyright: 2026 The Quarrow developers
License: MIT

Files: Carlito-Italic.ttf
Copyright: 2010-2013 by tyPoland Lukasz Dziedzic with Reserved Font Name \"Carlito\".
License: OFL-1.1
Comment: The font that draws the game's texts, embedded into the game's
 program when it is built, from Debian's fonts-crosextra-carlito
 (/usr/share/fonts/truetype/crosextra/Carlito-Italic.ttf).

License: MIT
${mit_body}
License: OFL-1.1
${ofl_body}")
endfunction()
