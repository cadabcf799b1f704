file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_sharpen_soften.dir/filters/sharpen_soften/sharpen_soften_definition.cpp.o"
  "CMakeFiles/tv_filter_sharpen_soften.dir/filters/sharpen_soften/sharpen_soften_definition.cpp.o.d"
  "CMakeFiles/tv_filter_sharpen_soften.dir/filters/sharpen_soften/sharpen_soften_settings.cpp.o"
  "CMakeFiles/tv_filter_sharpen_soften.dir/filters/sharpen_soften/sharpen_soften_settings.cpp.o.d"
  "libtv_filter_sharpen_soften.a"
  "libtv_filter_sharpen_soften.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_sharpen_soften.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
