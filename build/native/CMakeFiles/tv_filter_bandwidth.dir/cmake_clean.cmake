file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_bandwidth.dir/filters/bandwidth/bandwidth_definition.cpp.o"
  "CMakeFiles/tv_filter_bandwidth.dir/filters/bandwidth/bandwidth_definition.cpp.o.d"
  "CMakeFiles/tv_filter_bandwidth.dir/filters/bandwidth/bandwidth_settings.cpp.o"
  "CMakeFiles/tv_filter_bandwidth.dir/filters/bandwidth/bandwidth_settings.cpp.o.d"
  "libtv_filter_bandwidth.a"
  "libtv_filter_bandwidth.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_bandwidth.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
