
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/native/color/color_tables_test.cpp" "CMakeFiles/tv_native_tests.dir/tests/native/color/color_tables_test.cpp.o" "gcc" "CMakeFiles/tv_native_tests.dir/tests/native/color/color_tables_test.cpp.o.d"
  "/work/main/tests/native/color/levels_test.cpp" "CMakeFiles/tv_native_tests.dir/tests/native/color/levels_test.cpp.o" "gcc" "CMakeFiles/tv_native_tests.dir/tests/native/color/levels_test.cpp.o.d"
  "/work/main/tests/native/host/numeric_test.cpp" "CMakeFiles/tv_native_tests.dir/tests/native/host/numeric_test.cpp.o" "gcc" "CMakeFiles/tv_native_tests.dir/tests/native/host/numeric_test.cpp.o.d"
  "/work/main/tests/native/host/settings_block_test.cpp" "CMakeFiles/tv_native_tests.dir/tests/native/host/settings_block_test.cpp.o" "gcc" "CMakeFiles/tv_native_tests.dir/tests/native/host/settings_block_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/native/CMakeFiles/tv_filter_adjust.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_filter_skin_detail.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_filter_gamut.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_filter_bandwidth.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_filter_sharpen_soften.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_filter_dropout.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_test_support.dir/DependInfo.cmake"
  "/work/main/build/native/googletest/googletest/CMakeFiles/gtest_main.dir/DependInfo.cmake"
  "/work/main/build/native/CMakeFiles/tv_core.dir/DependInfo.cmake"
  "/work/main/build/native/googletest/googletest/CMakeFiles/gtest.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
