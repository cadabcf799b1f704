# Windows build: PREMINFO.dll stand-in, the plug-ins of the list, tvhost.exe and the
# Win32 tests (run under Wine).

# The host library is imported by ordinal only: the import library is made
# from a .def whose exports are all NONAME.
set(preminfo_def ${CMAKE_SOURCE_DIR}/framework/host/preminfo.def)
set(preminfo_implib ${CMAKE_BINARY_DIR}/libpreminfo_imports.a)
add_custom_command(OUTPUT ${preminfo_implib}
  COMMAND i686-w64-mingw32-dlltool -d ${preminfo_def} -l ${preminfo_implib}
  DEPENDS ${preminfo_def} VERBATIM)
add_custom_target(preminfo_implib DEPENDS ${preminfo_implib})
add_library(preminfo_imports STATIC IMPORTED GLOBAL)
set_target_properties(preminfo_imports PROPERTIES IMPORTED_LOCATION ${preminfo_implib})
add_dependencies(preminfo_imports preminfo_implib)

# The development host's PREMINFO.dll.
add_library(PREMINFO SHARED devhost/preminfo_win32.cpp ${preminfo_def})
set_target_properties(PREMINFO PROPERTIES PREFIX "" OUTPUT_NAME PREMINFO
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_include_directories(PREMINFO PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(PREMINFO PRIVATE gdi32)

# Win32 side of the framework: imports, module attach, dialogs, drawing.
set(framework_win32_sources)
foreach(dir framework/host framework/color framework/monitors framework/prefs framework/dialog)
  tarvella_win32_sources(s ${dir})
  list(APPEND framework_win32_sources ${s})
endforeach()
add_library(tv_framework_win32 STATIC ${framework_win32_sources})
target_link_libraries(tv_framework_win32 PUBLIC tv_core preminfo_imports
  user32 gdi32 comctl32 comdlg32 advapi32 version)

# The keyframe descriptions (PIPL) are written from the filters' span tables
# by a small host program, built with the machine's own compiler as the
# dialogs' pictures are (the toolchain in use here makes Windows programs).
find_program(TARVELLA_HOST_CXX NAMES c++ g++ REQUIRED)
set(pipl_tool ${CMAKE_BINARY_DIR}/plugins/make_pipl)
set(pipl_tool_sources ${CMAKE_SOURCE_DIR}/tools/resources/make_pipl.cpp ${CMAKE_SOURCE_DIR}/framework/host/pipl.cpp)
# The span tables live in headers anywhere in the filters' folders.
file(GLOB_RECURSE pipl_tool_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/filters/*.h
  ${CMAKE_SOURCE_DIR}/framework/host/*.h)
add_custom_command(OUTPUT ${pipl_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/plugins
  COMMAND ${TARVELLA_HOST_CXX} -std=c++17 -O1 -I${CMAKE_SOURCE_DIR} -I${TARVELLA_PLUGIN_LIST_DIR}
          ${pipl_tool_sources} -o ${pipl_tool}
  DEPENDS ${pipl_tool_sources} ${pipl_tool_headers} ${TARVELLA_PLUGIN_LIST_DIR}/plugin_list.h
  COMMENT "Building the keyframe description generator" VERBATIM)
add_custom_target(keyframe_description_tool DEPENDS ${pipl_tool})

# One plug-in per entry of the list (filters/filters.cmake).
set(plugin_targets)
foreach(command ${TARVELLA_PLUGINS})
  set(plugin ${TV_${command}_PLUGIN})
  set(folder ${TV_${command}_FOLDER})
  set(PLUGIN_FOLDER ${folder})
  set(PLUGIN_SYMBOL k${TV_${command}_SYMBOL}Filter)
  set(PLUGIN_NAME ${plugin})
  configure_file(plugins/this_filter.cpp.in ${CMAKE_BINARY_DIR}/plugins/${plugin}_this_filter.cpp @ONLY)
  # The plug-in's own script in its folder, with the name from the list.
  set(rc ${CMAKE_BINARY_DIR}/plugins/${plugin}_all.rc)
  string(CONCAT rc_text "#define FILTER_NAME \"${TV_${command}_NAME}\\0\"\n"
              "#include \"${CMAKE_SOURCE_DIR}/filters/${folder}/${plugin}.rc\"\n")
  if(TV_${command}_KEYFRAMES)
    set(pipl ${CMAKE_BINARY_DIR}/plugins/${plugin}.pipl)
    add_custom_command(OUTPUT ${pipl}
      COMMAND ${pipl_tool} ${command} ${pipl}
      DEPENDS ${pipl_tool} VERBATIM)
    string(APPEND rc_text "16000 PIPL \"${pipl}\"\n")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${pipl})
  endif()
  file(GENERATE OUTPUT ${rc} CONTENT "${rc_text}")
  tarvella_win32_sources(filter_win32 filters/${folder})
  add_library(${plugin} SHARED
    plugins/plugin_entry_win32.cpp ${CMAKE_BINARY_DIR}/plugins/${plugin}_this_filter.cpp
    ${filter_win32} ${rc})
  set_target_properties(${plugin} PROPERTIES PREFIX "" SUFFIX ".prm"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_include_directories(${plugin} PRIVATE ${CMAKE_SOURCE_DIR}/plugins ${CMAKE_BINARY_DIR}/plugins)
  target_link_libraries(${plugin} PRIVATE tv_filter_${folder} tv_framework_win32)
  if(TV_${command}_KEYFRAMES)
    add_dependencies(${plugin} keyframe_description_tool)
  endif()
  list(APPEND plugin_targets ${plugin})
endforeach()

# The development host program.
add_executable(tvhost devhost/tvhost_win32.cpp devhost/host_app_win32.cpp devhost/image_io.cpp
  devhost/picture_scaling.cpp)
set_target_properties(tvhost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_include_directories(tvhost PRIVATE /usr/include/stb)
target_link_libraries(tvhost PRIVATE tv_core preminfo_imports user32 gdi32 comctl32)
add_dependencies(tvhost PREMINFO ${plugin_targets})

# Win32 tests, cross-built GoogleTest, run under Wine by ./tarvella test.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB_RECURSE win32_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/golden/*.cpp)
add_executable(tv_win32_tests ${win32_tests} devhost/image_io.cpp
  devhost/memory_host.cpp tests/support/test_frames.cpp
  framework/host/preminfo_imports_win32.cpp)
set_target_properties(tv_win32_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_include_directories(tv_win32_tests PRIVATE /usr/include/stb ${TARVELLA_PLUGIN_LIST_DIR})
# Wine maps the Unix root to drive Z:.
target_compile_definitions(tv_win32_tests PRIVATE
  TARVELLA_FIXTURES_DIR="Z:${CMAKE_SOURCE_DIR}/../shared/fixtures")
target_link_libraries(tv_win32_tests PRIVATE ${filter_libs} tv_core preminfo_imports gtest_main
  user32 gdi32 advapi32)
add_dependencies(tv_win32_tests PREMINFO ${plugin_targets} tvhost)

# Further Windows targets of the monitors and the dialogs, in their own files.
include(${CMAKE_SOURCE_DIR}/cmake/monitors_win32.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/dialogs_win32.cmake)
