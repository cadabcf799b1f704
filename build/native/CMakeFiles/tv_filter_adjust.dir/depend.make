# Empty dependencies file for tv_filter_adjust.
# This may be replaced when dependencies are built.
