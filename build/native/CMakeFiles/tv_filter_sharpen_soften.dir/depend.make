# Empty dependencies file for tv_filter_sharpen_soften.
# This may be replaced when dependencies are built.
