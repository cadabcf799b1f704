# Native build: the portable core, its tests and benchmarks.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Every filter by its command-line name: the native tools, tests and fuzzers
# reach the filters through it.
add_library(tv_registry STATIC framework/registry/filter_registry.cpp)
target_include_directories(tv_registry PRIVATE ${TARVELLA_PLUGIN_LIST_DIR})
target_link_libraries(tv_registry PUBLIC ${filter_libs})

# The development host's portable half: the in-memory host the native tools,
# tests and fuzzers run the filters against, and picture files.
add_library(tv_devhost STATIC devhost/memory_host.cpp devhost/image_io.cpp)
target_include_directories(tv_devhost PRIVATE /usr/include/stb)
target_link_libraries(tv_devhost PUBLIC tv_core)

add_library(tv_test_support STATIC tests/support/test_frames.cpp)
target_compile_definitions(tv_test_support PRIVATE
  TARVELLA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/../shared/fixtures")
target_link_libraries(tv_test_support PUBLIC tv_devhost)

# Golden-hash tests run in both builds and must give the same hashes.
file(GLOB_RECURSE native_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/golden/*.cpp)
add_executable(tv_native_tests ${native_tests})
target_link_libraries(tv_native_tests PRIVATE tv_registry tv_test_support gtest_main)
add_test(NAME native_tests COMMAND tv_native_tests)

# (Not in the sanitizer builds: their runtime lives in the executable.)
if(EXISTS /usr/include/frei0r.h AND NOT TARVELLA_SANITIZE AND NOT TARVELLA_FUZZ)
  include(cmake/frei0r.cmake)
endif()

if(TARVELLA_FUZZ)
  include(cmake/fuzz.cmake)
endif()

find_package(benchmark QUIET)
file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(benchmark_FOUND AND bench_sources AND NOT TARVELLA_SANITIZE AND NOT TARVELLA_FUZZ)
  # Built by ./tarvella bench only: not part of the build the tests wait for.
  add_executable(tv_bench EXCLUDE_FROM_ALL ${bench_sources})
  target_link_libraries(tv_bench PRIVATE ${filter_libs} tv_test_support benchmark::benchmark_main)
endif()

# Native companion tool of the development host (demo pictures, settings
# blocks, reference renders from the portable core).
add_executable(tvtool devhost/tvtool.cpp devhost/demo_pictures.cpp)
target_link_libraries(tvtool PRIVATE tv_registry tv_devhost)

# Further native targets of the monitors, in their own file.
include(${CMAKE_SOURCE_DIR}/cmake/monitors_native.cmake)

# The demo page's plot of the bandwidth kernels' frequency responses.
add_executable(tv_kernel_response tools/demo/kernel_response.cpp)
target_link_libraries(tv_kernel_response PRIVATE tv_filter_bandwidth tv_devhost)
