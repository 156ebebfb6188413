# Copies the page's files into the site and writes the service worker with a
# cache version taken from everything the site serves.
# LATER names data files (relative to REPO) that the game fetches when it needs
# them, such as music: served at the same paths, cached for offline play too.
# cmake -DSOURCE=web -DSITE=dist -DPAGE="index.html;..." -DREPO=. -DLATER="assets/..." -P WriteSite.cmake
foreach(file ${PAGE})
  get_filename_component(dir ${file} DIRECTORY)
  file(COPY ${SOURCE}/${file} DESTINATION ${SITE}/${dir})
endforeach()
foreach(file ${LATER})
  get_filename_component(dir ${file} DIRECTORY)
  file(COPY ${REPO}/${file} DESTINATION ${SITE}/${dir})
endforeach()
set(served ${PAGE} snackbox.js snackbox.wasm snackbox.data ${LATER})
set(digests "")
foreach(file ${served})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
list(TRANSFORM served PREPEND "./")
list(JOIN served "', '" files)
set(SNACKBOX_FILES "'./', '${files}'")
set(SNACKBOX_VERSION ${version})
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
