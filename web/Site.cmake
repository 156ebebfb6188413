# The browser build: the page, snackbox.js, the content-hashed wasm and data,
# each with its .br and .gz, all in ${CMAKE_BINARY_DIR}/dist (web/build_site.py
# writes it after the link into ${CMAKE_BINARY_DIR}/link). The browser suite
# (tests/web) tests this site; scripts/serve.py serves it.
set(SNACKBOX_SITE ${CMAKE_BINARY_DIR}/dist)
set(SNACKBOX_LINK ${CMAKE_BINARY_DIR}/link)
set(SNACKBOX_PACKED ${CMAKE_BINARY_DIR}/data)
# Debian's interpreter, which has its brotli module.
set(SNACKBOX_SITE_PYTHON /usr/bin/python3)

# The data folders, minified, at the paths the engine reads (the game's subset
# fonts are in assets/fonts).
file(GLOB_RECURSE SNACKBOX_DATA CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/prefabs/* ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${SNACKBOX_PACKED}/stamp
  COMMAND ${SNACKBOX_SITE_PYTHON} ${CMAKE_SOURCE_DIR}/web/build_site.py data ${CMAKE_SOURCE_DIR} ${SNACKBOX_PACKED}
  COMMAND ${CMAKE_COMMAND} -E touch ${SNACKBOX_PACKED}/stamp
  DEPENDS ${SNACKBOX_DATA} ${CMAKE_SOURCE_DIR}/web/build_site.py
  COMMENT "Packing the game's data for the page")
add_custom_target(snackbox_packed_data DEPENDS ${SNACKBOX_PACKED}/stamp)
add_dependencies(snackbox snackbox_packed_data)

set_target_properties(snackbox PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SNACKBOX_LINK} SUFFIX .js)
target_link_options(snackbox PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  # The page checks its URL's options with the game's own rules before the start.
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sEXPORTED_FUNCTIONS=_main,_snackbox_start_option_error
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/start.js"
  "SHELL:--preload-file ${SNACKBOX_PACKED}/scenes@/scenes"
  "SHELL:--preload-file ${SNACKBOX_PACKED}/prefabs@/prefabs"
  "SHELL:--preload-file ${SNACKBOX_PACKED}/assets@/assets")
set_property(TARGET snackbox APPEND PROPERTY LINK_DEPENDS ${SNACKBOX_PACKED}/stamp ${CMAKE_SOURCE_DIR}/web/start.js)

# The page around the game. Music files are served beside the page, at their
# paths in the data; screenshots are for the install dialog.
file(GLOB SNACKBOX_PAGE RELATIVE ${CMAKE_SOURCE_DIR}/web CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/icons/*.png ${CMAKE_SOURCE_DIR}/web/screenshots/*.png)
list(PREPEND SNACKBOX_PAGE index.html page.js manifest.webmanifest)
list(TRANSFORM SNACKBOX_PAGE PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE page_sources)
file(GLOB SNACKBOX_MUSIC RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/music_*.ogg)
add_custom_command(TARGET snackbox POST_BUILD
  COMMAND ${SNACKBOX_SITE_PYTHON} ${CMAKE_SOURCE_DIR}/web/build_site.py site
    --link ${SNACKBOX_LINK} --source ${CMAKE_SOURCE_DIR}/web --repo ${CMAKE_SOURCE_DIR} --site ${SNACKBOX_SITE}
    --cache ${CMAKE_BINARY_DIR}/compressed --page ${SNACKBOX_PAGE} --later ${SNACKBOX_MUSIC}
  COMMENT "Writing the site into ${SNACKBOX_SITE}"
  VERBATIM)
set_property(TARGET snackbox APPEND PROPERTY LINK_DEPENDS ${page_sources}
  ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/build_site.py)
