file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_definition.cpp.o"
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_definition.cpp.o.d"
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_settings.cpp.o"
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_settings.cpp.o.d"
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_tables.cpp.o"
  "CMakeFiles/tv_filter_adjust.dir/filters/adjust/adjust_tables.cpp.o.d"
  "libtv_filter_adjust.a"
  "libtv_filter_adjust.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_adjust.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
