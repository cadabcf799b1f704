# Every plug-in of the list as a frei0r plug-in too (ffmpeg, MLT, GStreamer),
# built from the same portable core as the .prm plug-ins.
add_library(tv_frei0r_common STATIC frei0r/frei0r_settings.cpp frei0r/frei0r_host.cpp)
target_link_libraries(tv_frei0r_common PUBLIC tv_core)
set(frei0r_targets)
foreach(command ${TARVELLA_PLUGINS})
  set(name ${TV_${command}_FREI0R})
  set(folder ${TV_${command}_FOLDER})
  add_library(tarvella_${name} MODULE frei0r/frei0r_plugin.cpp frei0r/frei0r_descriptions.cpp
    filters/${folder}/${name}_frei0r.cpp)
  set_target_properties(tarvella_${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/frei0r)
  target_link_libraries(tarvella_${name} PRIVATE tv_frei0r_common tv_filter_${folder})
  target_link_options(tarvella_${name} PRIVATE -Wl,--no-undefined)
  list(APPEND frei0r_targets tarvella_${name})
endforeach()

# What the plug-ins tell about themselves: Kdenlive's effect descriptions,
# the parameter tables of ./tarvella info.
add_executable(tv_frei0r_describe tools/frei0r/frei0r_describe.cpp)
target_link_libraries(tv_frei0r_describe PRIVATE ${CMAKE_DL_LIBS})

# The frei0r host's view of the plug-ins.
file(GLOB frei0r_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/frei0r/*.cpp)
add_executable(tv_frei0r_tests ${frei0r_test_sources})
target_compile_definitions(tv_frei0r_tests PRIVATE TARVELLA_FREI0R_DIR="${CMAKE_BINARY_DIR}/frei0r")
target_include_directories(tv_frei0r_tests PRIVATE ${TARVELLA_PLUGIN_LIST_DIR})
# The tests write settings blocks with the filters' own code.
target_link_libraries(tv_frei0r_tests PRIVATE gtest_main ${CMAKE_DL_LIBS} tv_filter_adjust tv_filter_bandwidth)
add_dependencies(tv_frei0r_tests ${frei0r_targets})
add_test(NAME frei0r_tests COMMAND tv_frei0r_tests)
