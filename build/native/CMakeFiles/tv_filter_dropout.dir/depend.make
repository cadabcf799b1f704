# Empty dependencies file for tv_filter_dropout.
# This may be replaced when dependencies are built.
