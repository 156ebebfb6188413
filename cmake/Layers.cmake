# The boundary between layers, kept by the compiler. The repository's root is no
# include folder: a layer exposes its own headers through a folder of the build that
# holds one link, named after the layer's folder, to that folder. Its sources then
# see their own headers and those of the layers it links, and a header of any other
# layer is not found.

# Gives TARGET, a layer whose sources live in FOLDER, its own include folder, and
# notes which of our folders its sources may include (its own and its dependencies').
# GAME_CODE marks the shell and the games, which see the engine through its
# game-facing header alone.
function(snackbox_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "GAME_CODE" "" "DEPENDS")
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${view})
    target_link_libraries(${target} INTERFACE ${layer_DEPENDS})
  else()
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${layer_DEPENDS})
  endif()

  set(allowed ${folder})
  foreach(dependency ${layer_DEPENDS})
    get_property(folders GLOBAL PROPERTY SNACKBOX_LAYER_FOLDERS_${dependency})
    list(APPEND allowed ${folders})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY SNACKBOX_LAYER_FOLDERS_${target} ${allowed})
  set_property(GLOBAL PROPERTY SNACKBOX_LAYER_GAME_CODE_${target} ${layer_GAME_CODE})
  set_property(GLOBAL APPEND PROPERTY SNACKBOX_LAYERS ${target})
endfunction()

# One "FOLDER=ALLOWED,ALLOWED..." entry per layer ("game:FOLDER=..." for game code),
# for the test that checks the boundary.
function(snackbox_layer_rules out)
  get_property(layers GLOBAL PROPERTY SNACKBOX_LAYERS)
  set(rules)
  foreach(layer ${layers})
    get_property(folders GLOBAL PROPERTY SNACKBOX_LAYER_FOLDERS_${layer})
    list(GET folders 0 own)
    list(JOIN folders "," allowed)
    get_property(game_code GLOBAL PROPERTY SNACKBOX_LAYER_GAME_CODE_${layer})
    if(game_code)
      set(own "game:${own}")
    endif()
    list(APPEND rules "${own}=${allowed}")
  endforeach()
  set(${out} ${rules} PARENT_SCOPE)
endfunction()
