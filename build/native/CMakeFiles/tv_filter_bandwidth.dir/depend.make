# Empty dependencies file for tv_filter_bandwidth.
# This may be replaced when dependencies are built.
