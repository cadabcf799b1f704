
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/filters/adjust/adjust_definition.cpp" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_definition.cpp.o" "gcc" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_definition.cpp.o.d"
  "/work/main/filters/adjust/adjust_settings.cpp" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_settings.cpp.o" "gcc" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_settings.cpp.o.d"
  "/work/main/filters/adjust/adjust_tables.cpp" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_tables.cpp.o" "gcc" "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_tables.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/native/CMakeFiles/tv_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
