# Windows targets of the video monitors: tvscopes.exe and what the Win32
# tests need. The monitors' and preferences' Win32 sources also go into
# tv_framework_win32 for the plug-ins; this library holds just them, so the
# tests and the tool do not depend on the dialog framework.
set(monitors_win32_sources)
foreach(dir framework/monitors framework/prefs)
  tarvella_win32_sources(s ${dir})
  list(APPEND monitors_win32_sources ${s})
endforeach()
add_library(tv_monitors_win32 STATIC ${monitors_win32_sources})
target_link_libraries(tv_monitors_win32 PUBLIC tv_core user32 gdi32 advapi32)

add_executable(tvscopes devhost/tvscopes_win32.cpp devhost/image_io.cpp devhost/picture_scaling.cpp
  framework/host/preminfo_imports_win32.cpp)
set_target_properties(tvscopes PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
target_include_directories(tvscopes PRIVATE /usr/include/stb)
target_link_libraries(tvscopes PRIVATE tv_monitors_win32 preminfo_imports)
add_dependencies(tvscopes PREMINFO)

target_link_libraries(tv_win32_tests PRIVATE tv_monitors_win32)
