# The browser build: snackbox.js and .wasm, the packed data and the page, all
# in ${CMAKE_BINARY_DIR}/dist. The browser suite (tests/web) tests this site.
set(SNACKBOX_SITE ${CMAKE_BINARY_DIR}/dist)

set_target_properties(snackbox PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SNACKBOX_SITE} SUFFIX .js)
target_link_options(snackbox PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/start.js"
  # The data folders (the game's subset fonts are in assets/fonts), at the paths the engine reads.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/prefabs@/prefabs"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # Music is fetched with the scene that plays it, not in the first download.
  "SHELL:--exclude-file *music_*.ogg")
# The packed data changes with the folders, which the linker does not know.
file(GLOB_RECURSE SNACKBOX_DATA CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/prefabs/* ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET snackbox APPEND PROPERTY LINK_DEPENDS ${SNACKBOX_DATA} ${CMAKE_SOURCE_DIR}/web/start.js)

# The page around the game, and a service worker whose cache name follows the
# site's contents, so a new build replaces the cached one.
set(SNACKBOX_PAGE index.html page.js manifest.webmanifest icons/icon-192.png icons/icon-512.png)
list(TRANSFORM SNACKBOX_PAGE PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_sources)
# Music files are served beside the page, at their paths in the data.
file(GLOB SNACKBOX_MUSIC RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/music_*.ogg)
add_custom_command(TARGET snackbox POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${SNACKBOX_SITE}
    "-DPAGE=${SNACKBOX_PAGE}" -DREPO=${CMAKE_SOURCE_DIR} "-DLATER=${SNACKBOX_MUSIC}"
    -P ${CMAKE_SOURCE_DIR}/web/WriteSite.cmake
  COMMENT "Writing the page into ${SNACKBOX_SITE}"
  VERBATIM)
set_property(TARGET snackbox APPEND PROPERTY LINK_DEPENDS ${page_sources} ${CMAKE_SOURCE_DIR}/web/sw.js)
