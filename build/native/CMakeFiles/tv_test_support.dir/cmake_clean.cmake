file(REMOVE_RECURSE
  "CMakeFiles/tv_test_support.dir/devhost/image_io.cpp.o"
  "CMakeFiles/tv_test_support.dir/devhost/image_io.cpp.o.d"
  "CMakeFiles/tv_test_support.dir/tests/support/memory_host.cpp.o"
  "CMakeFiles/tv_test_support.dir/tests/support/memory_host.cpp.o.d"
  "CMakeFiles/tv_test_support.dir/tests/support/test_frames.cpp.o"
  "CMakeFiles/tv_test_support.dir/tests/support/test_frames.cpp.o.d"
  "libtv_test_support.a"
  "libtv_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
