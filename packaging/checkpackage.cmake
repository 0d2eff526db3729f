# Run by ctest in three steps on one Debian package (see CMakeLists.txt):
#   STEP=build    cpack -G DEB into OUT, then its file list and its Depends line
#   STEP=unpack   dpkg -x into a throwaway root and run the programs from there
#   STEP=lintian  lintian finds no error (its warnings are printed)
# A script cannot choose its exit status here, so a step that cannot run prints a line starting
# "SKIPPED:", which the test's SKIP_REGULAR_EXPRESSION turns into a skip.
cmake_minimum_required(VERSION 3.22)

macro(skip why)
  message("SKIPPED: ${why}")
  return()
endmacro()

find_program(DPKG_DEB dpkg-deb)
find_program(DPKG dpkg)
if(NOT DPKG_DEB OR NOT DPKG)
  skip("dpkg-deb is missing: no Debian package is built or checked on this system")
endif()
execute_process(COMMAND "${DPKG}" --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${OUT}/tavrel_${VERSION}_${arch}.deb")

if(STEP STREQUAL "build")
  find_program(SHLIBDEPS dpkg-shlibdeps)
  if(NOT SHLIBDEPS)
    skip("dpkg-shlibdeps (package dpkg-dev) is missing: the Depends line cannot be made")
  endif()
  file(REMOVE_RECURSE "${OUT}")
  execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" WORKING_DIRECTORY "${BUILD_DIR}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed OR NOT EXISTS "${deb}")
    message(FATAL_ERROR "cpack did not write ${deb}:\n${log}")
  endif()

  # The files, exactly: nothing missing, nothing extra.
  set(expected
    usr/bin/tavrel
    usr/bin/tavrel-plan
    usr/share/applications/tavrel.desktop
    usr/share/doc/tavrel/changelog.gz
    usr/share/doc/tavrel/copyright
    usr/share/man/man1/tavrel.1.gz
    usr/share/man/man1/tavrel-plan.1.gz
    usr/share/metainfo/${METAINFO}
    usr/share/mime/packages/tavrel.xml
    usr/share/tavrel/使用说明.txt)
  foreach(size 16 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/tavrel.png)
  endforeach()
  execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}" OUTPUT_VARIABLE listing)
  string(REPLACE "\n" ";" lines "${listing}")
  set(files "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^-[^ ]* .* \\./(.+)$")
      list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[^d]")
      message(FATAL_ERROR "neither a plain file nor a folder in the package: ${line}")
    endif()
  endforeach()
  list(SORT files)
  list(SORT expected)
  if(NOT files STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${files})
    set(extra ${files})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "package files differ\n  missing: ${missing}\n  extra: ${extra}")
  endif()

  # Depends: the libraries the programs link, found by dpkg-shlibdeps, and the CJK fonts.
  execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Depends OUTPUT_VARIABLE depends
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE ", " ";" entries "${depends}")
  set(names "")
  foreach(entry IN LISTS entries)
    if(entry STREQUAL "fonts-wqy-microhei | fonts-noto-cjk")
      list(APPEND names fonts)
    elseif(entry MATCHES "^([a-z0-9.+-]+) \\(>= [^)]+\\)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    else()
      message(FATAL_ERROR "unexpected entry in Depends: '${entry}' (${depends})")
    endif()
  endforeach()
  list(SORT names)
  set(wanted fonts libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6svg6 libqt6widgets6 libstdc++6)
  if(NOT names STREQUAL wanted)
    message(FATAL_ERROR "Depends names ${names}, expected ${wanted}: ${depends}")
  endif()
  # Recommends: Qt's translations, for Qt's own dialogs in Chinese.
  execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Recommends OUTPUT_VARIABLE recommends
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT recommends STREQUAL "qt6-translations-l10n")
    message(FATAL_ERROR "Recommends is '${recommends}', expected qt6-translations-l10n")
  endif()
  message(STATUS "${deb}\nDepends: ${depends}\nRecommends: ${recommends}")

elseif(STEP STREQUAL "unpack")
  if(NOT EXISTS "${deb}")
    message(FATAL_ERROR "no package ${deb}: the deb_package test makes it")
  endif()
  set(root "${OUT}/root")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND "${DPKG}" -x "${deb}" "${root}" RESULT_VARIABLE failed
                  ERROR_VARIABLE log)
  if(failed)
    message(FATAL_ERROR "dpkg -x failed: ${log}")
  endif()
  execute_process(COMMAND "${root}/usr/bin/tavrel-plan" --version RESULT_VARIABLE failed
                  OUTPUT_VARIABLE version ERROR_VARIABLE err)
  if(failed OR NOT version STREQUAL "tavrel-plan ${VERSION}\n")
    message(FATAL_ERROR "tavrel-plan --version from the package: '${version}' ${err}")
  endif()
  execute_process(COMMAND "${root}/usr/bin/tavrel-plan" 192.168.1 4 RESULT_VARIABLE failed
                  OUTPUT_VARIABLE listing ERROR_VARIABLE err)
  if(failed OR NOT listing MATCHES "\n4>\t192\\.168\\.001\\.193\tTO\t192\\.168\\.001\\.254\n\n$")
    message(FATAL_ERROR "tavrel-plan from the package planned wrongly: ${listing}${err}")
  endif()
  # The window finds its help text from its own folder.
  if(NOT EXISTS "${root}/usr/bin/${DATA_FROM_BINDIR}/使用说明.txt")
    message(FATAL_ERROR "no help text in usr/bin/${DATA_FROM_BINDIR}")
  endif()
  file(STRINGS "${root}/usr/share/applications/tavrel.desktop" entry ENCODING UTF-8)
  if(NOT "Exec=/usr/bin/tavrel %f" IN_LIST entry OR
     NOT "Exec=/usr/bin/tavrel --planner" IN_LIST entry)
    message(FATAL_ERROR "the menu entry does not start /usr/bin/tavrel and its planner: ${entry}")
  endif()
  message(STATUS "the unpacked package runs")

elseif(STEP STREQUAL "lintian")
  if(NOT EXISTS "${deb}")
    message(FATAL_ERROR "no package ${deb}: the deb_package test makes it")
  endif()
  find_program(LINTIAN lintian)
  if(NOT LINTIAN)
    skip("lintian is missing: the package is not checked by it")
  endif()
  execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 "${deb}"
                  OUTPUT_VARIABLE report ERROR_VARIABLE err)
  message(STATUS "lintian:\n${report}")
  if(report MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian reports errors")
  endif()
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
