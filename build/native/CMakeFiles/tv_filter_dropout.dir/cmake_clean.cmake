file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_dropout.dir/filters/dropout/dropout_definition.cpp.o"
  "CMakeFiles/tv_filter_dropout.dir/filters/dropout/dropout_definition.cpp.o.d"
  "CMakeFiles/tv_filter_dropout.dir/filters/dropout/dropout_settings.cpp.o"
  "CMakeFiles/tv_filter_dropout.dir/filters/dropout/dropout_settings.cpp.o.d"
  "libtv_filter_dropout.a"
  "libtv_filter_dropout.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_dropout.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
