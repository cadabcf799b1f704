# The scalar build (TARVELLA_SCALAR): every vector kernel compiled out, so the
# native suite holds the scalar twins to the same bytes. Both shipping builds
# have SSE2 and would never compile them otherwise; ./tarvella test builds
# this one in build/scalar. TV_SCALAR_KERNELS turns off the run-time choice
# of the wider kernels (framework/host/vector_kernels.h); the SSE2 macro goes
# too, so that no code can reach a four-lane path by asking the compiler.
option(TARVELLA_SCALAR "build the scalar twins of the vector kernels only" OFF)
if(TARVELLA_SCALAR)
  add_compile_definitions(TV_SCALAR_KERNELS)
  add_compile_options(-U__SSE2__)
endif()
