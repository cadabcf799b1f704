# Windows side of the settings dialogs: the pictures and cursors drawn at
# build time, and what each plug-in's resource script needs to find them.

# The generator is a small host program, built with the machine's own
# compiler (TARVELLA_HOST_CXX, found in windows.cmake).
set(dialog_pictures_dir ${CMAKE_BINARY_DIR}/resources)
set(dialog_pictures_tool ${dialog_pictures_dir}/draw_resources)
set(dialog_pictures_source ${CMAKE_SOURCE_DIR}/tools/resources/draw_resources.cpp)
set(dialog_pictures_stamp ${dialog_pictures_dir}/stamp)
add_custom_command(OUTPUT ${dialog_pictures_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dialog_pictures_dir}
  COMMAND ${TARVELLA_HOST_CXX} -std=c++17 -O1 ${dialog_pictures_source} -o ${dialog_pictures_tool}
  COMMAND ${dialog_pictures_tool} ${dialog_pictures_dir}
  DEPENDS ${dialog_pictures_source}
  COMMENT "Drawing the dialogs' pictures and cursors" VERBATIM)
add_custom_target(dialog_pictures DEPENDS ${dialog_pictures_stamp})

file(GLOB dialog_resource_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/plugins/dialogs/*.rc)
foreach(command ${TARVELLA_PLUGINS})
  set(plugin ${TV_${command}_PLUGIN})
  file(GLOB filter_resource_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/filters/${TV_${command}_FOLDER}/*.rc)
  target_include_directories(${plugin} PRIVATE ${dialog_pictures_dir})
  add_dependencies(${plugin} dialog_pictures)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/plugins/${plugin}_all.rc APPEND PROPERTY OBJECT_DEPENDS
    ${dialog_pictures_stamp} ${dialog_resource_scripts} ${filter_resource_scripts}
    ${CMAKE_SOURCE_DIR}/plugins/plugin_resources.rc)
endforeach()

# The development host's dialog script runner.
target_sources(tvhost PRIVATE ${CMAKE_SOURCE_DIR}/devhost/dialog_script_win32.cpp)

# Win32 tests of the dialog framework's controls (knob, angle entry), with
# the framework's own templates and pictures; run under Wine by
# tests/dialogs/run_dialog_tests.sh.
file(GLOB dialog_win32_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/dialogs/win32/*.cpp)
add_executable(tv_dialog_tests ${dialog_win32_tests}
  ${CMAKE_SOURCE_DIR}/tests/dialogs/win32/dialog_test_resources.rc)
set_target_properties(tv_dialog_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_include_directories(tv_dialog_tests PRIVATE ${CMAKE_SOURCE_DIR}/plugins ${dialog_pictures_dir})
target_link_libraries(tv_dialog_tests PRIVATE tv_framework_win32 gtest_main)
add_dependencies(tv_dialog_tests dialog_pictures PREMINFO)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/tests/dialogs/win32/dialog_test_resources.rc APPEND PROPERTY
  OBJECT_DEPENDS ${dialog_pictures_stamp} ${dialog_resource_scripts})
