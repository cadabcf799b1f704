file(REMOVE_RECURSE
  "CMakeFiles/tv_filter_gamut.dir/filters/gamut/gamut_definition.cpp.o"
  "CMakeFiles/tv_filter_gamut.dir/filters/gamut/gamut_definition.cpp.o.d"
  "CMakeFiles/tv_filter_gamut.dir/filters/gamut/gamut_settings.cpp.o"
  "CMakeFiles/tv_filter_gamut.dir/filters/gamut/gamut_settings.cpp.o.d"
  "libtv_filter_gamut.a"
  "libtv_filter_gamut.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_filter_gamut.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
