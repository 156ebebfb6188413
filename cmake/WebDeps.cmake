# The browser build's libraries under the desktop build's target names, so one target
# list serves both. They come from the prefix scripts/web-deps.sh prints; without
# -DSNACKBOX_WEB_DEPS=PREFIX (or the environment variable) the script is run here.

set(SNACKBOX_WEB_DEPS "$ENV{SNACKBOX_WEB_DEPS}" CACHE PATH "Prefix printed by scripts/web-deps.sh")
if(NOT SNACKBOX_WEB_DEPS)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-deps.sh
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh failed (${status})")
  endif()
  set(SNACKBOX_WEB_DEPS "${prefix}" CACHE PATH "Prefix printed by scripts/web-deps.sh" FORCE)
endif()
foreach(part sdl2 sdl2_ttf freetype bullet headers)
  if(NOT IS_DIRECTORY "${SNACKBOX_WEB_DEPS}/${part}")
    message(FATAL_ERROR "SNACKBOX_WEB_DEPS=${SNACKBOX_WEB_DEPS} has no ${part}/: "
      "pass the prefix scripts/web-deps.sh prints")
  endif()
endforeach()
set(web_deps "${SNACKBOX_WEB_DEPS}")

# Imported include folders count as system headers: their warnings do not fail -Werror.
function(snackbox_web_static target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_deps}/${archive}")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ARGN})
endfunction()

snackbox_web_static(SDL2::SDL2 sdl2/lib/libSDL2.a
  "${web_deps}/sdl2/include/SDL2" "${web_deps}/sdl2/include")
snackbox_web_static(Freetype::Freetype freetype/lib/libfreetype.a "${web_deps}/freetype/include/freetype2")
snackbox_web_static(SDL2_ttf::SDL2_ttf sdl2_ttf/lib/libSDL2_ttf.a "${web_deps}/sdl2_ttf/include/SDL2")
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2 Freetype::Freetype)

# As on the desktop, Bullet's libraries go by their plain names and its include folder
# by BULLET_ROOT_DIR/BULLET_INCLUDE_DIR.
set(BULLET_ROOT_DIR "${web_deps}/bullet")
set(BULLET_INCLUDE_DIR include/bullet)
snackbox_web_static(LinearMath bullet/lib/libLinearMath.a "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
snackbox_web_static(BulletCollision bullet/lib/libBulletCollision.a "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
snackbox_web_static(BulletDynamics bullet/lib/libBulletDynamics.a "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
set_property(TARGET BulletCollision PROPERTY INTERFACE_LINK_LIBRARIES LinearMath)
set_property(TARGET BulletDynamics PROPERTY INTERFACE_LINK_LIBRARIES BulletCollision)

# Header-only libraries (glm, nlohmann/json, fmt, tweeny, CLI11, stb) share one folder
# that holds only their own header folders.
foreach(target glm::glm nlohmann_json::nlohmann_json fmt::fmt CLI11::CLI11 PkgConfig::STB)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/headers")
endforeach()
# No compiled fmt for the browser; its header-only form also formats floats, which
# this C++ library's to_chars cannot.
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

# OpenAL on WebAudio ships with the compiler.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_property(TARGET OpenAL::OpenAL PROPERTY INTERFACE_LINK_OPTIONS -lopenal)
