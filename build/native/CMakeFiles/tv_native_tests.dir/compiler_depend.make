# Empty compiler generated dependencies file for tv_native_tests.
# This may be replaced when dependencies are built.
