# Native targets of the video monitors.

# The scope background pictures are drawn by a generator whose output is
# committed as framework/monitors/graticule_pictures.cpp. The build makes
# the generator and a test checks that the committed data is its output
# (run the generator over the committed file after changing the drawing).
add_executable(make_graticules tools/monitors/make_graticules.cpp)
set(generated_graticules ${CMAKE_BINARY_DIR}/generated/graticule_pictures.cpp)
add_custom_command(OUTPUT ${generated_graticules}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_graticules ${generated_graticules}
  DEPENDS make_graticules VERBATIM)
add_custom_target(graticule_pictures ALL DEPENDS ${generated_graticules})
add_test(NAME graticule_pictures_up_to_date
  COMMAND ${CMAKE_COMMAND} -E compare_files ${generated_graticules}
          ${CMAKE_SOURCE_DIR}/framework/monitors/graticule_pictures.cpp)
