
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/framework/color/color_tables.cpp" "CMakeFiles/tv_core.dir/framework/color/color_tables.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/color/color_tables.cpp.o.d"
  "/work/main/framework/color/levels.cpp" "CMakeFiles/tv_core.dir/framework/color/levels.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/color/levels.cpp.o.d"
  "/work/main/framework/color/sample_stats.cpp" "CMakeFiles/tv_core.dir/framework/color/sample_stats.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/color/sample_stats.cpp.o.d"
  "/work/main/framework/host/host_services.cpp" "CMakeFiles/tv_core.dir/framework/host/host_services.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/host/host_services.cpp.o.d"
  "/work/main/framework/host/settings_block.cpp" "CMakeFiles/tv_core.dir/framework/host/settings_block.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/host/settings_block.cpp.o.d"
  "/work/main/framework/monitors/mask_bitmap.cpp" "CMakeFiles/tv_core.dir/framework/monitors/mask_bitmap.cpp.o" "gcc" "CMakeFiles/tv_core.dir/framework/monitors/mask_bitmap.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
