file(REMOVE_RECURSE
  "CMakeFiles/tv_core.dir/framework/color/color_tables.cpp.o"
  "CMakeFiles/tv_core.dir/framework/color/color_tables.cpp.o.d"
  "CMakeFiles/tv_core.dir/framework/color/levels.cpp.o"
  "CMakeFiles/tv_core.dir/framework/color/levels.cpp.o.d"
  "CMakeFiles/tv_core.dir/framework/color/sample_stats.cpp.o"
  "CMakeFiles/tv_core.dir/framework/color/sample_stats.cpp.o.d"
  "CMakeFiles/tv_core.dir/framework/host/host_services.cpp.o"
  "CMakeFiles/tv_core.dir/framework/host/host_services.cpp.o.d"
  "CMakeFiles/tv_core.dir/framework/host/settings_block.cpp.o"
  "CMakeFiles/tv_core.dir/framework/host/settings_block.cpp.o.d"
  "CMakeFiles/tv_core.dir/framework/monitors/mask_bitmap.cpp.o"
  "CMakeFiles/tv_core.dir/framework/monitors/mask_bitmap.cpp.o.d"
  "libtv_core.a"
  "libtv_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tv_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
