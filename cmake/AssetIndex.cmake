# The asset index: every file under an asset folder, one asset path a line, in
# name order. A packaged app reads its assets by name (SDL 2.26 cannot list a
# folder inside an APK), so this list is how it finds, say, every weapon record.
# Nobody edits it: the desktop build writes it into <build>/assets/ (re-globbed
# on every build, so a file added is listed), scripts/android.sh into the APK's.
#
#   include(cmake/AssetIndex.cmake)
#   tolvex_write_asset_index(<folder> <index file> [CONFIGURE_DEPENDS])
# or, as a script:
#   cmake -DASSETS=<folder> -DOUT=<index file> -P cmake/AssetIndex.cmake
function(tolvex_write_asset_index folder out)
  file(GLOB_RECURSE files ${ARGN} LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  # Hidden files never reach an APK (the packager leaves them out).
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  list(SORT files)
  list(JOIN files "\n" text)
  set(text "${text}\n")
  set(old "")
  if(EXISTS "${out}")
    file(READ "${out}" old)
  endif()
  # Rewritten only when it changes, so nothing that depends on it rebuilds for nothing.
  if(NOT old STREQUAL text)
    file(WRITE "${out}" "${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT ASSETS OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DASSETS=<folder> -DOUT=<index file> -P AssetIndex.cmake")
  endif()
  tolvex_write_asset_index("${ASSETS}" "${OUT}")
endif()
