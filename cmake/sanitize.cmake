# Sanitizer and fuzzing builds (clang). TARVELLA_SANITIZE instruments the
# whole native build with AddressSanitizer and UndefinedBehaviorSanitizer;
# TARVELLA_FUZZ adds the libFuzzer targets of fuzz/.
option(TARVELLA_SANITIZE "AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TARVELLA_FUZZ "libFuzzer targets (implies the sanitizers)" OFF)
if(TARVELLA_SANITIZE OR TARVELLA_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()
if(TARVELLA_FUZZ)
  # Coverage feedback from the whole core, not only from the fuzz targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
