
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/devhost/image_io.cpp" "CMakeFiles/tv_test_support.dir/devhost/image_io.cpp.o" "gcc" "CMakeFiles/tv_test_support.dir/devhost/image_io.cpp.o.d"
  "/work/main/tests/support/memory_host.cpp" "CMakeFiles/tv_test_support.dir/tests/support/memory_host.cpp.o" "gcc" "CMakeFiles/tv_test_support.dir/tests/support/memory_host.cpp.o.d"
  "/work/main/tests/support/test_frames.cpp" "CMakeFiles/tv_test_support.dir/tests/support/test_frames.cpp.o" "gcc" "CMakeFiles/tv_test_support.dir/tests/support/test_frames.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/native/CMakeFiles/tv_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
