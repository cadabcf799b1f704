# Empty dependencies file for tv_filter_gamut.
# This may be replaced when dependencies are built.
