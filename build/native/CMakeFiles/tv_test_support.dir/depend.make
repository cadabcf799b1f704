# Empty dependencies file for tv_test_support.
# This may be replaced when dependencies are built.
