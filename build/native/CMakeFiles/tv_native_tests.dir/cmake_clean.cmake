file(REMOVE_RECURSE
  "CMakeFiles/tv_native_tests.dir/tests/native/color/color_tables_test.cpp.o"
  "CMakeFiles/tv_native_tests.dir/tests/native/color/color_tables_test.cpp.o.d"
  "CMakeFiles/tv_native_tests.dir/tests/native/color/levels_test.cpp.o"
  "CMakeFiles/tv_native_tests.dir/tests/native/color/levels_test.cpp.o.d"
  "CMakeFiles/tv_native_tests.dir/tests/native/host/numeric_test.cpp.o"
  "CMakeFiles/tv_native_tests.dir/tests/native/host/numeric_test.cpp.o.d"
  "CMakeFiles/tv_native_tests.dir/tests/native/host/settings_block_test.cpp.o"
  "CMakeFiles/tv_native_tests.dir/tests/native/host/settings_block_test.cpp.o.d"
  "tv_native_tests"
  "tv_native_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_native_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
